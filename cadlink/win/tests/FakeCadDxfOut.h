#pragma once
// DXFOUT as the fake CAD runs it: the file name is read off the command text as a CAD's
// command line reads an answer, and the exported drawing of FakeCadScript.h is written there.
#include <optional>
#include <string>

// The file name of a "DXFOUT <name>\r…" text; nullopt when the text holds no DXFOUT. A space
// or Enter ends the name unless it stands in double quotes.
std::optional<std::wstring> DxfOutFileName(const std::wstring& command);

// Writes the exported drawing as DXF 2000 entities. A path that cannot be written leaves no
// file, which the capture then reads as an empty selection.
void WriteExportedDrawing(const std::wstring& path);
