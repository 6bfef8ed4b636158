/*
 * Starts the main window on settings and CAD list files prepared beforehand, then checks what it
 * shows, what it reports and what it writes back when closed. The usual order is WriteSettings or
 * WriteFile, Start, checks on the form, Close, and only then SavedSettings, because the file is
 * compared as the close leaves it. Files() gives the paths in use, and the error texts gather in
 * reports, so an empty list means a silent run. Where a test needs other paths, it alters a copy
 * of Files() and constructs TForm3 itself.
 */
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>

#include "AppTitle.h"
#include "projection/Drawing.h"
#include "cadlink/MessageFilter.h"
#include "PixelChecks.h"
#include "Stacking.h"
#include "UpDownControl.h"
#include "WindowFixture.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// The full geometry of the primary screen, not the part left free by task bars; the expected
// centred places are worked out from it.
QSize ScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

using StartupTest = WindowTest;

TEST_F(StartupTest, WithoutSettingsTheWindowOpensCentredWithDefaultsAndSavesAllFiveKeys) {
    TForm3& form = Start();
    const QSize frame = form.frameGeometry().size();  // the outer frame is what is centred
    // Whole-number division, so an odd pixel is dropped: a frame 541 wide on a screen of 800 would
    // stand at 129.
    const QPoint centred((ScreenSize().width() - frame.width()) / 2, (ScreenSize().height() - frame.height()) / 2);
    EXPECT_EQ(form.pos(), centred);
    EXPECT_EQ(form.Edit1->text(), "200");
    EXPECT_EQ(form.scene.Image23Scale, 200);
    EXPECT_FALSE(form.CheckBox4->isChecked());
    EXPECT_FALSE(form.SpeedButton4->isEnabled());
    // The perspective limit; with the parallel mode stored the minimum is -90 instead.
    EXPECT_EQ(form.UpDown2->Min(), -30);
    EXPECT_EQ(form.TargetProgID, "BricscadApp.AcadApplication");
    EXPECT_EQ(form.windowTitle(), "ZEPRA 2024.09.25 [ BricsCAD ]");  // from the list made for the folder
    EXPECT_TRUE(IsTopmost(form));
    EXPECT_EQ(form.size(), QSize(540, form.menus.bar->height() + 417 + 20))
        << "the menu bar, the designed window and the status line under it";
    EXPECT_EQ(form.scene.CameraX, -25000);
    // The height marker stands at 138 less the camera's height over the scale: 138 - 1600 / 200 =
    // 130.
    EXPECT_EQ(form.scene.Image3CamY, 130);
    EXPECT_EQ(form.sectionDistanceBox->text(), "1");
    EXPECT_EQ(form.angleOfViewBox->text(), "60");

    Close();
    EXPECT_TRUE(reports.empty());
    // Compared as a whole, so order, line ends and absent sections count too: with the picture
    // options untouched there is no [Picture] section.
    EXPECT_EQ(SavedSettings(), QStringLiteral("[Form]\r\nLeft=%1\r\nTop=%2\r\n[Image23]\r\nScale=200\r\n[CheckBox]\r\n"
                                              "Toei=0\r\n[TargetCAD]\r\nprogID=BricscadApp.AcadApplication\r\n")
                                   .arg(centred.x())
                                   .arg(centred.y())
                                   .toUtf8());
}

