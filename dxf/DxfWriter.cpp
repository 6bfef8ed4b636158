#include "dxf/DxfWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "dxf/DxfPairWriter.h"
#include "platform/HugePages.h"
#include "platform/NativePath.h"

namespace {

constexpr int kSignificantDigits = 15;

// Value rounded to 15 significant digits: the digits (trailing zeros dropped) and the
// decimal exponent of the first digit. The digit array has room for 16-byte copies from
// any digit on.
struct DecimalDigits {
    char digits[32];
    int count;
    int exponent;
};

constexpr std::uint64_t kSmallest15Digits = 100000000000000;  // 10^14
constexpr std::uint64_t kBeyond15Digits = 1000000000000000;   // 10^15

constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 19> powers{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char* PutPair(char* out, std::uint32_t twoDigits) {
    std::memcpy(out, &kDigitPairs[2 * twoDigits], 2);
    return out + 2;
}

// Four digit pairs from independent quotients, not a chain of divisions by 100.
void PutEightDigits(char* out, std::uint32_t value) {
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    out = PutPair(out, high / 100);
    out = PutPair(out, high % 100);
    out = PutPair(out, low / 100);
    PutPair(out, low % 100);
}

void SetDigits(DecimalDigits& out, std::uint64_t fifteenDigits, int exponent) {
    const auto high = static_cast<std::uint32_t>(fifteenDigits / 100000000);  // 7 digits
    const auto low = static_cast<std::uint32_t>(fifteenDigits % 100000000);
    out.digits[0] = static_cast<char>('0' + high / 1000000);
    const std::uint32_t rest = high % 1000000;
    PutPair(out.digits + 1, rest / 10000);
    PutPair(out.digits + 3, rest / 100 % 100);
    PutPair(out.digits + 5, rest % 100);
    PutEightDigits(out.digits + 7, low);
    out.count = kSignificantDigits;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    out.exponent = exponent;
}

// An x87 extended number: value = mantissa * 2^exponent, the mantissa's top bit set.
struct ExtendedParts {
    std::uint64_t mantissa;
    int exponent;
};

constexpr bool kX87LongDouble =
    std::numeric_limits<long double>::digits == 64 && std::endian::native == std::endian::little;

// Read from the number's own memory: copying a long double first stores it 10 bytes wide,
// and reading those bytes back as integers then waits for the store.
ExtendedParts PartsOf(const long double& value) {
    ExtendedParts parts{};
    std::memcpy(&parts.mantissa, &value, 8);
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    parts.exponent = (signAndExponent & 0x7FFF) - 16383 - 63;
    return parts;
}

// The fixed range, exactly and several times faster than general decimal conversion: the
// 15 digits are mantissa * 10^shift / 2^-exponent rounded half to even, all in 128-bit
// integers (mantissa < 2^64, 10^shift <= 10^18 < 2^60). The sign is ignored.
bool ScaledDigits(const long double& value, DecimalDigits& out) {
    if constexpr (!kX87LongDouble) return false;
    const long double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4L && magnitude < 1e15L)) return false;
    const ExtendedParts parts = PartsOf(value);
    const int drop = -parts.exponent;  // between 14 and 77 in this range
    // 78913 / 2^18 is log10(2) from below: the estimate is the decimal exponent or one
    // below it, which the retry corrects.
    int exponent = ((parts.exponent + 63) * 78913) >> 18;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int shift = kSignificantDigits - 1 - exponent;
        if (shift < 0 || shift > 18) return false;
        const unsigned __int128 product = static_cast<unsigned __int128>(parts.mantissa) * kPowersOfTen[shift];
        auto digits = static_cast<std::uint64_t>(product >> drop);
        const unsigned __int128 rest = product & ((static_cast<unsigned __int128>(1) << drop) - 1);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (drop - 1);
        if (rest > half || (rest == half && (digits & 1))) ++digits;
        if (digits >= kBeyond15Digits) {
            // Either the estimate was one low, or the rounding carried into the next decade;
            // the retry tells them apart.
            ++exponent;
            continue;
        }
        if (digits < kSmallest15Digits) return false;
        SetDigits(out, digits, exponent);
        return true;
    }
    return false;
}

