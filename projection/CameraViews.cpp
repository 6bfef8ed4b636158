// The camera views: the full redraw, and the one-view redraws of the pan and swing arrows.
#include <cstdint>

#include "projection/CameraViewLines.h"
#include "projection/Drawing.h"

namespace {

QString Label(const char* name, std::int32_t value) { return QString::fromLatin1(name) + QString::number(value); }

void DrawCapturedLinesPlan(Canvas& image2, const Scene& scene) {
    for (const TLineSet* set : {&scene.LeftLines, &scene.RightLines, &scene.PlanLines})
        ImageDisp2(image2, *set, colors::yellow, scene.Image23Scale, PlanViewOrigin(scene));
}

void DrawCapturedLinesHeight(Canvas& image3, const Scene& scene) {
    for (const TLineSet* set : {&scene.LeftLines, &scene.RightLines, &scene.PlanLines})
        ImageDisp3(image3, *set, colors::yellow, scene.Image23Scale, HeightViewOrigin(scene));
}

// Camera symbol turned by the angle, and the arrow along the view direction.
void DrawCameraSymbol(Canvas& img, int x, int y, double angle) {
    ImageCircle(img, x, y, 5, 20, 20, angle, colors::aqua);
    ImageArrow(img, x, y, 50, 90 - angle, colors::aqua);
}

// Each view gets its own steps in their usual order; the captured lines of both views come
// after both backgrounds. A scale of 0 fails where the plan view's lines would, before the
// height view is touched.
template <class DrawLines>
void DrawCameraViews(Canvas& image2, Canvas& image3, const Scene& scene, const ViewSettings& view,
                     const DrawLines& drawLines) {
    ImageClear(image2);
    ImageCross(image2, scene.Image2OrgX, scene.Image2OrgY, colors::green);
    ImageCross(image2, scene.Image2CamX, scene.Image2CamY, colors::blue);
    ImageText(image2, 15, 10, Label("X = ", scene.CameraX), colors::white);
    ImageText(image2, 15, 25, Label("Y = ", scene.CameraY), colors::white);
    for (const TLineSet* set : {&scene.LeftLines, &scene.RightLines, &scene.PlanLines})
        CheckCameraViewScale(*set, scene.Image23Scale);

    ImageClear(image3);
    ImageCross(image3, scene.Image2CamX, scene.Image3CamY, colors::blue);
    ImageCross(image3, scene.Image3OrgX, scene.Image3OrgY, colors::green);
    ImageText(image3, 15, 10, Label("Z = ", scene.CameraZ), colors::white);

    drawLines();
    DrawCameraSymbol(image2, scene.Image2CamX, scene.Image2CamY, view.pan);
    DrawCameraSymbol(image3, scene.Image2CamX, scene.Image3CamY, view.swing);
}

}  // namespace

// Each set's lines of both views are drawn in one pass over it.
void ImageBase23Disp(Canvas& image2, Canvas& image3, const Scene& scene, const ViewSettings& view) {
    DrawCameraViews(image2, image3, scene, view, [&] {
        for (const TLineSet* set : {&scene.LeftLines, &scene.RightLines, &scene.PlanLines})
            ImageDisp23(image2, image3, *set, colors::yellow, scene.Image23Scale, PlanViewOrigin(scene),
                        HeightViewOrigin(scene));
    });
}

void ImageBase23Disp(Canvas& image2, Canvas& image3, const Scene& scene, const ViewSettings& view,
                     const CameraViewLines& lines) {
    DrawCameraViews(image2, image3, scene, view, [&] { lines.LayOver(image2, image3); });
}

// The labels show the camera itself, as those of the full redraw do; the marker only says
// which pixel the camera falls in.
void DrawPlanViewForPan(Canvas& image2, const Scene& scene, double pan) {
    ImageClear(image2);
    ImageText(image2, 15, 10, Label("X = ", scene.CameraX), colors::white);
    ImageText(image2, 15, 25, Label("Y = ", scene.CameraY), colors::white);
    ImageCross(image2, scene.Image2OrgX, scene.Image2OrgY, colors::green);
    ImageCross(image2, scene.Image2CamX, scene.Image2CamY, colors::blue);
    DrawCapturedLinesPlan(image2, scene);
    DrawCameraSymbol(image2, scene.Image2CamX, scene.Image2CamY, pan);
}

void DrawHeightViewForSwing(Canvas& image3, const Scene& scene, double swing) {
    ImageClear(image3);
    ImageCross(image3, scene.Image2CamX, scene.Image3CamY, colors::blue);
    ImageCross(image3, scene.Image3OrgX, scene.Image3OrgY, colors::green);
    ImageText(image3, 15, 10, Label("Z = ", scene.CameraZ), colors::white);
    DrawCapturedLinesHeight(image3, scene);
    DrawCameraSymbol(image3, scene.Image2CamX, scene.Image3CamY, swing);
}