TEST_F(StartupTest, StoredScaleIsShownWholeAndSavedAsTheBoxLeftIt) {
    // A scale that rounds to 1 or more is kept, one that rounds to 0 is not: "0.6" becomes 1,
    // while "0.5" falls back to 200. "200.4" shows as 200 yet keeps its fraction in the file,
    // unlike "150.7", which is saved as the 151 shown.
    const struct {
        const char* stored;
        const char* shown;
        const char* saved;
    } cases[] = {
        {"150.7", "151", "151"},
        {"200.4", "200", "200.4"},
        {"0.6", "1", "1"},
        {"0", "200", "200"},
        {"-5", "200", "200"},
        {"abc", "200", "200"},
        {"1e400", "200", "200"},
        // Shown as "0", or a number the box cannot take: as good as no scale.
        {"0.3", "200", "200"},
        {"0.5", "200", "200"},
        {"3000000000", "200", "200"},
        {"1e300", "200", "200"},
    };
    for (const auto& c : cases) {
        WriteSettings(QByteArray("[Image23]\r\nScale=") + c.stored + "\r\n");
        const TForm3& form = Start();
        EXPECT_EQ(form.Edit1->text(), c.shown) << c.stored;
        EXPECT_TRUE(IsTopmost(form)) << c.stored << ": the start went to its end";
        Close();
        // The line end belongs to the search: without it "Scale=200" would also be found in
        // "Scale=200.4".
        EXPECT_TRUE(SavedSettings().contains(QByteArray("Scale=") + c.saved + "\r\n")) << c.stored;
    }
    EXPECT_TRUE(reports.empty());
}

