// The insert of a picture that the section cuts, from the window and from zepra-cad insert on
// the same scene with the same options: one file, framed as Image1 is.
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "WindowFixture.h"
#include "dxf/DxfWriter.h"
#include "testsupport/ProgramRun.h"
#include "workflows/InsertContent.h"
#include "document/SceneFile.h"

namespace {

// No CAD answers to it: both write the file and send nothing.
constexpr char kNoCad[] = "ZepraTest.NoCadRunning";

// A room of 6000 × 4000 × 2700: its four walls and its floor, and behind the far wall a line
// that the wall hides.
void BuildRoom(Scene& scene) {
    const auto rectangle = [](auto corner, std::int32_t men) {
        TLineSet lines;
        for (int i = 0; i < 4; ++i) lines.push_back({corner(i), corner((i + 1) % 4), men});
        return lines;
    };
    for (const double y : {0.0, 4000.0}) {
        const TLineSet wall = rectangle(
            [y](int i) { return cadpt{i == 1 || i == 2 ? 6000.0 : 0.0, y, i >= 2 ? 2700.0 : 0.0}; }, 0);
        scene.RightLines.insert(scene.RightLines.end(), wall.begin(), wall.end());
    }
    for (const double x : {0.0, 6000.0}) {
        const TLineSet wall = rectangle(
            [x](int i) { return cadpt{x, i == 1 || i == 2 ? 4000.0 : 0.0, i >= 2 ? 2700.0 : 0.0}; }, 1);
        scene.LeftLines.insert(scene.LeftLines.end(), wall.begin(), wall.end());
    }
    scene.PlanLines = rectangle([](int i) { return cadpt{i == 1 || i == 2 ? 6000.0 : 0.0, i >= 2 ? 4000.0 : 0.0, 0}; }, 2);
    scene.PlanLines.push_back({{1000, 6000, 1000}, {5000, 6000, 1000}, 2});
    scene.CameraX = 3000;
    scene.CameraY = 1000;
    scene.CameraZ = 1500;
}

class SectionInsertTest : public WindowTest {
protected:
    std::string TempPath(const std::string& name) const { return temp.File(name); }

    // zepra-cad insert on the scene file; the file it wrote.
    QByteArray ZepraCadInsert(const std::vector<std::string>& options) const {
        std::vector<std::string> args = {kNoCad, "insert", "--scene", TempPath("room.scene")};
        args.insert(args.end(), options.begin(), options.end());
        const std::string out = TempPath("zepra-cad.out");
        EXPECT_EQ(RunProgram(ZEPRA_CAD_PROGRAM, args, {{}, out, TempPath("zepra-cad.err")}), 3)
            << ReadFile(QString::fromStdString(TempPath("zepra-cad.err"))).toStdString();
        const QString said = QString::fromUtf8(ReadFile(QString::fromStdString(out)));
        const QString written = QStringLiteral("挿入ファイルを書きました: ");
        const qsizetype at = said.indexOf(written);
        if (at < 0) {
            ADD_FAILURE() << said.toStdString();
            return {};
        }
        // A Windows console line ends in CR LF.
        return ReadFile(said.mid(at + written.size()).section(QLatin1Char('\n'), 0, 0).trimmed());
    }
};

TEST_F(SectionInsertTest, TheWindowAndZepraCadInsertTheSameFramedPicture) {
    TForm3& form = Start();
    form.ShowMessageBox = [](QMessageBox&) { return int(QMessageBox::Ok); };
    form.TargetProgID = kNoCad;
    BuildRoom(form.scene);
    form.Edit4->setText("90");  // along the room, toward the far wall
    form.sectionDistanceBox->setText("500");
    form.angleOfViewBox->setText("75");
    WriteSceneFile(TempPath("room.scene"), {form.scene, form.CurrentView()});

    form.Button2->click();
    const QByteArray wireframe = ReadFile(QString::fromStdString(form.DxfFileName));
    EXPECT_EQ(wireframe, ZepraCadInsert({"--section", "500", "--angle", "75"}));
    // The options reached the insert: without them the picture is fitted to the cut lines.
    Scene fitted = form.scene;
    RecomputeProjections(fitted, form.CurrentView());
    EXPECT_NE(wireframe.toStdString(), DxfOutputText(BuildInsertContent(fitted, form.CurrentView())->list));

    form.hiddenLinesBox->click();
    form.Button2->click();
    const QByteArray hidden = ReadFile(QString::fromStdString(form.DxfFileName));
    EXPECT_EQ(hidden, ZepraCadInsert({"--section", "500", "--angle", "75", "--hidden"}));
    EXPECT_LT(hidden.count("\nLINE\r\n"), wireframe.count("\nLINE\r\n")) << "the line behind the far wall is hidden";
    EXPECT_TRUE(reports.empty());
}

}  // namespace
