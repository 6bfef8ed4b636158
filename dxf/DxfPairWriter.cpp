/*
 * Appends DXF pairs to out_, each value ending in kDxfLineEnd after its code text.
 */
#include "dxf/DxfPairWriter.h"

void DxfPairWriter::Text(int code, std::string_view value) {
    out_ += DxfPairText().Code(code).View();
    out_ += value;
    out_ += kDxfLineEnd;
}

void DxfPairWriter::Int(int code, int value) {
    out_ += DxfPairText().IntPair(code, value).View();
    out_ += kDxfLineEnd;
}
