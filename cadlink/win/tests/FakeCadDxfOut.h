#pragma once
// DXFOUT as the fake CAD runs it: the file name is read off the command text as a CAD's
// command line reads an answer, and the exported drawing of FakeCadScript.h is written there.
#include <optional>
#include <string>

// The file name of a "DXFOUT <name>\r…" text; nullopt when the text holds no DXFOUT. A space
// or Enter ends the name unless it stands in double quotes.
std::optional<std::wstring> DxfOutFileName(const std::wstring& command);

// What an export of the previous selection set holds.
enum class FakeCadExport {
    Nothing,     // no set yet: a file without entities
    LastEntity,  // the drawing's last entity, a line apart from the view
    View,        // the drawing of FakeCadScript.h
};

// The previous set after a SELECT command text; unchanged for other texts.
FakeCadExport PreviousSetAfter(const std::wstring& command, FakeCadExport previous, bool userSelectsNothing);

// Writes what the previous set holds as DXF 2000 entities. A path that cannot be written
// leaves no file, which the capture then reads as an empty selection.
void WriteExportedDrawing(const std::wstring& path, FakeCadExport exported);
