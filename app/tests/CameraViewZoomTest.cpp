// The camera views zoomed by the wheel, moved by the middle button and fitted by 全体.
#include <cmath>

#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

#include "CanvasView.h"
#include "PixelChecks.h"
#include "WindowFixture.h"
#include "projection/Drawing.h"

namespace {

// Sends wheel and middle-button events to the plan and height pictures and clicks the fit button,
// to check how the scale and the origins of the two views change. These actions leave the camera
// in its place, so its marker pixels have to be worked out anew after each of them. A shared check
// repeats that sum from the scene, compares both pictures with a full redraw and the scale box
// with the scale.
class CameraViewZoomTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        window->show();
    }
    TForm3& form() { return *window; }

    // The turn is in eighths of a degree, as Qt counts it: 120 is one notch of a common wheel.
    // sendEvent delivers at once, so the result can be checked on return and the event may live on
    // the stack.
    static void Wheel(QWidget* picture, int x, int y, int eighths) {
        const QPointF at(x, y);
        QWheelEvent event(at, picture->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picture, &event);
    }
    static void MiddleDrag(QWidget* picture, QPoint from, QPoint to) {
        Mouse(picture, QEvent::MouseButtonPress, from.x(), from.y(), Qt::MiddleButton);
        // The stop halfway splits the drag into two steps whose sum must be the whole way: from
        // (100, 100) to (110, 95) it stops at (105, 97), and the origin still moves by 10 and -5.
        Mouse(picture, QEvent::MouseMove, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2, Qt::MiddleButton);
        Mouse(picture, QEvent::MouseMove, to.x(), to.y(), Qt::MiddleButton);
        Mouse(picture, QEvent::MouseButtonRelease, to.x(), to.y(), Qt::MiddleButton);
    }

    // The markers are where the camera is, and both views are their full redraw.
    void ExpectMarkersOnTheCameraAndViewsDrawn() {
        const Scene& scene = form().scene;
        const auto pixels = [&](std::int32_t units) {
            // Cut toward zero on both sides of the origin: -25000 / 128 = -195.3 gives -195.
            // Rounding down would put such a marker one pixel off.
            return static_cast<std::int32_t>(std::trunc(units / scene.Image23Scale));
        };
        EXPECT_EQ(scene.Image2CamX, scene.Image2OrgX + pixels(scene.CameraX));
        EXPECT_EQ(scene.Image2CamY, scene.Image2OrgY - pixels(scene.CameraY));
        EXPECT_EQ(scene.Image3CamY, scene.Image3OrgY - pixels(scene.CameraZ));
        Canvas plan(kImage2Width, kImage2Height), height(kImage3Width, kImage3Height);
        ImageBase23Disp(plan, height, scene, form().CurrentView());
        EXPECT_EQ(form().Image2Bitmap.image(), plan.image());
        EXPECT_EQ(form().Image3Bitmap.image(), height.image());
        EXPECT_EQ(form().Edit1->text().toDouble(), scene.Image23Scale);
    }

    void LoadHouseAway() {
        const auto line = [](cadpt a, cadpt b, int men) { return Tacline{a, b, men}; };
        Scene& scene = form().scene;
        scene.RightLines = {line({60000, 0, 0}, {66000, 0, 0}, 0), line({60000, 0, 0}, {60000, 0, 7000}, 0)};
        scene.LeftLines = {line({60000, 0, 0}, {60000, 4000, 0}, 1)};
        scene.PlanLines = {line({60000, 0, 7000}, {66000, 4000, 7000}, 2)};
        form().ImageBase23Disp();
    }
};

TEST_F(CameraViewZoomTest, TheWheelZoomsAboutThePointerAndTheScaleBoxFollows) {
    // A copy, since the wheel changes the live scene that the reference below reads.
    const Scene before = form().scene;
    Wheel(form().Image2, 30, 125, 120);  // a notch toward the picture: nearer
    const Scene& scene = form().scene;
    EXPECT_EQ(scene.Image23Scale, 160);
    EXPECT_EQ(form().Edit1->text(), "160");
    // A notch nearer takes the scale from 200 to 160. The pointer stands at x = (30 - 150) * 200 =
    // -24000, which is -150 pixels at 160, so the origin goes to column 180; its row goes from 45
    // to 25 in the same way. Both divide evenly, so exact equality can be asked.
    EXPECT_EQ((30 - scene.Image2OrgX) * 160, (30 - before.Image2OrgX) * 200) << "the point under the pointer stays";
    EXPECT_EQ((scene.Image2OrgY - 125) * 160, (before.Image2OrgY - 125) * 200);
    ExpectMarkersOnTheCameraAndViewsDrawn();

    Wheel(form().Image3, 100, 60, -60);
    EXPECT_EQ(scene.Image23Scale, 160) << "half a notch waits for the other half";
    Wheel(form().Image3, 100, 60, -60);
    EXPECT_EQ(scene.Image23Scale, 200);
    ExpectMarkersOnTheCameraAndViewsDrawn();
    EXPECT_TRUE(reports.empty());
}

