#pragma once
// Numbers that the user types or sees. What we write has the user's decimal separator (from
// QLocale()), an ASCII minus and no group separators, so that it reads back the same way;
// what the user types may also come as a Japanese input method gives it.
#include <optional>

#include <QString>

char UserDecimalSeparator();

// A number the user typed, or nullopt when the text is no finite number. Full-width digits,
// signs, point and comma, the minus sign U+2212, the locale's decimal separator and the point, and
// blanks around (ASCII and ideographic) are all taken: "３０００", "－２．５", "5000,5" (German).
std::optional<double> ParseUserNumber(const QString& text);
// A number as we write it (the settings file): ASCII, the user's decimal separator only.
std::optional<double> ParseWrittenNumber(const QString& text);
// Fixed number of decimals, e.g. the isometric swing "-35.26438968" ("-35,26438968" in German).
QString FormatUserFixed(double value, int decimals);
// The shortest fixed form that reads back as the same number ("33.123456789012344"): what a
// document gives the boxes, so that the window shows what was saved, bit for bit.
QString FormatUserExact(double value);
// General form with at most 15 significant digits and no trailing zeros ("200", "162.5").
QString FormatUserGeneral(double value);
