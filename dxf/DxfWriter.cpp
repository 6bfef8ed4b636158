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
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include <emmintrin.h>

#include "dxf/DxfPairWriter.h"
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

// The eight decimal digits of value < 10^8 in the eight 16-bit lanes, the first digit in
// the lowest, with no division: halves of four digits by a multiplication, each half spread
// over four lanes and divided there by 1000, 100, 10 and 1 (two high multiplications), and
// the digit of each lane its quotient less ten times the quotient of the lane before.
[[gnu::always_inline]] inline __m128i EightDigitLanes(std::uint32_t value) {
    const __m128i eight = _mm_cvtsi32_si128(static_cast<int>(value));
    const __m128i high = _mm_srli_epi64(_mm_mul_epu32(eight, _mm_set1_epi32(static_cast<int>(0xD1B71759))), 45);
    const __m128i low = _mm_sub_epi32(eight, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
    const __m128i halves = _mm_slli_epi64(_mm_unpacklo_epi16(high, low), 2);
    const __m128i pairs = _mm_unpacklo_epi16(halves, halves);
    const __m128i spread = _mm_unpacklo_epi32(pairs, pairs);
    constexpr short kTopBit = static_cast<short>(0x8000);
    const __m128i byPower =
        _mm_mulhi_epu16(spread, _mm_setr_epi16(8389, 5243, 13108, kTopBit, 8389, 5243, 13108, kTopBit));
    const __m128i quotients =
        _mm_mulhi_epu16(byPower, _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, kTopBit, 1 << 7, 1 << 11, 1 << 13, kTopBit));
    const __m128i tensBefore = _mm_slli_epi64(_mm_mullo_epi16(quotients, _mm_set1_epi16(10)), 16);
    return _mm_sub_epi16(quotients, tensBefore);
}

// A number of the fixed range rounded to 15 significant digits: their text in one 128-bit
// value (the first digit in the lowest byte, trailing zeros kept), the count of digits up to
// the last non-zero one, and the decimal exponent of the first digit. Kept in registers
// from the digits to the output, with no store and reload in between.
struct DigitText {
    unsigned __int128 text;
    int count;
    int exponent;
};

[[gnu::always_inline]] inline DigitText MakeDigitText(std::uint64_t fifteenDigits, int exponent) {
    // Sixteen digits, the first of them the leading zero of the seven high ones, dropped.
    const __m128i digits =
        _mm_srli_si128(_mm_packus_epi16(EightDigitLanes(static_cast<std::uint32_t>(fifteenDigits / 100000000)),
                                        EightDigitLanes(static_cast<std::uint32_t>(fifteenDigits % 100000000))),
                       1);
    // The first digit is never zero.
    const auto nonZero =
        static_cast<std::uint32_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(digits, _mm_setzero_si128())) & 0x7FFF);
    const __m128i text = _mm_add_epi8(
        digits, _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', 0));
    const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(text));
    const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(text, text)));
    return {static_cast<unsigned __int128>(high) << 64 | low, 32 - std::countl_zero(nonZero), exponent};
}

// An x87 extended number: value = mantissa * 2^exponent, the mantissa's top bit set.
struct ExtendedParts {
    std::uint64_t mantissa;
    int exponent;
    bool negative;
};

constexpr bool kX87LongDouble =
    std::numeric_limits<long double>::digits == 64 && std::endian::native == std::endian::little;

// Read from the number's own memory: copying a long double first stores it 10 bytes wide,
// and reading those bytes back as integers then waits for the store.
[[gnu::always_inline]] inline ExtendedParts PartsOf(const long double& value) {
    ExtendedParts parts{};
    std::memcpy(&parts.mantissa, &value, 8);
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    parts.exponent = (signAndExponent & 0x7FFF) - 16383 - 63;
    parts.negative = (signAndExponent & 0x8000) != 0;
    return parts;
}

