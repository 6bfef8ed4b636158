/*
 * Reads SELECT and DXFOUT out of a command text by plain substring search and writes the matching
 * drawing as a small DXF file. PreviousSetAfter decides which set a text leaves selected,
 * DxfOutFileName finds where an export goes, and WriteExportedDrawing builds the text in memory
 * with DxfText before it opens the file. Nothing is kept here between calls: the caller holds the
 * previous set and passes it in.
 */
#include "FakeCadDxfOut.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "fakecad/FakeCadScript.h"

namespace {

// One group: the code right-aligned in three columns, then the value, each line ending in
// CR LF as the CAD writes them.
class DxfText {
public:
    void Pair(int code, std::string_view value) {
        char codeText[8];
        const auto end = std::to_chars(codeText, codeText + sizeof codeText, code).ptr;
        // Code 0 gets two spaces, 40 one and 100 none. The min keeps the unsigned subtraction from
        // wrapping if a code has more than three characters.
        text_.append(3 - std::min<std::size_t>(3, end - codeText), ' ').append(codeText, end);
        text_.append("\r\n").append(value).append("\r\n");
    }
    // Full precision with a decimal point, whatever the locale.
    void Number(int code, double value) {
        char number[32];
        Pair(code, std::string_view(number, std::to_chars(number, number + sizeof number, value).ptr - number));
    }
    void Point(int code, const double (&point)[3]) {
        // DXF spreads a point over codes ten apart: code 10 gives 10, 20, 30 for x, y, z, and code
        // 11 gives 11, 21, 31.
        for (int axis = 0; axis < 3; ++axis) Number(code + 10 * axis, point[axis]);
    }
    void Entity(std::string_view type, std::string_view handle, std::string_view subclass) {
        Pair(0, type);
        Pair(5, handle);
        Pair(100, "AcDbEntity");
        Pair(8, "0");
        Pair(100, subclass);
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The line drawn last, away from the view.
constexpr double kLastEntityStart[3] = {90000, 90000, 0}, kLastEntityEnd[3] = {91000, 90000, 0};

void WriteView(DxfText& dxf) {
    const char* handles[] = {"2A", "2B", "2C"};
    // Each exported line needs a handle of its own, so a line added to kExportedLines stops the
    // build until a handle is added here; 2D and 2E are already taken by the circle and the last
    // entity.
    static_assert(std::size(handles) == std::size(kExportedLines));
    for (std::size_t i = 0; i < std::size(kExportedLines); ++i) {
        dxf.Entity("LINE", handles[i], "AcDbLine");
        dxf.Point(10, kExportedLines[i].start);
        dxf.Point(11, kExportedLines[i].end);
    }
    dxf.Entity("CIRCLE", "2D", "AcDbCircle");
    dxf.Point(10, kExportedCircleCentre);
    dxf.Number(40, kExportedCircleRadius);
}

std::string ExportedDrawing(FakeCadExport exported) {
    DxfText dxf;
    dxf.Pair(0, "SECTION");
    dxf.Pair(2, "ENTITIES");
    if (exported == FakeCadExport::View) {
        WriteView(dxf);
    } else if (exported == FakeCadExport::LastEntity) {
        dxf.Entity("LINE", "2E", "AcDbLine");
        dxf.Point(10, kLastEntityStart);
        dxf.Point(11, kLastEntityEnd);
    }
    dxf.Pair(0, "ENDSEC");
    dxf.Pair(0, "EOF");
    return dxf.Text();
}

}  // namespace

std::optional<std::wstring> DxfOutFileName(const std::wstring& command) {
    constexpr std::wstring_view kDxfOut = L"DXFOUT ";
    const std::size_t at = command.find(kDxfOut);
    // nullopt means no export at all, while a DXFOUT with nothing after it still returns a name,
    // an empty one.
    if (at == std::wstring::npos) return std::nullopt;
    const std::size_t start = at + kDxfOut.size();
    if (start < command.size() && command[start] == L'"') {
        const std::size_t close = command.find(L'"', start + 1);
        if (close == std::wstring::npos) return std::nullopt;
        return command.substr(start + 1, close - start - 1);
    }
    // For "DXFOUT a.dxf\r" found at 0, start is 7 and the Enter stands at 12, so five characters
    // are taken. Without a space or Enter the search gives npos, and the oversized length makes
    // substr take the rest.
    return command.substr(start, command.find_first_of(L" \r", start) - start);
}

FakeCadExport PreviousSetAfter(const std::wstring& command, FakeCadExport previous, bool userSelectsNothing) {
    // Tested first, so a text that holds both forms of SELECT ends with the last entity. The other
    // form has its closing parenthesis right after "SELECT" and cannot match this one.
    if (command.find(L"(command \"SELECT\" \"L\"") != std::wstring::npos) return FakeCadExport::LastEntity;
    // An empty selection leaves the previous set as it was, as on a real CAD.
    if (command.find(L"(command \"SELECT\")") != std::wstring::npos && !userSelectsNothing) return FakeCadExport::View;
    return previous;
}

void WriteExportedDrawing(const std::wstring& path, FakeCadExport exported) {
    const std::string text = ExportedDrawing(exported);
    // CREATE_ALWAYS empties a file left by an earlier export, and the share mode of 0 keeps others
    // from opening it before it is closed.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}
