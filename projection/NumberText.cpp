#include "projection/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// from_chars takes no leading '+'; a typed "+5" is still a number.
std::string_view DropPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text, char decimalSeparator) {
    text = DropPlus(TrimSpaces(text));
    std::string normalised(text);
    for (char& c : normalised) {
        if (c == decimalSeparator)
            c = '.';
        else if (c == '.')
            return std::nullopt;  // a point is no separator where the user writes commas
    }
    double value = 0;
    const char* end = normalised.data() + normalised.size();
    const auto [ptr, ec] = std::from_chars(normalised.data(), end, value, std::chars_format::general);
    // "inf" and "nan" are words, not numbers a user types for an angle or a distance.
    if (ec != std::errc() || ptr != end || normalised.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
    text = DropPlus(TrimSpaces(text));
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}
