#include "DxfWriter.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace {

constexpr int kSignificantDigits = 15;

// Splits value, rounded to 15 significant digits, into its digits (trailing zeros
// dropped) and the decimal exponent of the first digit.
struct DecimalDigits {
    char digits[kSignificantDigits + 1];
    int count;
    int exponent;
};

DecimalDigits RoundedDigits(long double magnitude) {
    // Insert coordinates come from doubles; formatting those as doubles is much faster
    // and gives the same digits because the value is the same.
    char text[64];
    const auto asDouble = static_cast<double>(magnitude);
    const std::to_chars_result r =
        static_cast<long double>(asDouble) == magnitude
            ? std::to_chars(text, text + sizeof text, asDouble, std::chars_format::scientific,
                            kSignificantDigits - 1)
            : std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                            kSignificantDigits - 1);
    // text is "d.dddddddddddddde[+-]xx"
    const char* e = std::find(text, r.ptr, 'e');
    DecimalDigits out{};
    out.digits[0] = text[0];
    out.count = 1;
    for (const char* p = text + 2; p < e; ++p) out.digits[out.count++] = *p;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    const char* exponentText = e + 1;
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, r.ptr, out.exponent);
    return out;
}

void AppendFixed(std::string& out, const DecimalDigits& d) {
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits, static_cast<std::size_t>(d.count));
        return;
    }
    const int integerDigits = d.exponent + 1;
    for (int i = 0; i < integerDigits; ++i) out += i < d.count ? d.digits[i] : '0';
    if (d.count > integerDigits) {
        out += '.';
        out.append(d.digits + integerDigits, static_cast<std::size_t>(d.count - integerDigits));
    }
}

void AppendScientific(std::string& out, const DecimalDigits& d) {
    out += d.digits[0];
    if (d.count > 1) {
        out += '.';
        out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    out += 'E';
    char exponent[8];
    const auto r = std::to_chars(exponent, exponent + sizeof exponent, d.exponent);
    out.append(exponent, r.ptr);
}

void AppendNumber(std::string& out, long double value) {
    if (value == 0) {
        out += '0';
        return;
    }
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (value < 0) out += '-';
    if (std::isinf(value)) {
        out += "INF";
        return;
    }
    const DecimalDigits d = RoundedDigits(std::fabs(value));
    if (d.exponent >= -4 && d.exponent < kSignificantDigits) {
        AppendFixed(out, d);
    } else {
        AppendScientific(out, d);
    }
}

void AppendPoint(std::string& piece, const char* codes[3], const TAcadPoint& p) {
    const long double values[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) piece += "\r\n";
        piece += codes[i];
        piece += "\r\n";
        AppendNumber(piece, values[i]);
    }
}

}  // namespace

std::string DxfFormatNumber(long double value) {
    std::string out;
    AppendNumber(out, value);
    return out;
}

void DxfWriteHeader(DxfOutputList& out) {
    out.clear();
    out.emplace_back(
        "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"
        "  9\r\n$CELTYPE\r\n  6\r\nBYLAYER\r\n  9\r\n$CECOLOR\r\n 62\r\n256\r\n  0\r\nENDSEC");
    out.emplace_back("  0\r\nSECTION\r\n  2\r\nTABLES");
}

void DxfWriteTables(DxfOutputList& out) {
    out.emplace_back("  0\r\nTABLE");
    out.emplace_back("  2\r\nLTYPE");
    out.emplace_back(" 70\r\n     2\r\n  0\r\nLTYPE");
    out.emplace_back("  2\r\nCONTINUOUS\r\n 70\r\n     0\r\n  3\r\nSolid line");
    out.emplace_back(" 72\r\n    65\r\n 73\r\n     0\r\n 40\r\n0.0");
    out.emplace_back("  0\r\nENDTAB");
}

void DxfWriteEntities(DxfOutputList& out) {
    out.emplace_back("  0\r\nENDSEC");
    out.emplace_back("  0\r\nSECTION\r\n  2\r\nENTITIES");
}

void DxfWriteLine(DxfOutputList& out, const TAcadPoint& p1, const TAcadPoint& p2,
                  const std::string& layer, const std::string& linetype, int colour) {
    out.emplace_back("  0\r\nLINE");

    std::string style;
    style.reserve(48 + layer.size() + linetype.size());
    style += "  8\r\n";
    style += layer;
    style += "\r\n  6\r\n";
    style += linetype;
    style += "\r\n 62\r\n";
    char number[16];
    const auto r = std::to_chars(number, number + sizeof number, colour);
    style.append(number, r.ptr);
    style += "\r\n 48\r\n1.0";
    out.push_back(std::move(style));

    static const char* startCodes[3] = {" 10", " 20", " 30"};
    static const char* endCodes[3] = {" 11", " 21", " 31"};
    std::string start;
    start.reserve(96);
    AppendPoint(start, startCodes, p1);
    out.push_back(std::move(start));
    std::string end;
    end.reserve(96);
    AppendPoint(end, endCodes, p2);
    out.push_back(std::move(end));
}

void DxfWriteEnd(DxfOutputList& out) {
    out.emplace_back("  0\r\nENDSEC");
    out.emplace_back("  0\r\nEOF");
}

std::string DxfOutputText(const DxfOutputList& out) {
    std::size_t size = 0;
    for (const std::string& piece : out) size += piece.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& piece : out) {
        text += piece;
        text += "\r\n";
    }
    return text;
}

void DxfSaveOutput(const DxfOutputList& out, const std::string& path) {
    const std::string text = DxfOutputText(out);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        throw std::runtime_error("cannot write DXF file " + path + ": " + std::strerror(errno));
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        throw std::runtime_error("cannot write DXF file " + path + ": " +
                                 std::strerror(written ? errno : writeErrno));
    }
}
