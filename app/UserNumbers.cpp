/*
 * Joins Qt strings to the number routines of the projection and DXF code: reading passes the
 * user's separator to the parser, while writing formats with a point first and then swaps it.
 */
#include "UserNumbers.h"

#include <QLocale>

#include "projection/CameraControls.h"
#include "dxf/DxfWriter.h"
#include "projection/NumberText.h"

namespace {

QString WithUserSeparator(QString text) { return text.replace(QLatin1Char('.'), QLatin1Char(UserDecimalSeparator())); }

}  // namespace

char UserDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // A separator that is not a single ASCII character cannot be handed on as a plain char, so the
    // point takes its place.
    return point.size() == 1 && point[0].unicode() < 128 ? point[0].toLatin1() : '.';
}

std::optional<double> ParseUserNumber(const QString& text) {
    return ParseDecimal(text.toStdString(), UserDecimalSeparator());
}

double UserNumberOrZero(const QString& text) { return AngleFromText(text.toStdString(), UserDecimalSeparator()); }

QString FormatUserFixed(double value, int decimals) { return WithUserSeparator(QString::number(value, 'f', decimals)); }

// The same general form as the numbers of a DXF file, so settings read like the rest.
QString FormatUserGeneral(double value) { return WithUserSeparator(QString::fromStdString(DxfFormatNumber(value))); }
