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

// The most digits that a mantissa of 128 bits always holds; a longer one is left to from_chars.
constexpr std::ptrdiff_t kMaxMantissaDigits = 38;

struct DigitRun {
    Mantissa value = 0;
    std::ptrdiff_t count = 0;  // every digit read, also those past kMaxMantissaDigits
};

struct DecimalParts {
    bool negative = false;
    Mantissa mantissa = 0;
    int exponent = 0;
};

// Eight digits at once, on little-endian machines (the first digit in the lowest byte): numbers
// written with 16 decimals have runs of them, and every coordinate of a drawing passes here.
constexpr std::uint64_t kDigitZeros = 0x3030303030303030u;

// How many of the eight bytes, from the first, are digits before anything else.
int LeadingDigitCount(std::uint64_t word) {
    // A byte's subtraction may borrow from, and its addition carry into, only the bytes after it,
    // which the count does not look at once it has met a non-digit.
    const std::uint64_t offsets = word - kDigitZeros;
    const std::uint64_t nonDigits = ((offsets + 0x7676767676767676u) | offsets) & 0x8080808080808080u;
    return nonDigits == 0 ? 8 : std::countr_zero(nonDigits) >> 3;
}

std::uint64_t EightDigitsValue(std::uint64_t word) {
    constexpr std::uint64_t kPairMask = 0x000000FF000000FFu;
    word -= kDigitZeros;
    word = word * 10 + (word >> 8);
    return (((word & kPairMask) * 0x000F424000000064u) + (((word >> 16) & kPairMask) * 0x0000271000000001u)) >> 32;
}

constexpr std::array<std::uint64_t, 9> kIntegerPowersOfTen = {1,      10,      100,      1000,     10000,
                                                              100000, 1000000, 10000000, 100000000};

// Locals rather than the run's fields: the compiler cannot keep those in registers across
// stores through a char pointer.
inline const char* ReadDigits(const char* p, const char* end, DigitRun& digits) {
    Mantissa value = digits.value;
    std::ptrdiff_t count = digits.count;
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        while (end - p >= 8) {
            std::memcpy(&word, p, 8);
            const int run = LeadingDigitCount(word);
            if (run == 0 || count + run > kMaxMantissaDigits) {
                break;
            }
            if (run < 8) {
                // The digits move to the end of the word behind zeros, which add nothing.
                word = (word << (8 * (8 - run))) | (kDigitZeros >> (8 * run));
            }
            value = value * kIntegerPowersOfTen[static_cast<std::size_t>(run)] + EightDigitsValue(word);
            p += run;
            count += run;
            if (run < 8) {
                digits = {value, count};
                return p;
            }
        }
    }
    for (; p != end && IsDigit(*p); ++p, ++count) {
        if (count < kMaxMantissaDigits) {
            value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    digits = {value, count};
    return p;
}

// Splits plain decimals of at most 38 digits ("-1234.5678", "1.5E+20"), which is what DXF
// writers write; whatever else is left to from_chars.
std::optional<DecimalParts> SplitShortDecimal(std::string_view text) {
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
        parts.exponent =
            -static_cast<int>(std::min<std::ptrdiff_t>(digits.count - integerDigits, kMaxMantissaDigits + 1));
    }
    if (digits.count == 0 || digits.count > kMaxMantissaDigits) {
        return std::nullopt;
    }
    parts.mantissa = digits.value;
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
        const auto value = static_cast<int>(exponent.value);
        parts.exponent += negativeExponent ? -value : value;
    }
    if (p != end) {
        return std::nullopt;
    }
    return parts;
}

// Whether long double arithmetic runs at its full 64 bits here; a system may set the x87 unit to
// round every result to the 53 bits of a double.
bool FullExtendedArithmetic() {
    static const bool full = [] {
        volatile long double one = 1;
        volatile long double tiny = 0x1p-60L;
        return one + tiny != one;
    }();
    return full;
}

// A mantissa of more than 64 bits, rounded once. The compiler's own conversion goes through a
// runtime routine; the halves are exact in long double and their sum rounds once, to the same
// value, where long double arithmetic keeps its 64 bits (coordinates of 16 decimals have 20
// digits and all come here).
long double MantissaValue(Mantissa mantissa) {
    if (std::numeric_limits<long double>::digits != 64 || !FullExtendedArithmetic()) {
        return static_cast<long double>(mantissa);
    }
    const auto high = static_cast<std::uint64_t>(mantissa >> 64), low = static_cast<std::uint64_t>(mantissa);
    return static_cast<long double>(high) * 0x1p64L + static_cast<long double>(low);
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
                            : MantissaValue(parts.mantissa);
    if (parts.exponent >= 0) {
        value *= kPowersOfTen[static_cast<std::size_t>(parts.exponent)];
    } else {
        value /= kPowersOfTen[static_cast<std::size_t>(-parts.exponent)];
    }
    return parts.negative ? -value : value;
}

// The extended value of a short decimal, or nullopt when the general conversion must take it.
std::optional<long double> ShortDecimalExtended(std::string_view text) {
    const auto parts = SplitShortDecimal(text);
    return parts ? ShortDecimalValue(*parts) : std::nullopt;
}

// The double of a short decimal through its extended value, without the general conversion.
// That value lies within two units in its last place of the exact one (two roundings), and a
// double keeps 11 bits fewer: unless those 11 bits come close to half of a double's last unit,
// the exact value rounds to the same double as the extended one does.
std::optional<double> ShortDecimalDouble(std::string_view text) {
    if constexpr (std::numeric_limits<long double>::digits == 64 && std::endian::native == std::endian::little) {
        if (!FullExtendedArithmetic()) {
            return std::nullopt;
        }
        const auto value = ShortDecimalExtended(text);
        if (!value) {
            return std::nullopt;
        }
        std::uint64_t significand = 0;  // the first 8 bytes of the x87 format
        std::memcpy(&significand, &*value, sizeof significand);
        constexpr std::uint64_t kHalfOfDoubleUnit = 0x400;
        constexpr std::uint64_t kMargin = 8;
        const std::uint64_t dropped = significand & 0x7FF;
        if (dropped + kMargin > kHalfOfDoubleUnit && dropped < kHalfOfDoubleUnit + kMargin) {
            return std::nullopt;
        }
        return static_cast<double>(*value);
    } else {
        return std::nullopt;
    }
}

}  // namespace

// The digits are read by hand: at most ten of them, which is more than any 32-bit code has.
std::optional<std::int32_t> ParseDxfGroupCodeInFull(std::string_view line) {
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
    const std::string_view text = SkipPlusSign(TrimSpaces(value));
    if (const auto number = ShortDecimalDouble(text)) {
        return number;
    }
    return ParseFinite<double>(text);
}

std::optional<long double> ParseDxfLongDouble(std::string_view value) {
    const std::string_view text = SkipPlusSign(TrimSpaces(value));
    if (const auto number = ShortDecimalExtended(text)) {
        return number;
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
