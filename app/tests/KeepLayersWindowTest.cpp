// 画層を保つ in the window: Image1 in the lines' colours, the insert on their layers, and the
// switch kept in the settings once it was used.
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include "PixelChecks.h"
#include "WindowFixture.h"
#include "dxf/DxfReader.h"
#include "projection/Drawing.h"

namespace {

class KeepLayersWindowTest : public WindowTest {
protected:
    // A red line of its own on layer WALL, and a BYLAYER line on it (blue).
    void BuildTwoLines(TForm3& form) {
        form.scene.Layers.push_back({"WALL", 5});
        form.scene.RightLines = {{{0, 0, 0}, {6000, 0, 0}, 0, 1, 1}, {{0, 0, 3000}, {6000, 0, 3000}, 0, 1, 256}};
        form.ShowMessageBox = [](QMessageBox&) { return int(QMessageBox::Ok); };  // no CAD runs
    }
};

TEST_F(KeepLayersWindowTest, TheSwitchColoursThePictureAndPutsTheInsertsLinesOnTheirLayers) {
    TForm3& form = Start();
    BuildTwoLines(form);
    form.CheckBox1->click();
    form.CheckBox1->click();
    const QImage wireframe = form.Image1Bitmap.image();
    EXPECT_EQ(CountPixels(wireframe, wireframe.rect(), QColor(255, 0, 0)), 0);

    form.keepLayersBox->click();
    EXPECT_GT(CountPixels(form.Image1Bitmap.image(), form.Image1Bitmap.image().rect(), QColor(255, 0, 0)), 0);
    EXPECT_GT(CountPixels(form.Image1Bitmap.image(), form.Image1Bitmap.image().rect(), QColor(0, 0, 255)), 0);
    form.Button2->click();
    DxfRecordArrays arrays;
    DxfRead(arrays, form.DxfFileName);
    ASSERT_EQ(arrays.DxfLines.size(), 2u);
    for (const TAcadLineBlk& line : arrays.DxfLines) EXPECT_EQ(arrays.Name(line.layer), "WALL");
    EXPECT_EQ(arrays.DxfLines[0].color, 1);
    EXPECT_TRUE(arrays.DxfLines[1].byLayer);

    form.keepLayersBox->click();
    EXPECT_EQ(form.Image1Bitmap.image(), wireframe) << "off again: the wireframe as it was";
}

TEST_F(KeepLayersWindowTest, TheSwitchIsSavedOnceUsedAndComesBack) {
    Start();
    Close();
    EXPECT_FALSE(SavedSettings().contains("KeepLayers")) << "a user who never used it keeps the designed file";

    Start().keepLayersBox->click();
    Close();
    EXPECT_TRUE(SavedSettings().contains("KeepLayers=1\r\n")) << SavedSettings().toStdString();
    EXPECT_TRUE(Start().keepLayersBox->isChecked());
    EXPECT_TRUE(window->pictureOptions.keepLayers);
    window->keepLayersBox->click();
    Close();
    EXPECT_TRUE(SavedSettings().contains("KeepLayers=0")) << "once written, the key follows the switch";
}

}  // namespace
