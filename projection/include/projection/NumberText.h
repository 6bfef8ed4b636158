#pragma once
// Numbers typed by the user, read with the user's decimal separator passed in, so that the
// reading never depends on the process locale.
#include <optional>
#include <string_view>

// A decimal number such as "45", "-35.26438968", " 1,5 " (separator ','), "2.5e3".
// Surrounding spaces are allowed; anything else makes it not a number.
std::optional<double> ParseDecimal(std::string_view text, char decimalSeparator);

// A whole number within 32 bits, surrounding spaces allowed.
std::optional<int> ParseWholeNumber(std::string_view text);
