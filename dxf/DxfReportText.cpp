#include "DxfReportText.h"

#include <string_view>

#include "dxf/DxfReader.h"
#include "text/ShownText.h"

namespace {

std::string ReportLine(DxfTextDecoder& decoder, std::string_view line) {
    const bool cut = line.size() > kDxfReportLineLimit;
    std::string_view shown = line.substr(0, kDxfReportLineLimit);
    std::string text;
    if (decoder.IsUtf8()) {
        // Kept raw, so that a byte that is no UTF-8 shows as itself and not as U+FFFD.
        text = cut ? text::WithoutCutCharacter(shown) : shown;
    } else {
        decoder.Decode(shown, text);
    }
    text = text::EscapeUnprintable(text);
    if (cut) {
        text += "\xE2\x80\xA6";
    }
    return text;
}

}  // namespace

std::string DxfReportText(DxfTextDecoder& decoder, const DxfTextPair& pair) {
    return std::to_string(pair.codeLineNumber) + " : " + ReportLine(decoder, pair.codeLine) + " / " +
           std::to_string(pair.codeLineNumber + 1) + " : " + ReportLine(decoder, pair.valueLine);
}
