#pragma once
// The text of a malformed-pair report. Internal to the reader.
#include <string>

#include "dxf/DxfTextDecode.h"
#include "DxfTextPairs.h"

// "<code line no> : <code line> / <value line no> : <value line>", each line decoded like the
// file's text, cut short when huge, with its unprintable bytes written as \xNN.
std::string DxfReportText(DxfTextDecoder& decoder, const DxfTextPair& pair);
