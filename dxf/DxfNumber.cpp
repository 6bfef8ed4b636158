#include "DxfNumber.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

std::string_view TrimSpaces(std::string_view text)
{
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

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// from_chars takes no '+'; the conversions that wrote and read DXF files before did.
std::string_view SkipPlusSign(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '+' && (IsDigit(text[1]) || text[1] == '.')) {
        text.remove_prefix(1);
    }
    return text;
}

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text)
{
    Number number{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return number;
}

template <typename Number>
std::optional<Number> ParseFinite(std::string_view text)
{
    const auto number = ParseWhole<Number>(text);
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

// Largest k for which 10^k is exact in long double: 5^k must fit in its mantissa.
constexpr int MaxExactPowerOfTen()
{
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
constexpr std::uint64_t kMaxExactMantissa =
    std::numeric_limits<long double>::digits >= 64 ? std::numeric_limits<std::uint64_t>::max()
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

struct DecimalParts {
    bool negative = false;
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

const char* ReadDigits(const char* p, const char* end, std::uint64_t& mantissa)
{
    for (; p != end && IsDigit(*p); ++p) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return p;
}

// Splits plain decimals of at most 19 digits ("-1234.5678", "1.5E+20"), which is what DXF
// writers write; whatever else is left to from_chars.
std::optional<DecimalParts> SplitShortDecimal(std::string_view text)
{
    DecimalParts parts;
    const char* p = text.data();
    const char* end = p + text.size();
    if (p != end && *p == '-') {
        parts.negative = true;
        ++p;
    }
    const char* integer = p;
    p = ReadDigits(p, end, parts.mantissa);
    std::ptrdiff_t digits = p - integer;
    if (p != end && *p == '.') {
        const char* fraction = ++p;
        p = ReadDigits(p, end, parts.mantissa);
        digits += p - fraction;
        parts.exponent = -static_cast<int>(std::min<std::ptrdiff_t>(p - fraction, 100));
    }
    if (digits == 0 || digits > 19) {
        return std::nullopt;
    }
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
        std::uint64_t exponent = 0;
        p = ReadDigits(p, end, exponent);
        parts.exponent += negativeExponent ? -static_cast<int>(exponent) : static_cast<int>(exponent);
    }
    if (p != end) {
        return std::nullopt;
    }
    return parts;
}

// An exact mantissa times or divided by an exact power of ten is one correctly rounded
// operation, and costs a fraction of the general conversion of long double.
std::optional<long double> ShortDecimalValue(const DecimalParts& parts)
{
    if (parts.mantissa > kMaxExactMantissa || parts.exponent > kMaxExactPowerOfTen ||
        parts.exponent < -kMaxExactPowerOfTen) {
        return std::nullopt;
    }
    long double value = static_cast<long double>(parts.mantissa);
    if (parts.exponent >= 0) {
        value *= kPowersOfTen[static_cast<std::size_t>(parts.exponent)];
    } else {
        value /= kPowersOfTen[static_cast<std::size_t>(-parts.exponent)];
    }
    return parts.negative ? -value : value;
}

}  // namespace

// Every pair goes through here, so the digits are read by hand rather than by from_chars.
std::optional<std::int32_t> ParseDxfGroupCode(std::string_view line)
{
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
    if (p == end) {
        return std::nullopt;
    }
    std::int64_t code = 0;
    for (; p != end; ++p) {
        if (!IsDigit(*p)) {
            return std::nullopt;
        }
        code = code * 10 + (*p - '0');
        if (code > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    code = negative ? -code : code;
    if (code > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(code);
}

std::optional<double> ParseDxfDouble(std::string_view value)
{
    return ParseFinite<double>(SkipPlusSign(TrimSpaces(value)));
}

std::optional<long double> ParseDxfLongDouble(std::string_view value)
{
    const std::string_view text = SkipPlusSign(TrimSpaces(value));
    if (const auto parts = SplitShortDecimal(text)) {
        if (const auto number = ShortDecimalValue(*parts)) {
            return number;
        }
    }
    return ParseFinite<long double>(text);
}

std::optional<std::int16_t> ParseDxfInt16(std::string_view value)
{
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
