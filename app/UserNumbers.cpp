#include "UserNumbers.h"

#include <charconv>

#include <QLocale>

#include "dxf/DxfWriter.h"
#include "projection/NumberText.h"

namespace {

QString WithUserSeparator(QString text) { return text.replace(QLatin1Char('.'), QLatin1Char(UserDecimalSeparator())); }

// What a Japanese input method in full-width mode gives for the characters of a number (the
// comma for a locale that writes one), and the minus sign that other programs copy, turned
// into their ASCII forms.
QChar AsciiForm(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'\uFF10' && u <= u'\uFF19') return QChar(u'0' + (u - u'\uFF10'));
    switch (u) {
    case u'\uFF0B': return QLatin1Char('+');
    case u'\uFF0D':
    case u'\u2212': return QLatin1Char('-');
    case u'\uFF0C': return QLatin1Char(',');
    case u'\uFF0E': return QLatin1Char('.');
    case u'\u3000': return QLatin1Char(' ');
    default: return c;
    }
}

}  // namespace

char UserDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // A separator that is not a single ASCII character cannot be handed on as a plain char, so the
    // point takes its place.
    return point.size() == 1 && point[0].unicode() < 128 ? point[0].toLatin1() : '.';
}

std::optional<double> ParseUserNumber(const QString& text) {
    QString ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) ascii += AsciiForm(c);
    // The point counts besides the locale's separator: a German user's "5000,5" and a "5000.5"
    // copied from elsewhere mean the same. A text with both holds two separators and is refused.
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String(".")) ascii.replace(separator, QLatin1String("."));
    return ParseDecimal(ascii.toStdString(), '.');
}

std::optional<double> ParseWrittenNumber(const QString& text) {
    return ParseDecimal(text.toStdString(), UserDecimalSeparator());
}

QString FormatUserExact(double value) {
    char text[400];  // the longest fixed form of a double has 309 digits before the point
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return WithUserSeparator(QString::fromLatin1(text, end - text));
}

QString FormatUserFixed(double value, int decimals) { return WithUserSeparator(QString::number(value, 'f', decimals)); }

// The same general form as the numbers of a DXF file, so settings read like the rest.
QString FormatUserGeneral(double value) { return WithUserSeparator(QString::fromStdString(DxfFormatNumber(value))); }