// Exact decimal conversion for everything else.
void ExactDigits(long double magnitude, DecimalDigits& out) {
    char text[64];
    const auto asDouble = static_cast<double>(magnitude);
    // A long double that holds a double is converted faster as the double, to the same digits.
    const std::to_chars_result r =
        static_cast<long double>(asDouble) == magnitude
            ? std::to_chars(text, text + sizeof text, asDouble, std::chars_format::scientific, kSignificantDigits - 1)
            : std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
    // text is "d.dddddddddddddde[+-]xx"
    const char* e = std::find(text, r.ptr, 'e');
    out.digits[0] = text[0];
    out.count = 1;
    for (const char* p = text + 2; p < e; ++p) out.digits[out.count++] = *p;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    const char* exponentText = e + 1;
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, r.ptr, out.exponent);
}

// The formatters write into a caller's buffer, so that each piece is allocated once at
// its exact size: the output list holds millions of pieces for a large picture. They may
// write up to 16 bytes past the end of the text they return.
constexpr std::size_t kNumberTextMax = 32;
constexpr std::size_t kNumberSlack = 16;

char* Put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// Copies count (at most 16) characters as one fixed-size block.
char* PutDigits(char* out, const char* digits, int count) {
    std::memcpy(out, digits, 16);
    return out + count;
}

char* PutFixed(char* out, const DecimalDigits& d) {
    if (d.exponent < 0) {
        std::memcpy(out, "0.000", 5);  // -4 <= exponent: at most three zeros after the point
        return PutDigits(out + 1 - d.exponent, d.digits, d.count);
    }
    const int integerDigits = d.exponent + 1;  // at most 15
    if (d.count <= integerDigits) {
        PutDigits(out, d.digits, d.count);
        std::memset(out + d.count, '0', 16);
        return out + integerDigits;
    }
    PutDigits(out, d.digits, integerDigits);
    out[integerDigits] = '.';
    return PutDigits(out + integerDigits + 1, d.digits + integerDigits, d.count - integerDigits);
}

char* PutScientific(char* out, const DecimalDigits& d) {
    *out++ = d.digits[0];
    if (d.count > 1) {
        *out++ = '.';
        out = Put(out, {d.digits + 1, static_cast<std::size_t>(d.count - 1)});
    }
    *out++ = 'E';
    return std::to_chars(out, out + 8, d.exponent).ptr;
}

// Writes at most kNumberTextMax characters, with kNumberSlack bytes of room beyond them.
char* PutNumber(char* out, const long double& value) {
    DecimalDigits d{};
    if (ScaledDigits(value, d)) {
        if (value < 0) *out++ = '-';
        return d.exponent < kSignificantDigits ? PutFixed(out, d) : PutScientific(out, d);
    }
    if (value == 0) return Put(out, "0");
    if (std::isnan(value)) return Put(out, "NAN");
    if (value < 0) *out++ = '-';
    if (std::isinf(value)) return Put(out, "INF");
    ExactDigits(std::fabs(value), d);
    return d.exponent >= -4 && d.exponent < kSignificantDigits ? PutFixed(out, d) : PutScientific(out, d);
}

// The code lines of a point's three coordinates, each but the first with the line end of the
// coordinate before it.
using PointCodes = std::array<DxfPairText, 3>;
constexpr PointCodes CodesOfPoint(int xCode) {
    return {DxfPairText().Code(xCode), DxfPairText().NextCode(xCode + 10), DxfPairText().NextCode(xCode + 20)};
}

// Adds one point's piece: three pairs, the coordinates as values. The piece is made in its
// place in the list, not moved there.
void AddPointPiece(DxfOutputList& out, const PointCodes& codes, const TAcadPoint& p) {
    char text[3 * (7 + kNumberTextMax) + kNumberSlack];
    char* end = Put(text, codes[0].View());
    end = PutNumber(end, p.x);
    end = Put(end, codes[1].View());
    end = PutNumber(end, p.y);
    end = Put(end, codes[2].View());
    end = PutNumber(end, p.z);
    out.emplace_back(text, end);
}

std::string StylePiece(const std::string& layer, const std::string& linetype, int colour) {
    static constexpr DxfPairText kLayer = DxfPairText().Code(8), kLinetype = DxfPairText().NextCode(6),
                                 kColour = DxfPairText().NextCode(62), kScale = DxfPairText().NextCode(48).Value("1.0");
    char number[16];
    const char* numberEnd = std::to_chars(number, number + sizeof number, colour).ptr;
    const std::string_view parts[] = {kLayer.View(),    layer,
                                      kLinetype.View(), linetype,
                                      kColour.View(),   {number, static_cast<std::size_t>(numberEnd - number)},
                                      kScale.View()};
    std::size_t size = 0;
    for (const std::string_view part : parts) size += part.size();
    // Names of the usual length are put together on the stack and copied once.
    char text[256];
    if (size <= sizeof text) {
        char* end = text;
        for (const std::string_view part : parts) end = Put(end, part);
        return std::string(text, end);
    }
    std::string piece;
    piece.reserve(size);
    for (const std::string_view part : parts) piece += part;
    return piece;
}

