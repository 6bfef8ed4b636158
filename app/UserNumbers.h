#pragma once
// Numbers that the user types or sees: the user's decimal separator (from QLocale()), an
// ASCII minus and no group separators, so that everything we write reads back the same way.
#include <optional>

#include <QString>

char UserDecimalSeparator();

// The number in text, or nullopt when the text is no number.
std::optional<double> ParseUserNumber(const QString& text);
// Angle boxes: text that is not a number counts as 0.
double UserNumberOrZero(const QString& text);
// Fixed number of decimals, e.g. the isometric swing "-35.26438968" ("-35,26438968" in German).
QString FormatUserFixed(double value, int decimals);
// General form with at most 15 significant digits and no trailing zeros ("200", "162.5").
QString FormatUserGeneral(double value);
