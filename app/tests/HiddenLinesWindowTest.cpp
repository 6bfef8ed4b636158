// 隠線 in the window: the picture without what the views' panels hide, the insert of the same
// pieces, and the switch kept in the settings once it was used.
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include "WindowFixture.h"
#include "dxf/DxfWriter.h"
#include "hiddenlines/HiddenLines.h"
#include "projection/Drawing.h"
#include "workflows/InsertContent.h"

namespace {

class HiddenLinesWindowTest : public WindowTest {
protected:
    // A wall 6000 wide and 3000 high on y = 0, and behind it at y = 2000 a plan line that the
    // wall hides whole from the default camera.
    void BuildWallAndLineBehind(TForm3& form) {
        form.scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0},
                                 {{6000, 0, 0}, {6000, 0, 3000}, 0},
                                 {{6000, 0, 3000}, {0, 0, 3000}, 0},
                                 {{0, 0, 3000}, {0, 0, 0}, 0}};
        form.scene.PlanLines = {{{3000, 2000, 1000}, {5000, 2000, 1000}, 2}};
        form.ShowMessageBox = [](QMessageBox&) { return int(QMessageBox::Ok); };  // no CAD runs
    }
    std::string InsertFile(TForm3& form) const {
        form.Button2->click();
        return ReadFile(QString::fromStdString(form.DxfFileName)).toStdString();
    }
};

TEST_F(HiddenLinesWindowTest, TheWallHidesTheLineBehindItInThePictureAndTheInsert) {
    TForm3& form = Start();
    BuildWallAndLineBehind(form);
    form.Toushi();
    const QImage wireframe = form.Image1Bitmap.image();
    const std::string wireframeInsert = InsertFile(form);
    EXPECT_EQ(form.VisiblePieces(), nullptr);

    form.hiddenLinesBox->click();
    ASSERT_NE(form.VisiblePieces(), nullptr);
    EXPECT_EQ(form.VisiblePieces()->size(), 4u) << "the wall's edges; the line behind it is gone";

    Scene expected = form.scene;
    const ViewSettings view = form.CurrentView();
    Canvas picture(kImage1Width, kImage1Height);
    Toushi(expected, view, picture);
    ScenePanels panels;
    const TLineSet pieces = HiddenLinePieces(expected, view, panels);
    DrawVisiblePieces(picture, expected, view, pieces);
    EXPECT_EQ(form.Image1Bitmap.image(), picture.image());
    EXPECT_NE(form.Image1Bitmap.image(), wireframe);

    const std::optional<InsertContent> content = BuildInsertContent(expected, view, &pieces);
    ASSERT_TRUE(content);
    const std::string hiddenInsert = InsertFile(form);
    EXPECT_EQ(hiddenInsert, DxfOutputText(content->list));
    EXPECT_NE(hiddenInsert, wireframeInsert);

    form.hiddenLinesBox->click();
    EXPECT_EQ(form.Image1Bitmap.image(), wireframe) << "off again: the wireframe as it was";
}

TEST_F(HiddenLinesWindowTest, TheSwitchIsSavedOnceUsedAndComesBack) {
    Start();
    Close();
    EXPECT_FALSE(SavedSettings().contains("HiddenLines")) << "a user who never used it keeps the designed file";

    Start().hiddenLinesBox->click();
    Close();
    EXPECT_TRUE(SavedSettings().contains("[Picture]\r\nHiddenLines=1\r\n")) << SavedSettings().toStdString();
    EXPECT_TRUE(Start().hiddenLinesBox->isChecked());
    window->hiddenLinesBox->click();
    Close();
    EXPECT_TRUE(SavedSettings().contains("HiddenLines=0")) << "once written, the key follows the switch";
}

}  // namespace