TEST_F(CameraViewZoomTest, TheMiddleButtonMovesTheViewsAndNotTheCamera) {
    MiddleDrag(form().Image3, {100, 100}, {110, 95});
    const Scene& scene = form().scene;
    // The two views share the origin's column, so a drag in the height view shifts the plan
    // sideways too. Their rows are separate: 138 becomes 133 and 45 stays.
    EXPECT_EQ(scene.Image2OrgX, 160);
    EXPECT_EQ(scene.Image3OrgX, 160);
    EXPECT_EQ(scene.Image3OrgY, 133);
    EXPECT_EQ(scene.Image2OrgY, 45);
    EXPECT_EQ(scene.CameraX, kDefaultCameraX);
    EXPECT_EQ(scene.CameraZ, kDefaultCameraZ);
    EXPECT_FALSE(scene.Image3Drag);
    ExpectMarkersOnTheCameraAndViewsDrawn();
}

// After a zoom and a move the drags read the pixels back with the new origin and scale.
TEST_F(CameraViewZoomTest, TheDragsKeepWorkingAfterAZoomAndAMove) {
    Wheel(form().Image2, 150, 45, 240);  // two notches about the origin: 128
    MiddleDrag(form().Image2, {100, 100}, {80, 110});
    const Scene& scene = form().scene;
    // The sums below use 128, 130 and 55 as plain numbers, so the test stops here if the zoom or
    // the move went wrong.
    ASSERT_EQ(scene.Image23Scale, 128);
    ASSERT_EQ(scene.Image2OrgX, 130);
    ASSERT_EQ(scene.Image2OrgY, 55);
    // The marker is now at column 130 - 195 = -65, left of the picture. The press is sent there
    // all the same, and the move into the picture takes the camera to (60 - 130) * 128 = -8960.
    Press(form().Image2, scene.Image2CamX, scene.Image2CamY);
    Move(form().Image2, 60, 150);
    Release(form().Image2, 60, 150);
    EXPECT_EQ(scene.CameraX, (60 - 130) * 128);
    EXPECT_EQ(scene.CameraY, (55 - 150) * 128);
    Press(form().Image3, scene.Image2CamX, scene.Image3CamY);
    Move(form().Image3, 60, 100);
    Release(form().Image3, 60, 100);
    EXPECT_EQ(scene.CameraZ, (scene.Image3OrgY - 100) * 128);
    ExpectMarkersOnTheCameraAndViewsDrawn();
}

TEST_F(CameraViewZoomTest, FitShowsEveryCapturedLineInBothViews) {
    LoadHouseAway();
    const Scene& scene = form().scene;
    // At the starting scale the far end of the house falls at column 66000 / 200 + 150 = 480; were
    // it inside already, the fit would prove nothing.
    ASSERT_GT(66000 / scene.Image23Scale + scene.Image2OrgX, kImage2Width) << "the house starts outside";
    form().fitCameraViewsButton->click();
    for (const TLineSet* set : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines})
        for (const Tacline& line : *set)
            for (const cadpt& p : {line.stpt, line.edpt}) {
                const double column = scene.Image2OrgX + std::trunc(p.x / scene.Image23Scale);
                const double planRow = scene.Image2OrgY - std::trunc(p.y / scene.Image23Scale);
                const double heightRow = scene.Image3OrgY - std::trunc(p.z / scene.Image23Scale);
                EXPECT_TRUE(column > 0 && column < kImage2Width - 1) << column;
                EXPECT_TRUE(planRow > 0 && planRow < kImage2Height - 1) << planRow;
                EXPECT_TRUE(heightRow > 0 && heightRow < kImage3Height - 1) << heightRow;
            }
    // The positions above are only computed, so yellow pixels are counted as well to show that the
    // lines were drawn.
    EXPECT_GT(CountPixels(form().Image2Bitmap.image(), form().Image2Bitmap.image().rect(), colors::yellow), 20);
    EXPECT_GT(CountPixels(form().Image3Bitmap.image(), form().Image3Bitmap.image().rect(), colors::yellow), 20);
    ExpectMarkersOnTheCameraAndViewsDrawn();
    EXPECT_TRUE(reports.empty());
}

// A refused scale in the box gives way to the scale that the wheel sets.
TEST_F(CameraViewZoomTest, TheWheelReplacesARefusedScale) {
    form().Edit1->setText("abc");
    ASSERT_FALSE(form().Edit1->toolTip().isEmpty());
    const QString refusedTip = form().Edit1->toolTip();
    // The refused text left the scale at 200, and a notch the other way divides it by 0.8: 200 /
    // 0.8 = 250. The tooltip has to change with it, as the old one belongs to the refusal.
    Wheel(form().Image2, 150, 45, -120);
    EXPECT_EQ(form().Edit1->text(), "250");
    EXPECT_NE(form().Edit1->toolTip(), refusedTip);
    ExpectMarkersOnTheCameraAndViewsDrawn();
}

}  // namespace