// A stored option comes back in its box and the picture; one that is refused gives the
// default. What the user typed last is saved, and the user's own sections stay.
TEST_F(StartupTest, ThePictureOptionsAreStoredAndReadBack) {
    // A distance has to be above 0, and an angle is refused at both 0 and 180. "nan" and "1e400"
    // stand for texts that look numeric but give no usable value; they too end in the default 1.
    const struct {
        const char* key;
        const char* stored;
        const char* shown;
        double value;
    } cases[] = {
        {"SectionDistance", "2500", "2500", 2500},
        {"SectionDistance", "0.25", "0.25", 0.25},
        {"SectionDistance", "0", "1", 1},
        {"SectionDistance", "-3", "1", 1},
        {"SectionDistance", "abc", "1", 1},
        {"SectionDistance", "1e400", "1", 1},
        {"SectionDistance", "nan", "1", 1},
        {"AngleOfView", "90", "90", 90},
        {"AngleOfView", "12.5", "12.5", 12.5},
        {"AngleOfView", "180", "60", 60},
        {"AngleOfView", "0", "60", 60},
        {"AngleOfView", "x", "60", 60},
    };
    for (const auto& c : cases) {
        const bool distance = QByteArray(c.key) == "SectionDistance";
        WriteSettings(QByteArray("[Mine]\r\nKeep=yes\r\n[Picture]\r\n") + c.key + "=" + c.stored + "\r\n");
        const TForm3& form = Start();
        EXPECT_EQ((distance ? form.sectionDistanceBox : form.angleOfViewBox)->text(), c.shown) << c.stored;
        // An exact comparison of doubles is fine here, since 0.25 and 12.5 have exact binary
        // forms.
        EXPECT_EQ(distance ? form.pictureOptions.sectionDistance : form.pictureOptions.angleOfView, c.value)
            << c.stored;
        Close();
    }
    // Back to a file without [Picture], so what is found there after the close was put there by
    // this run.
    WriteSettings("[Mine]\r\nKeep=yes\r\n");
    TForm3& form = Start();
    form.sectionDistanceBox->setText("750.5");
    form.angleOfViewBox->setText("45");
    Close();
    const QByteArray saved = SavedSettings();
    EXPECT_TRUE(saved.startsWith("[Mine]\r\nKeep=yes\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("[Picture]\r\nSectionDistance=750.5\r\nAngleOfView=45\r\n")) << saved.toStdString();
    // Copied by value from a new window, so the numbers have made the whole trip through the file.
    const PictureOptions read = Start().pictureOptions;
    EXPECT_EQ(read.sectionDistance, 750.5);
    EXPECT_EQ(read.angleOfView, 45);
    EXPECT_TRUE(reports.empty());
}

TEST_F(StartupTest, AStoredScaleChangesTheCameraMarkers) {
    // Section and key are in lower case on purpose: they must be found whatever their case.
    WriteSettings("[image23]\r\nscale=100\r\n");
    const Scene& scene = Start().scene;
    // The plan marker stands at 150 plus CameraX over the scale: -25000 / 100 = -250 gives -100,
    // outside the picture, where the default scale of 200 gives 25.
    EXPECT_EQ(scene.Image2CamX, 150 - 250);
    EXPECT_EQ(scene.Image3CamY, 138 - 16);
}

TEST_F(StartupTest, AWindowPastTheScreenEdgeOrWithItsTitleBarOffTheScreenIsCentredAgain) {
    // Only Left is out of range, so only the horizontal place is replaced and Top=20 stays.
    WriteSettings("[Form]\r\nLeft=5000\r\nTop=20\r\n");
    const int frameWidth = Start().frameGeometry().width();
    EXPECT_EQ(window->pos(), QPoint((ScreenSize().width() - frameWidth) / 2, 20));
    Close();
    // A title bar above the screen could not be dragged back. Here both coordinates are replaced,
    // even though Left=16 alone would do.
    WriteSettings("[Form]\r\nLeft=16\r\nTop=-300\r\n");
    const QSize frame = Start().frameGeometry().size();
    EXPECT_EQ(window->pos(),
              QPoint((ScreenSize().width() - frame.width()) / 2, (ScreenSize().height() - frame.height()) / 2));
    Close();
    // Hexadecimal is read as well: 0x10 is 16.
    WriteSettings("[Form]\r\nLeft=0x10\r\nTop=20\r\n");
    EXPECT_EQ(Start().pos(), QPoint(16, 20));
}

TEST_F(StartupTest, AStoredPlaceAtTheEndsOfTheIntegersOpensCentredAndIsSavedSo) {
    // The ends of a 32-bit int, in decimal and in hexadecimal. Adding the frame's width to
    // 2147483647 no longer fits an int, so a check of the edges must not compute it that way.
    const char* const stored[] = {"Left=2147483647\r\nTop=-2147483648", "Left=-2147483648\r\nTop=2147483647",
                                  "Left=0x7FFFFFFF\r\nTop=0x80000000"};
    for (const char* place : stored) {
        WriteSettings(QByteArray("[Form]\r\n") + place + "\r\n");
        const QSize frame = Start().frameGeometry().size();
        const QPoint centred((ScreenSize().width() - frame.width()) / 2, (ScreenSize().height() - frame.height()) / 2);
        EXPECT_EQ(window->pos(), centred) << place;
        Close();
        // The corrected place is saved, not the stored one, so the next start has a usable one.
        EXPECT_TRUE(SavedSettings().startsWith(
            QStringLiteral("[Form]\r\nLeft=%1\r\nTop=%2\r\n").arg(centred.x()).arg(centred.y()).toUtf8()))
            << place;
    }
}

TEST_F(StartupTest, StoredParallelModeStartsWithTheIsometricButtonAndSwingMinus15) {
    WriteSettings("[CheckBox]\r\nToei=1\r\n");
    TForm3& form = Start();
    EXPECT_TRUE(form.CheckBox4->isChecked());
    EXPECT_TRUE(form.SpeedButton4->isEnabled());
    EXPECT_EQ(form.Edit5->text(), "-15");
    // Parallel mode widens the swing to -90..90, from a minimum of -30 without it.
    EXPECT_EQ(form.UpDown2->Min(), -90);
    EXPECT_EQ(form.UpDown2->Max(), 90);
    Close();
    EXPECT_TRUE(SavedSettings().contains("Toei=1\r\n"));
}

TEST_F(StartupTest, CaptionNamesTheFirstListLineWithTheProgIdAfterATab) {
    WriteSettings("[TargetCAD]\r\nprogID=BricscadApp.AcadApplication\r\n");
    // The second line matches although its ProgID goes on with ".21": the stored ProgID after a
    // tab is enough, and the rest of the line is not compared. The third line fits exactly but
    // comes later, so "BricsCAD V21" wins.
    WriteFile(Files().targetCadListPath,
              "Other\tOther.Application\r\n"
              "BricsCAD V21\tBricscadApp.AcadApplication.21\r\n"
              "BricsCAD\tBricscadApp.AcadApplication\r\n");
    EXPECT_EQ(Start().windowTitle(), "ZEPRA 2024.09.25 [ BricsCAD V21 ]");
}

TEST_F(StartupTest, ANewFolderGetsAListNamingTheDefaultCadAndTheCaptionStaysAcrossRestarts) {
    const QString folder = TempFile("設計 太郎/新しい フォルダー");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Set before Start, because Files() derives the settings and list paths from the program's
    // folder.
    programPath = folder + QStringLiteral("/zepra");
    // The first start creates the list and the second finds it; equal contents both times show
    // that nothing is appended.
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(Start().windowTitle(), "ZEPRA 2024.09.25 [ BricsCAD ]") << "start " << start;
        Close();
        EXPECT_EQ(ReadFile(Files().targetCadListPath), "BricsCAD\tBricscadApp.AcadApplication\r\n");
    }
    // The complete listing, so a leftover temporary file would fail the test.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"TargetCAD_APIVersion.txt", "zepra.ini"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(StartupTest, AListThatExistsIsLeftAloneEvenEmpty) {
    // An empty file still exists, so it is not filled with the default line, and with no line to
    // match the caption stays the designed one.
    WriteFile(Files().targetCadListPath, "");
    EXPECT_EQ(Start().windowTitle(), kDesignedCaption);
    Close();
    EXPECT_EQ(ReadFile(Files().targetCadListPath), "");
}

TEST_F(StartupTest, AFolderThatCannotTakeTheListStillNamesTheDefaultCadWithoutAMessage) {
    TForm3Files files = Files();
    // The parent folder does not exist, so the list cannot be created. The caption must then come
    // from the default itself, and the folder must not be made on the way.
    files.targetCadListPath = TempFile("missing/TargetCAD_APIVersion.txt");
    window = std::make_unique<TForm3>(files);
    EXPECT_EQ(window->windowTitle(), "ZEPRA 2024.09.25 [ BricsCAD ]");
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(QDir(TempFile("missing")).exists());
}

TEST_F(StartupTest, StoredProgIdIsUsedAndSavedUnchanged) {
    // A ProgID that the list does not know is still the user's choice: it only costs the name in
    // the caption.
    WriteSettings("[TargetCAD]\r\nprogID=GCAD.Application\r\n");
    WriteFile(Files().targetCadListPath, "BricsCAD\tBricscadApp.AcadApplication\r\n");
    TForm3& form = Start();
    EXPECT_EQ(form.TargetProgID, "GCAD.Application");
    EXPECT_EQ(form.windowTitle(), kDesignedCaption);  // no line names it
    Close();
    EXPECT_TRUE(SavedSettings().contains("progID=GCAD.Application\r\n"));
}

TEST_F(StartupTest, AnErrorDuringStartIsReportedAndTheStartStillGoesToItsEnd) {
    // A folder where the list of target CADs should be: it cannot be read.
    ASSERT_TRUE(QDir(TempFile("")).mkdir(QStringLiteral("TargetCAD_APIVersion.txt")));
    TForm3& form = Start();
    // Exactly one report, and the checks below look at later results of the start, which an early
    // return after the error would leave undone.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains("TargetCAD_APIVersion.txt")) << reports[0].toStdString();
    EXPECT_EQ(form.windowTitle(), kDesignedCaption);
    EXPECT_TRUE(IsTopmost(form));
#ifndef _WIN32
    EXPECT_NE(ThreadMessageFilter(), nullptr);
#endif
    EXPECT_EQ(form.Image2Bitmap.image().pixelColor(25, 100), colors::blue);  // camera views drawn
    EXPECT_EQ(form.Image3Bitmap.image().pixelColor(180, 130), colors::blue);
    Close();
#ifndef _WIN32
    // The filter belongs to the window's lifetime: left in place after the close, it would outlive
    // the form it was set up for.
    EXPECT_EQ(ThreadMessageFilter(), nullptr);
#endif
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenAreReportedAndTheWindowStillCloses) {
    // "folder" is a plain file here, so no path below it can be opened or created.
    WriteFile(TempFile("folder"), "");
    const QString unwritable = TempFile("folder/zepra.ini");
    TForm3Files files = Files();
    files.settingsPath = unwritable;
    window = std::make_unique<TForm3>(files);
    Close();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], unwritable + " に書き込めません");
}