constexpr std::size_t kPiecesPerLine = 4;

// Each insert writes a new list into fresh memory. The list grows by doubling as a vector
// does, but a large one asks for huge pages before the pieces move in.
void MakeRoomForLine(DxfOutputList& out) {
    if (out.capacity() - out.size() >= kPiecesPerLine) return;
    const std::size_t capacity = std::max(2 * out.capacity(), out.size() + kPiecesPerLine);
    if (capacity * sizeof(std::string) < 2 * kHugePageSize) {
        out.reserve(capacity);
        return;
    }
    DxfOutputList larger;
    larger.reserve(capacity);
    AdviseHugePages(larger.data(), capacity * sizeof(std::string));
    larger.insert(larger.end(), std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
    out.swap(larger);
}

}  // namespace

std::string DxfFormatNumber(long double value) {
    char text[kNumberTextMax + kNumberSlack];
    return std::string(text, PutNumber(text, value));
}

void DxfWriteHeader(DxfOutputList& out) {
    static constexpr DxfPairText kHeader = DxfPairText()
                                               .Pair(0, "SECTION")
                                               .Pair(2, "HEADER")
                                               .Pair(9, "$ACADVER")
                                               .Pair(1, "AC1009")
                                               .Pair(9, "$CELTYPE")
                                               .Pair(6, "BYLAYER")
                                               .Pair(9, "$CECOLOR")
                                               .Pair(62, "256")
                                               .Pair(0, "ENDSEC");
    static constexpr DxfPairText kTablesStart = DxfPairText().Pair(0, "SECTION").Pair(2, "TABLES");
    out.clear();
    out.emplace_back(kHeader.View());
    out.emplace_back(kTablesStart.View());
}

void DxfWriteTables(DxfOutputList& out) {
    static constexpr DxfPairText kPieces[] = {
        DxfPairText().Pair(0, "TABLE"),
        DxfPairText().Pair(2, "LTYPE"),
        DxfPairText().IntPair(70, 2).Pair(0, "LTYPE"),
        DxfPairText().Pair(2, "CONTINUOUS").IntPair(70, 0).Pair(3, "Solid line"),
        DxfPairText().IntPair(72, 65).IntPair(73, 0).Pair(40, "0.0"),
        DxfPairText().Pair(0, "ENDTAB"),
    };
    for (const DxfPairText& piece : kPieces) out.emplace_back(piece.View());
}

void DxfWriteEntities(DxfOutputList& out) {
    static constexpr DxfPairText kEndSection = DxfPairText().Pair(0, "ENDSEC");
    static constexpr DxfPairText kEntitiesStart = DxfPairText().Pair(0, "SECTION").Pair(2, "ENTITIES");
    out.emplace_back(kEndSection.View());
    out.emplace_back(kEntitiesStart.View());
}

void DxfWriteLine(DxfOutputList& out, const TAcadPoint& p1, const TAcadPoint& p2, const std::string& layer,
                  const std::string& linetype, int colour) {
    static constexpr PointCodes startCodes = CodesOfPoint(10), endCodes = CodesOfPoint(11);
    static constexpr DxfPairText kLineStart = DxfPairText().Pair(0, "LINE");
    MakeRoomForLine(out);
    out.emplace_back(kLineStart.View());
    out.push_back(StylePiece(layer, linetype, colour));
    AddPointPiece(out, startCodes, p1);
    AddPointPiece(out, endCodes, p2);
}

void DxfWriteEnd(DxfOutputList& out) {
    static constexpr DxfPairText kEndSection = DxfPairText().Pair(0, "ENDSEC"), kEnd = DxfPairText().Pair(0, "EOF");
    out.emplace_back(kEndSection.View());
    out.emplace_back(kEnd.View());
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
    std::FILE* file = platform::OpenFile(path, "wb");
    if (!file) {
        throw std::runtime_error("cannot write DXF file " + path + ": " + std::strerror(errno));
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        throw std::runtime_error("cannot write DXF file " + path + ": " + std::strerror(written ? errno : writeErrno));
    }
}
