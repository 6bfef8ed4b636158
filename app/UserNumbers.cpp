#include "UserNumbers.h"

#include <charconv>

#include <QLocale>

#include "CameraControls.h"
#include "NumberText.h"

namespace {

QString WithUserSeparator(QString text)
{
    return text.replace(QLatin1Char('.'), QLatin1Char(UserDecimalSeparator()));
}

}  // namespace

char UserDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? point[0].toLatin1() : '.';
}

std::optional<double> ParseUserNumber(const QString& text)
{
    return ParseDecimal(text.toStdString(), UserDecimalSeparator());
}

double UserNumberOrZero(const QString& text) { return AngleFromText(text.toStdString(), UserDecimalSeparator()); }

QString FormatUserFixed(double value, int decimals) { return WithUserSeparator(QString::number(value, 'f', decimals)); }

QString FormatUserGeneral(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return WithUserSeparator(QString::fromLatin1(buffer, result.ptr - buffer));
}
