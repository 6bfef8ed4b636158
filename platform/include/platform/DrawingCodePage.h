#pragma once
// The code page in which ZEPRA writes texts for the CAD into an older DXF file, by the name
// that a drawing's header gives it ($DWGCODEPAGE). On Windows that is the system's ANSI code
// page, in which the capture read the drawing's texts, so that a name goes back to the CAD as
// the bytes it came in. Elsewhere a Japanese Windows stands in: code page 932, as the
// stand-in CAD writes its drawings.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// "ANSI_932", "ANSI_1252" ...
std::string DrawingCodePageName();
// nullopt when the code page lacks a character of the text.
std::optional<std::string> DrawingCodePageFromUtf8(std::string_view utf8);

}  // namespace platform
