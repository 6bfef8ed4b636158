#pragma once
// The program's own names: the title of the application (task bar, message boxes, the caption
// once a target CAD is named) and the main window's designed caption.
inline constexpr char kApplicationTitle[] = "ZEPRA 2024.09.25";
inline constexpr char kDesignedCaption[] = "ZEPRA for Acad2014-2017 Ver. 2016. 10.8";