// A double in the same form, without a branch. Zero and subnormals lack the top bit, and NaN
// and the infinities get an exponent that the digits' bounds refuse: all go the exact way,
// like their extended forms.
[[gnu::always_inline]] inline ExtendedParts PartsOf(const double& value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t implicitBit = std::uint64_t{biased != 0} << 52;
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
    ExtendedParts parts{};
    parts.mantissa = ((bits & kFraction) | implicitBit) << 11;
    parts.exponent = std::max(biased, 1) - 1023 - 63;
    parts.negative = (bits >> 63) != 0;
    return parts;
}

// Numbers whose 15 digits have a decimal exponent from -4 to 14, the fixed format's range,
// exactly and several times faster than general decimal conversion: the digits are
// mantissa * 10^shift / 2^-exponent rounded half to even, all in 128-bit integers (mantissa
// < 2^64, 10^shift <= 10^18 < 2^60). Zero, NaN, infinities, subnormals and every number
// outside that range fail the shift's bounds and go the exact way, which gives the same
// digits. The sign is ignored.
[[gnu::always_inline]] inline bool ScaledDigits(const ExtendedParts& parts, DigitText& out) {
    if constexpr (!kX87LongDouble) return false;
    const int drop = -parts.exponent;  // between 14 and 79 where the shift is in bounds
    // 78913 / 2^18 is log10(2) from below: the estimate is the decimal exponent or one
    // below it, which the retry corrects.
    int exponent = ((parts.exponent + 63) * 78913) >> 18;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int shift = kSignificantDigits - 1 - exponent;
        if (shift < 0 || shift > 18) return false;
        const unsigned __int128 product = static_cast<unsigned __int128>(parts.mantissa) * kPowersOfTen[shift];
        // The quotient with one more bit, the half; the bits below it only tell a tie.
        const auto withHalf = static_cast<std::uint64_t>(product >> (drop - 1));
        const bool beyondHalf = (product << (129 - drop)) != 0;
        auto digits = withHalf >> 1;
        if ((withHalf & 1) && (beyondHalf || (digits & 1))) ++digits;
        if (digits >= kBeyond15Digits) {
            // Either the estimate was one low, or the rounding carried into the next decade;
            // the retry tells them apart.
            ++exponent;
            continue;
        }
        if (digits < kSmallest15Digits) return false;
        out = MakeDigitText(digits, exponent);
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

// The formatters write in place in the output list. They may write up to 16 bytes past the
// end of the text they return.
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

// The fixed format from the digit text: 16-byte stores of the text, shifted past the
// integer digits for the fraction.
[[gnu::always_inline]] inline char* PutFixedText(char* out, const DigitText& d) {
    if (d.exponent < 0) {
        std::memcpy(out, "0.000", 5);  // -4 <= exponent: at most three zeros after the point
        out += 1 - d.exponent;
        std::memcpy(out, &d.text, 16);
        return out + d.count;
    }
    const int integerDigits = d.exponent + 1;  // at most 15
    std::memcpy(out, &d.text, 16);
    if (d.count <= integerDigits) return out + integerDigits;
    out[integerDigits] = '.';
    const unsigned __int128 fraction = d.text >> (8 * integerDigits);
    std::memcpy(out + integerDigits + 1, &fraction, 16);
    return out + d.count + 1;
}

// Zero, NaN, infinities and numbers outside the fixed range, by exact conversion.
[[gnu::noinline]] char* PutNumberExactly(char* out, const long double& value) {
    if (value == 0) return Put(out, "0");
    if (std::isnan(value)) return Put(out, "NAN");
    if (value < 0) *out++ = '-';
    if (std::isinf(value)) return Put(out, "INF");
    DecimalDigits d{};
    ExactDigits(std::fabs(value), d);
    return d.exponent >= -4 && d.exponent < kSignificantDigits ? PutFixed(out, d) : PutScientific(out, d);
}

// A coordinate of a drawing: NaN and the infinities are none, and a CAD (or our reader)
// refuses a file that holds one.
[[gnu::noinline]] char* PutCoordinateExactly(char* out, const long double& value) {
    if (!std::isfinite(value)) throw DxfNumberError();
    return PutNumberExactly(out, value);
}

using ExactPut = char* (*)(char*, const long double&);

// Writes at most kNumberTextMax characters, with kNumberSlack bytes of room beyond them.
// Inlined into the point's writer: six numbers a line. What the fast road does not take
// goes to Exactly.
template <ExactPut Exactly = PutNumberExactly, typename Number = long double>
[[gnu::always_inline]] inline char* PutNumber(char* out, const Number& value) {
    const ExtendedParts parts = PartsOf(value);
    if (DigitText text; ScaledDigits(parts, text)) {
        if (parts.negative) *out++ = '-';
        return PutFixedText(out, text);
    }
    return Exactly(out, value);
}

// The code lines of a point's three coordinates, each but the first with the line end of the
// coordinate before it.
using PointCodes = std::array<DxfPairText, 3>;
constexpr PointCodes CodesOfPoint(int xCode) {
    return {DxfPairText().Code(xCode), DxfPairText().NextCode(xCode + 10), DxfPairText().NextCode(xCode + 20)};
}
constexpr PointCodes kStartCodes = CodesOfPoint(10), kEndCodes = CodesOfPoint(11);

constexpr std::size_t PointTextMost(const PointCodes& codes) {
    return codes[0].View().size() + codes[1].View().size() + codes[2].View().size() + 3 * kNumberTextMax;
}

// A code text of at most eight characters, copied as one fixed block: its array is far longer.
char* PutCode(char* out, const DxfPairText& code) {
    std::memcpy(out, code.View().data(), 8);
    return out + code.View().size();
}

// One point's piece: three pairs, the coordinates as values.
char* PutPoint(char* out, const PointCodes& codes, const TAcadPoint& p) {
    out = PutCode(out, codes[0]);
    out = PutNumber<PutCoordinateExactly>(out, p.x);
    out = PutCode(out, codes[1]);
    out = PutNumber<PutCoordinateExactly>(out, p.y);
    out = PutCode(out, codes[2]);
    return PutNumber<PutCoordinateExactly>(out, p.z);
}

constexpr DxfPairText kLineStart = DxfPairText().Pair(0, "LINE");
constexpr DxfPairText kLayer = DxfPairText().Code(8), kLinetype = DxfPairText().NextCode(6),
                      kColour = DxfPairText().NextCode(62), kScale = DxfPairText().NextCode(48).Value("1.0");
constexpr std::size_t kColourTextMost = 11;  // "-2147483648"

char* PutStyle(char* out, std::string_view layer, std::string_view linetype, int colour) {
    out = Put(out, kLayer.View());
    out = Put(out, layer);
    out = Put(out, kLinetype.View());
    out = Put(out, linetype);
    out = Put(out, kColour.View());
    out = std::to_chars(out, out + kColourTextMost, colour).ptr;
    return Put(out, kScale.View());
}

// The most one LINE entity can take in the list, its four line ends and the formatters'
// slack included.
std::size_t LineTextMost(std::string_view layer, std::string_view linetype) {
    constexpr std::size_t kFixed = kLineStart.View().size() + kLayer.View().size() + kLinetype.View().size() +
                                   kColour.View().size() + kColourTextMost + kScale.View().size() +
                                   PointTextMost(kStartCodes) + PointTextMost(kEndCodes) + 4 * kDxfLineEnd.size() +
                                   kNumberSlack;
    return kFixed + layer.size() + linetype.size();
}

}  // namespace

