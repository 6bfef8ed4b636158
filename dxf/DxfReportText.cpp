#include "DxfReportText.h"

#include <algorithm>
#include <string_view>

#include "dxf/DxfReader.h"
#include "text/Utf8.h"

namespace {

void AppendEscape(unsigned char value, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[value >> 4];
    out += kHex[value & 0xF];
}

// A file of binary garbage would otherwise put raw control bytes into a message box or onto a
// terminal. Control characters become \xNN of their code point (a C1 control such as U+0081
// comes from a code page byte 0x81), bytes that are no UTF-8 become \xNN of the byte; the rest,
// Japanese included, stays as it is.
std::string EscapeUnprintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text[0]);
        const std::size_t length = text::Utf8SequenceLength(text);
        const auto second = length == 2 ? static_cast<unsigned char>(text[1]) : 0;
        if (length == 0) {
            AppendEscape(lead, out);
            text.remove_prefix(1);
            continue;
        }
        if (lead < 0x20 || lead == 0x7F) {
            AppendEscape(lead, out);
        } else if (lead == 0xC2 && second <= 0x9F) {  // U+0080 to U+009F
            AppendEscape(second, out);
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

// A UTF-8 line cut at the limit loses the character that the cut runs through, rather than
// showing its first bytes as strays.
std::string_view WithoutCutCharacter(std::string_view cut) {
    const std::size_t lookBack = std::min<std::size_t>(3, cut.size());
    for (std::size_t back = 1; back <= lookBack; ++back) {
        const auto byte = static_cast<unsigned char>(cut[cut.size() - back]);
        if (byte < 0x80) {
            return cut;
        }
        if (byte >= 0xC0) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            return length > back ? cut.substr(0, cut.size() - back) : cut;
        }
    }
    return cut;
}

std::string ReportLine(DxfTextDecoder& decoder, std::string_view line) {
    const bool cut = line.size() > kDxfReportLineLimit;
    std::string_view shown = line.substr(0, kDxfReportLineLimit);
    std::string text;
    if (decoder.IsUtf8()) {
        // Kept raw, so that a byte that is no UTF-8 shows as itself and not as U+FFFD.
        text = cut ? WithoutCutCharacter(shown) : shown;
    } else {
        decoder.Decode(shown, text);
    }
    text = EscapeUnprintable(text);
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