TEST_F(StartupTest, ClosingReportsSettingsThatCannotBeWrittenOverTheWindowAndThenCloses) {
    ASSERT_TRUE(QDir(TempFile("")).mkdir(QStringLiteral("zepra.ini")));  // a folder in its place
    TForm3& form = Start();
    form.show();
    std::vector<bool> shownAtReport;
    // Takes the place of the fixture's sink but still fills reports, so the counts below hold. It
    // also notes whether the window was visible at that moment, which shows that the report comes
    // before the window hides.
    SetErrorReportSink([&](const QString& text) {
        reports.push_back(text);
        shownAtReport.push_back(form.isVisible());
    });

    // True means that the close was accepted in spite of the failed write.
    EXPECT_TRUE(form.close());

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], Files().settingsPath + " に書き込めません");
    EXPECT_EQ(shownAtReport, std::vector<bool>{true});
    EXPECT_FALSE(form.isVisible());
    // The window is already closed; ending it now must not try the settings again and report a
    // second time.
    Close();
    EXPECT_EQ(reports.size(), 1u) << "reported once, at the close";
}

#ifndef _WIN32
// Opening a pipe for reading waits for a writer: the start must not.
TEST_F(StartupTest, PipesAsSettingsAndListFilesNeitherBlockTheStartNorAreReplaced) {
    ASSERT_EQ(::mkfifo(Files().settingsPath.toStdString().c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(Files().targetCadListPath.toStdString().c_str(), 0600), 0);
    // A start that waited on either pipe would hang here, not fail an expectation.
    const TForm3& form = Start();
    EXPECT_EQ(form.Edit1->text(), "200");  // the settings' defaults
    // The one report is about the list; settings that cannot be read just give the defaults. The
    // failed write of the settings is added at the close.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains("TargetCAD_APIVersion.txt")) << reports[0].toStdString();
    Close();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], Files().settingsPath + " に書き込めません");
    // Still there and still no regular file: the save has not put a new file in the pipe's place.
    EXPECT_TRUE(QFileInfo(Files().settingsPath).exists() && !QFileInfo(Files().settingsPath).isFile());
}
#endif

