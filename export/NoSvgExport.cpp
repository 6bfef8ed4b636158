// A build whose Qt has no Qt SVG (the static Windows Qt of the cross build).
#include "export/PictureExport.h"

bool SvgExportAvailable() { return false; }

std::string SvgBytes(const ExportPicture&, PixelSize, ExportColours) {
    throw ExportError("この ZEPRA は SVG を書き出せません（Qt SVG なしで作られています）");
}