DxfNumberError::DxfNumberError() : std::runtime_error("a DXF coordinate is not a finite number") {}

std::string DxfFormatNumber(long double value) {
    char text[kNumberTextMax + kNumberSlack];
    return std::string(text, PutNumber(text, value));
}

namespace {

constexpr DxfPairText kHeaderVersion =
    DxfPairText().Pair(0, "SECTION").Pair(2, "HEADER").Pair(9, "$ACADVER").Pair(1, "AC1009");
constexpr DxfPairText kHeaderRest =
    DxfPairText().Pair(9, "$CELTYPE").Pair(6, "BYLAYER").Pair(9, "$CECOLOR").Pair(62, "256").Pair(0, "ENDSEC");
constexpr DxfPairText kTablesStart = DxfPairText().Pair(0, "SECTION").Pair(2, "TABLES");

}  // namespace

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
    out.clear();
    out.push_back(kHeader.View());
    out.push_back(kTablesStart.View());
}

void DxfWriteHeader(DxfOutputList& out, std::string_view dwgCodePage) {
    static constexpr DxfPairText kCodePage = DxfPairText().Code(9).Value("$DWGCODEPAGE").NextCode(3);
    std::string header(kHeaderVersion.View());
    header.append(kDxfLineEnd).append(kCodePage.View()).append(dwgCodePage);
    header.append(kDxfLineEnd).append(kHeaderRest.View());
    out.clear();
    out.push_back(header);
    out.push_back(kTablesStart.View());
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
    for (const DxfPairText& piece : kPieces) out.push_back(piece.View());
}

