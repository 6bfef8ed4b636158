#include "projection/CameraViewLines.h"

#include <cstdint>

#include "projection/Drawing.h"

namespace {

// The size is taken once: QImage's width() is a call, which in the loop would be made for
// every pixel and would keep the loop from being vectorised.
void LayOverPicture(const Canvas& lines, Canvas& target) {
    const QRgb black = colors::black.rgb();
    const int width = lines.width(), height = lines.height();
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(lines.image().constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(target.image().scanLine(y));
        for (int x = 0; x < width; ++x) to[x] = from[x] != black ? from[x] : to[x];
    }
}

}  // namespace

CameraViewLines::CameraViewLines(const Scene& scene, const Canvas& image2, const Canvas& image3)
    : plan_(image2.width(), image2.height()), height_(image3.width(), image3.height()) {
    for (const TLineSet* set : {&scene.LeftLines, &scene.RightLines, &scene.PlanLines})
        ImageDisp23(plan_, height_, *set, colors::yellow, scene.Image23Scale, PlanViewOrigin(scene),
                    HeightViewOrigin(scene));
}

void CameraViewLines::LayOver(Canvas& image2, Canvas& image3) const {
    LayOverPicture(plan_, image2);
    LayOverPicture(height_, image3);
}
