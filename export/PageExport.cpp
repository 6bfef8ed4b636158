// The PDF through Qt Gui's PDF writer, and the same page on a printer.
#include <QBuffer>
#include <QByteArray>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <charconv>
#include <cmath>

#include "FittedLines.h"
#include "export/PictureExport.h"

namespace {

// Converts between the dots per inch that a device reports and the millimetres of the options.
constexpr double kMillimetresPerInch = 25.4;

std::string Millimetres(double mm) {
    char buffer[400];  // room for the largest double in fixed notation
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, mm, std::chars_format::fixed, 0).ptr);
}

// The box at the scale must fit within the margins; a small overhang of rounding is allowed.
void RequireFit(const QRectF& box, const QRectF& target, double unitsPerDrawingUnit, double unitsPerMillimetre) {
    const double w = box.width() * unitsPerDrawingUnit, h = box.height() * unitsPerDrawingUnit;
    // A picture that fills the margins exactly can come out a few last bits too large after the
    // conversions, so a billionth of the longer side is let through.
    const double slack = 1e-9 * std::max(target.width(), target.height());
    if (w <= target.width() + slack && h <= target.height() + slack) return;
    throw ExportError("この尺度では絵が " + Millimetres(w / unitsPerMillimetre) + " × " +
                      Millimetres(h / unitsPerMillimetre) + " mm になり、用紙の余白の内側（" +
                      Millimetres(target.width() / unitsPerMillimetre) + " × " +
                      Millimetres(target.height() / unitsPerMillimetre) +
                      " mm）に収まりません。尺度を小さくするか「用紙に合わせる」にしてください");
}

}  // namespace

QPageLayout PageLayoutFor(const PageOptions& page) {
    const QPageSize size(page.paper == PaperSize::A3 ? QPageSize::A3 : QPageSize::A4);
    const QMarginsF margins(page.margin, page.margin, page.margin, page.margin);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

void PaintOnPage(QPagedPaintDevice& device, const ExportPicture& picture, const PageOptions& page) {
    // At 1200 dots per inch a millimetre is about 47.24 units.
    const double unitsPerMillimetre = device.logicalDpiX() / kMillimetresPerInch;
    const QRectF target(QPointF(0, 0), QSizeF(device.width(), device.height()));  // within the margins
    const QRectF box = PictureBox(picture);
    // At 1:100 and 1200 dots per inch a drawing unit becomes 0.4724 units, so 1000 drawing units
    // take 10 mm of paper.
    const double scale = page.scale ? unitsPerMillimetre / *page.scale : FittingScale(box, target);
    // Checked before the painter starts, so a refused scale begins no page or print job. A fitted
    // picture needs no check, as its scale comes from the same target.
    if (page.scale) RequireFit(box, target, scale, unitsPerMillimetre);
    QPainter painter(&device);
    // The constructor of QPainter reports no failure itself; a device that could not be started
    // leaves the painter inactive.
    if (!painter.isActive()) throw ExportError("印刷を始められません（プリンターに届きません）");
    painter.setRenderHint(QPainter::Antialiasing);
    // The width is converted to device units, so a line is equally thick on paper at every
    // resolution and scale: 0.25 mm is about 11.8 units at 1200 dots per inch.
    const QPen pen(SchemeLineColour(picture, ExportColours::Paper), page.lineWidth * unitsPerMillimetre, Qt::SolidLine,
                   Qt::RoundCap);
    DrawLines(painter, pen, picture, PlacedLines(picture, box, target, scale), ExportColours::Paper);
}

std::string PdfBytes(const ExportPicture& picture, const PageOptions& page) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer before the bytes are taken, so that the document is
        // complete by then.
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("ZEPRA"));
        writer.setCreator(QStringLiteral("ZEPRA"));
        // Has to come before the painting, which takes its target from the writer's width and
        // height, and these follow from paper, orientation and margins.
        writer.setPageLayout(PageLayoutFor(page));
        PaintOnPage(writer, picture, page);
    }
    return pdf.toStdString();
}
