// The PNG: the lines drawn at the asked size, not Image1's bitmap scaled.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include "FittedLines.h"
#include "export/PictureExport.h"

namespace {

void RequireSize(PixelSize size) {
    if (const std::optional<std::string> problem = PixelSizeProblem(size)) throw ExportError(*problem);
}

}  // namespace

std::string PngBytes(const ExportPicture& picture, PixelSize size, ExportColours colours) {
    // Comes before the image is made, so a refused size allocates no memory.
    RequireSize(size);
    // The new image's pixels are not initialised; PaintFitted fills the whole area before it
    // draws.
    QImage image(size.width, size.height, QImage::Format_RGB32);
    if (image.isNull()) throw ExportError("メモリが足りません（絵が大きすぎます）");
    {
        // The painter's block ends before the image is saved, so all drawing is finished by then.
        QPainter painter(&image);
        PaintFitted(painter, picture, size, colours);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw ExportError("PNG を作れません");
    return png.toStdString();
}
