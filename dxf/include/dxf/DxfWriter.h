#pragma once
// Writes a minimal AC1009 DXF of LINE entities into a list of text pieces. The file is the
// pieces in order, each followed by CR LF; a piece holds its inner line breaks as CR LF.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dxf/DxfOutputList.h"
#include "dxf/DxfRecords.h"

// A coordinate that is NaN or infinite: no drawing holds one. The list then ends inside a
// LINE entity and is no file to save.
class DxfNumberError : public std::runtime_error {
public:
    DxfNumberError();
};

void DxfWriteHeader(DxfOutputList& out);
// The same header naming the code page of the file's texts ($DWGCODEPAGE, such as "ANSI_932"),
// for a file whose names are not all ASCII.
void DxfWriteHeader(DxfOutputList& out, std::string_view dwgCodePage);
void DxfWriteTables(DxfOutputList& out);
// After DxfWriteTables: a LAYER table of the layers' Name, code70, color and ltype, written as
// given (names in the file's code page).
void DxfWriteLayerTable(DxfOutputList& out, std::span<const TLayer> layers);
void DxfWriteEntities(DxfOutputList& out);
// Throws DxfNumberError for a coordinate that is not finite.
void DxfWriteLine(DxfOutputList& out, const TAcadPoint& p1, const TAcadPoint& p2, const std::string& layer,
                  const std::string& linetype, int colour);
void DxfWriteEnd(DxfOutputList& out);

// General number format: 15 significant digits, no trailing zeros, decimal point always
// "." (DXF must not follow the user's locale), e.g. 1500, -12.5, 1E15, 1E-5; NAN, INF
// and -INF for what is no number (a line refuses them).
std::string DxfFormatNumber(long double value);

// The file text of the list: each piece followed by CR LF.
std::string DxfOutputText(const DxfOutputList& out);
// Saves the list as a file; throws std::runtime_error when it cannot be written.
void DxfSaveOutput(const DxfOutputList& out, const std::string& path);
