#include "DxfNumber.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

std::string_view TrimSpaces(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ') {
        ++first;
    }
    while (last > first && text[last - 1] == ' ') {
        --last;
    }
    return text.substr(first, last - first);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// from_chars takes no '+'; the conversions that wrote and read DXF files before did.
std::string_view SkipPlusSign(std::string_view text) {
    if (text.size() >= 2 && text[0] == '+' && (IsDigit(text[1]) || text[1] == '.')) {
        text.remove_prefix(1);
    }
    return text;
}

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return number;
}

template <typename Number>
std::optional<Number> ParseFinite(std::string_view text) {
    const auto number = ParseWhole<Number>(text);
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

// Largest k for which 10^k is exact in long double: 5^k must fit in its mantissa.
constexpr int MaxExactPowerOfTen() {
    constexpr int mantissaBits = std::numeric_limits<long double>::digits;
    std::uint64_t five = 1;
    int k = 0;
    while (five <= std::numeric_limits<std::uint64_t>::max() / 5 && std::bit_width(five * 5) <= mantissaBits) {
        five *= 5;
        ++k;
    }
    return k;
}

constexpr int kMaxExactPowerOfTen = MaxExactPowerOfTen();
constexpr std::uint64_t kMaxExactMantissa = std::numeric_limits<long double>::digits >= 64
                                                ? std::numeric_limits<std::uint64_t>::max()
                                                : (std::uint64_t{1} << std::numeric_limits<long double>::digits);

constexpr std::array<long double, kMaxExactPowerOfTen + 1> kPowersOfTen = [] {
    std::array<long double, kMaxExactPowerOfTen + 1> powers{};
    long double power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// GCC and clang, the compilers of every build, have a 128-bit integer: enough for the 20 or 21
// digits of a number written with 16 decimals.
using Mantissa = unsigned __int128;

// Digits gather in two 64-bit halves of 19 digits each, which is much cheaper per digit than
// 128-bit arithmetic.
struct DigitRun {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    int lowCount = 0;
    std::ptrdiff_t count = 0;

    Mantissa Value() const {
        if (lowCount == 0) {
            return high;
        }
        std::uint64_t scale = 1;
        for (int i = 0; i < lowCount; ++i) {
            scale *= 10;
        }
        return static_cast<Mantissa>(high) * scale + low;
    }
};

struct DecimalParts {
    bool negative = false;
    Mantissa mantissa = 0;
    int exponent = 0;
};

// Eight digits at once, on little-endian machines: numbers written with 16 decimals have runs
// of them, and every coordinate of a drawing passes here.
bool AreEightDigits(std::uint64_t word) {
    return ((word & 0xF0F0F0F0F0F0F0F0u) | (((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
           0x3333333333333333u;
}

std::uint64_t EightDigitsValue(std::uint64_t word) {
    constexpr std::uint64_t kPairMask = 0x000000FF000000FFu;
    word -= 0x3030303030303030u;
    word = word * 10 + (word >> 8);
    return (((word & kPairMask) * 0x000F424000000064u) + (((word >> 16) & kPairMask) * 0x0000271000000001u)) >> 32;
}

// Locals rather than the run's fields: the compiler cannot keep those in registers across
// stores through a char pointer.
inline const char* ReadDigits(const char* p, const char* end, DigitRun& digits) {
    std::uint64_t high = digits.high;
    std::ptrdiff_t count = digits.count;
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        while (count <= 11 && end - p >= 8 && AreEightDigits((std::memcpy(&word, p, 8), word))) {
            high = high * 100000000 + EightDigitsValue(word);
            p += 8;
            count += 8;
        }
    }
    for (; count < 19 && p != end && IsDigit(*p); ++p, ++count) {
        high = high * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    digits.high = high;
    digits.count = count;
    for (; p != end && IsDigit(*p); ++p, ++digits.count) {
        if (digits.lowCount < 19) {
            digits.low = digits.low * 10 + static_cast<std::uint64_t>(*p - '0');
            ++digits.lowCount;
        }
    }
    return p;
}

// Splits plain decimals of at most 38 digits ("-1234.5678", "1.5E+20"), which is what DXF
// writers write; whatever else is left to from_chars.
std::optional<DecimalParts> SplitShortDecimal(std::string_view text) {
    constexpr std::ptrdiff_t kMaxDigits = 38;
    DecimalParts parts;
    const char* p = text.data();
    const char* end = p + text.size();
    if (p != end && *p == '-') {
        parts.negative = true;
        ++p;
    }
    DigitRun digits;
    p = ReadDigits(p, end, digits);
    if (p != end && *p == '.') {
        const std::ptrdiff_t integerDigits = digits.count;
        p = ReadDigits(p + 1, end, digits);
        parts.exponent = -static_cast<int>(std::min<std::ptrdiff_t>(digits.count - integerDigits, kMaxDigits + 1));
    }
    if (digits.count == 0 || digits.count > kMaxDigits) {
        return std::nullopt;
    }
    parts.mantissa = digits.Value();
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        if (p == end || end - p > 4) {
            return std::nullopt;
        }
        DigitRun exponent;
        p = ReadDigits(p, end, exponent);
        const auto value = static_cast<int>(exponent.high);
        parts.exponent += negativeExponent ? -value : value;
    }
    if (p != end) {
        return std::nullopt;
    }
    return parts;
}

// A mantissa that long double holds exactly, times or divided by an exact power of ten, is one
// correctly rounded operation. A longer mantissa is rounded once more before: the value is then
// within one unit in the last place of long double, far below what a double keeps.
std::optional<long double> ShortDecimalValue(const DecimalParts& parts) {
    if (parts.exponent > kMaxExactPowerOfTen || parts.exponent < -kMaxExactPowerOfTen) {
        return std::nullopt;
    }
    long double value = parts.mantissa <= kMaxExactMantissa
                            ? static_cast<long double>(static_cast<std::uint64_t>(parts.mantissa))
                            : static_cast<long double>(parts.mantissa);
    if (parts.exponent >= 0) {
        value *= kPowersOfTen[static_cast<std::size_t>(parts.exponent)];
    } else {
        value /= kPowersOfTen[static_cast<std::size_t>(-parts.exponent)];
    }
    return parts.negative ? -value : value;
}

}  // namespace

// Every pair goes through here, twice, so the digits are read by hand: at most ten of them,
// which is more than any 32-bit code has.
std::optional<std::int32_t> ParseDxfGroupCode(std::string_view line) {
    const char* p = line.data();
    const char* end = p + line.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    while (end - p > 1 && *p == '0') {
        ++p;
    }
    if (p == end || end - p > 10) {
        return std::nullopt;
    }
    std::int64_t code = 0;
    for (; p != end; ++p) {
        if (!IsDigit(*p)) {
            return std::nullopt;
        }
        code = code * 10 + (*p - '0');
    }
    code = negative ? -code : code;
    if (code < std::numeric_limits<std::int32_t>::min() || code > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(code);
}

std::optional<double> ParseDxfDouble(std::string_view value) {
    return ParseFinite<double>(SkipPlusSign(TrimSpaces(value)));
}

std::optional<long double> ParseDxfLongDouble(std::string_view value) {
    const std::string_view text = SkipPlusSign(TrimSpaces(value));
    if (const auto parts = SplitShortDecimal(text)) {
        if (const auto number = ShortDecimalValue(*parts)) {
            return number;
        }
    }
    return ParseFinite<long double>(text);
}

std::optional<std::int16_t> ParseDxfInt16(std::string_view value) {
    const std::string_view text = SkipPlusSign(TrimSpaces(value));
    std::optional<std::int32_t> whole = ParseWhole<std::int32_t>(text);
    if (!whole) {
        const auto number = ParseFinite<double>(text);
        if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<std::int32_t>::min() ||
            *number > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        whole = static_cast<std::int32_t>(*number);
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(*whole)));
}
