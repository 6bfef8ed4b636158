// The SVG through Qt SVG's generator, which writes what the painter draws.
#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>

#include "FittedLines.h"
#include "export/PictureExport.h"

bool SvgExportAvailable() { return true; }

std::string SvgBytes(const ExportPicture& picture, PixelSize size, ExportColours colours) {
    if (const std::optional<std::string> problem = PixelSizeProblem(size)) throw ExportError(*problem);
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(size.width, size.height));
    generator.setViewBox(QRect(0, 0, size.width, size.height));
    generator.setResolution(96);  // a CSS pixel: a browser shows the asked size
    generator.setTitle(QStringLiteral("ZEPRA"));
    {
        QPainter painter(&generator);
        PaintFitted(painter, picture, size, colours);
    }
    return svg.toStdString();
}
