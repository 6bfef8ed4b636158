#pragma once
// Drawing of the main picture (Image1) and of the two camera views (Image2 plan, Image3 height).
#include <cstdint>

#include <QColor>
#include <QString>

#include "projection/Canvas.h"
#include "projection/PictureOptions.h"
#include "projection/Projection.h"
#include "scene/Scene.h"

namespace colors {
inline const QColor black{0, 0, 0}, gray{128, 128, 128}, aqua{0, 255, 255}, yellow{255, 255, 0}, green{0, 128, 0},
    blue{0, 0, 255}, white{255, 255, 255};
}

void ImageClear(Canvas& img);
void ImageCross(Canvas& img, int X, int Y, QColor co);
void ImageCircle(Canvas& img, int X, int Y, int R, int W, int H, double D, QColor co);
void ImageArrow(Canvas& img, int X, int Y, int R, double D, QColor co);
void ImageText(Canvas& img, int X, int Y, const QString& s, QColor co);

// Fitted drawing of a computed set; hidden lines count in the framing. Throws
// ZeroDivideError when the extent is 0 and a visible line is to be drawn.
void ImageDisp(Canvas& image1, const TLineSet& lines, QColor co, const ViewSettings& view);
// The pixel of the world origin in a camera view.
struct ViewOrigin {
    std::int64_t column, row;
};
// The scene's origins of the plan view (Image2OrgX/Y) and of the height view (Image3OrgX/Y).
ViewOrigin PlanViewOrigin(const Scene& scene);
ViewOrigin HeightViewOrigin(const Scene& scene);

// Fixed-scale drawing on the camera views; throws ZeroDivideError for scale 0 with lines.
// Without an origin, the designed one that the picture's size gives.
void ImageDisp2(Canvas& image2, const TLineSet& lines, QColor co, double scale);
void ImageDisp3(Canvas& image3, const TLineSet& lines, QColor co, double scale);
void ImageDisp2(Canvas& image2, const TLineSet& lines, QColor co, double scale, ViewOrigin origin);
void ImageDisp3(Canvas& image3, const TLineSet& lines, QColor co, double scale, ViewOrigin origin);
// ImageDisp2 and ImageDisp3 of one set in a single pass over its lines.
void ImageDisp23(Canvas& image2, Canvas& image3, const TLineSet& lines, QColor co, double scale,
                 ViewOrigin planOrigin, ViewOrigin heightOrigin);
// The camera views' failure for scale 0 when there are lines to draw.
void CheckCameraViewScale(const TLineSet& lines, double scale);

// Full redraw of both camera views.
void ImageBase23Disp(Canvas& image2, Canvas& image3, const Scene& scene, const ViewSettings& view);
// The same with the captured lines drawn before, for the scene's lines and scale as they are.
void ImageBase23Disp(Canvas& image2, Canvas& image3, const Scene& scene, const ViewSettings& view,
                     const class CameraViewLines& lines);
// The redraws of the pan and swing arrows: one view each.
void DrawPlanViewForPan(Canvas& image2, const Scene& scene, double pan);
void DrawHeightViewForSwing(Canvas& image3, const Scene& scene, double swing);

// The recompute: the computed set of the mode, then Image1 cleared and that set drawn. The
// other mode's set is emptied; a switch of mode recomputes. When the projection fails, Image1
// keeps its picture and the error propagates.
void Toushi(Scene& scene, const ViewSettings& view, Canvas& image1, const PictureOptions& options = {});

// Image1 cleared and the visible pieces of the hidden-line picture drawn, framed as the whole
// computed set of the mode (as the recompute leaves it, and by the angle of view when the
// section cuts it): switching hidden lines on does not move the picture.
void DrawVisiblePieces(Canvas& image1, const Scene& scene, const ViewSettings& view, const TLineSet& pieces,
                       const PictureOptions& options = {});