void DxfWriteLayerTable(DxfOutputList& out, std::span<const TLayer> layers) {
    static constexpr DxfPairText kTableStart = DxfPairText().Pair(0, "TABLE").Pair(2, "LAYER");
    static constexpr DxfPairText kEntry = DxfPairText().Pair(0, "LAYER").NextCode(2);
    static constexpr DxfPairText kTableEnd = DxfPairText().Pair(0, "ENDTAB");
    out.push_back(kTableStart.View());
    out.push_back(DxfPairText().IntPair(70, static_cast<int>(layers.size())).View());
    for (const TLayer& layer : layers) {
        std::string entry(kEntry.View());
        entry.append(layer.Name).append(kDxfLineEnd);
        entry.append(DxfPairText().IntPair(70, layer.code70).IntPair(62, layer.color).NextCode(6).View());
        entry.append(layer.ltype);
        out.push_back(entry);
    }
    out.push_back(kTableEnd.View());
}

void DxfWriteEntities(DxfOutputList& out) {
    static constexpr DxfPairText kEndSection = DxfPairText().Pair(0, "ENDSEC");
    static constexpr DxfPairText kEntitiesStart = DxfPairText().Pair(0, "SECTION").Pair(2, "ENTITIES");
    out.push_back(kEndSection.View());
    out.push_back(kEntitiesStart.View());
}

void DxfWriteLine(DxfOutputList& out, const TAcadPoint& p1, const TAcadPoint& p2, const std::string& layer,
                  const std::string& linetype, int colour) {
    char* at = out.Room(LineTextMost(layer, linetype));
    at = out.EndPiece(Put(at, kLineStart.View()));
    at = out.EndPiece(PutStyle(at, layer, linetype, colour));
    at = out.EndPiece(PutPoint(at, kStartCodes, p1));
    out.EndPiece(PutPoint(at, kEndCodes, p2));
}

void DxfWriteEnd(DxfOutputList& out) {
    static constexpr DxfPairText kEndSection = DxfPairText().Pair(0, "ENDSEC"), kEnd = DxfPairText().Pair(0, "EOF");
    out.push_back(kEndSection.View());
    out.push_back(kEnd.View());
}

std::string DxfOutputText(const DxfOutputList& out) {
    std::size_t size = 0;
    out.ForEachText([&](std::string_view text) { size += text.size(); });
    std::string text;
    text.reserve(size);
    out.ForEachText([&](std::string_view part) { text += part; });
    return text;
}

void DxfSaveOutput(const DxfOutputList& out, const std::string& path) {
    std::FILE* file = platform::OpenFile(path, "wb");
    if (!file) {
        throw std::runtime_error("cannot write DXF file " + path + ": " + std::strerror(errno));
    }
    bool written = true;
    int writeErrno = 0;
    out.ForEachText([&](std::string_view text) {
        if (written && std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
            written = false;
            writeErrno = errno;
        }
    });
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        throw std::runtime_error("cannot write DXF file " + path + ": " + std::strerror(written ? errno : writeErrno));
    }
}