TEST_F(StartupTest, CameraViewsShowCrossesSymbolAndLabelsAndImage1IsBlack) {
    const TForm3& form = Start();
    const QImage& plan = form.Image2Bitmap.image();
    const QImage& height = form.Image3Bitmap.image();
    // Column 25 is 150 - 25000 / 200, the camera's X at the default scale. Row 100 is simply a
    // place along the vertical line of the cross.
    EXPECT_EQ(plan.pixelColor(25, 100), colors::blue);   // camera cross, column of the marker
    EXPECT_EQ(plan.pixelColor(180, 45), colors::green);  // origin cross, row 45
    EXPECT_EQ(height.pixelColor(180, 130), colors::blue);
    EXPECT_EQ(height.pixelColor(180, 138), colors::green);
    // The region covers columns 20 to 30, five to either side of the camera's column 25.
    EXPECT_GT(CountPixels(plan, QRect(20, 160, 11, 11), colors::aqua), 10);  // camera symbol
    // A lower bound, not a number of pixels, since the glyphs depend on the font; the plan has two
    // lines of text and so a higher one than the height view.
    EXPECT_GT(CountLabelPixels(plan, QRect(15, 10, 100, 30)), 30);           // "X = -25000", "Y = -25000"
    EXPECT_GT(CountLabelPixels(height, QRect(15, 10, 100, 15)), 15);         // "Z = 1600"
    // No lines have been loaded yet, so a single coloured pixel would be a fault.
    EXPECT_EQ(CountNonBlack(form.Image1Bitmap.image()), 0);
}

}  // namespace
