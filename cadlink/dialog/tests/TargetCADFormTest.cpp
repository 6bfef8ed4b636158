/*
 * Drives the real dialog against a list file in a temporary folder and compares three results: the
 * bytes of the file, the list and fields on the screen, and what the caller gets back through the
 * ProgID string and the caption callback. Most tests follow one path: write the file, call
 * FormShow to read, sort and select, fill the fields, click a button, then look at the file again.
 * FormShow picks its selection from the fixture's progId, so a test that needs another selection,
 * or none, must set progId before the showing.
 */
#include "cadlink/dialog/TargetCADForm.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CaseName.h"
#include "Utf16TestBytes.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

const std::string kUtf8Bom = "\xEF\xBB\xBF";

class TargetCADFormTest : public ::testing::Test {
protected:
    void SetUp() override { MakeForm(folder.File(kTargetCadListFileName)); }

    // Called from SetUp and again by tests that need another path; the new form replaces the old
    // one. The error report goes into errors because the default is a message box, and nobody is
    // there to close it during a test run.
    void MakeForm(const std::string& listPath) {
        path = listPath;
        form = std::make_unique<TTargetCADForm>(QString::fromStdString(path), progId,
                                                [this](const QString& caption) { captions << caption; });
        form->SetErrorReport([this](QWidget*, const QString& message) { errors.push_back(message.toStdString()); });
    }

    // The file must be written before FormShow, which reads it. FormShow is called directly, so no
    // window appears.
    void ShowWith(const std::string& fileBytes) {
        WriteBytes(path, fileBytes);
        form->FormShow();
    }

    void Type(const QString& name, const QString& id) {
        form->Edit1->setText(name);
        form->Edit2->setText(id);
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (int row = 0; row < form->ListBox1->count(); ++row) {
            texts.push_back(form->ListBox1->item(row)->text().toStdString());
        }
        return texts;
    }

    // Asks for the selected items and not for the current row, since a list widget can have a
    // current row with nothing selected. -1 stands for no selection.
    int Selected() const {
        const auto selected = form->ListBox1->selectedItems();
        return selected.isEmpty() ? -1 : form->ListBox1->row(selected.front());
    }

    // Two empty fields give "|", which is how the tests below write cleared fields.
    std::string Fields() const { return form->Edit1->text().toStdString() + "|" + form->Edit2->text().toStdString(); }

    TempFolder folder;
    std::string path;
    // The form holds a reference to this string, so a change made here after MakeForm counts at
    // the next showing, and OK writes its result here.
    std::string progId = "BricscadApp.AcadApplication";
    QStringList captions;
    std::vector<std::string> errors;
    // Declared last so that it is destroyed first: the form refers to progId, and its callbacks
    // write into captions and errors.
    std::unique_ptr<TTargetCADForm> form;
};

// A missing file is not an error at the showing, so errors stays empty and the first addition
// creates the file.
TEST_F(TargetCADFormTest, AddingWithoutAFileCreatesItWithTheOneLine) {
    form->FormShow();
    Type("BricsCAD", "BricscadApp.AcadApplication");
    form->SpeedButton1->click();
    EXPECT_EQ(ReadBytes(path), "BricsCAD\tBricscadApp.AcadApplication\r\n");
    EXPECT_EQ(Selected(), 0);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(TargetCADFormTest, EnterInEitherFieldChangesTheSelectedEntry) {
    ShowWith("A\t1\r\nB\tBricscadApp.AcadApplication\r\n");
    // The default progId matches the second line, so the showing has already selected row 1 and
    // filled both fields; changing one field and pressing Enter therefore keeps the other half of
    // the entry.
    ASSERT_EQ(Selected(), 1);
    form->Edit1->setText("Bx");
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    EXPECT_EQ(ReadBytes(path), "A\t1\r\nBx\tBricscadApp.AcadApplication\r\n");
    form->Edit2->setText("Other.App");
    // Key_Enter is the key on the number pad and Key_Return the main one; both have to work.
    QTest::keyClick(form->Edit2, Qt::Key_Enter);
    EXPECT_THAT(Shown(), ElementsAre("A\t1", "Bx\tOther.App"));
    EXPECT_EQ(ReadBytes(path), "A\t1\r\nBx\tOther.App\r\n");
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(form->Edit2->text(), "Other.App");  // the Enter did not reach the field
}

TEST_F(TargetCADFormTest, EnterWithNothingSelectedChangesNothing) {
    const std::string bytes = "A\t1\nB\t2";  // any write would turn these breaks into CR LF
    ShowWith(bytes);
    // Neither "1" nor "2" starts with the default progId, so the showing leaves the list without a
    // selection.
    ASSERT_EQ(Selected(), -1);
    form->Edit1->setText("Z");
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    // An ordinary key still reaches the field and appends its letter, so "Zx" shows that Enter
    // alone is held back.
    QTest::keyClick(form->Edit1, Qt::Key_X);
    EXPECT_THAT(Shown(), ElementsAre("A\t1", "B\t2"));
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(form->Edit1->text(), "Zx");
}

// One deletion: the file before it, the row to select, and what list, selection and fields hold
// afterwards. fieldsAfter is written the way Fields() joins the two texts.
struct DeleteCase {
    const char* what;
    std::string file;
    int selected;  // -1: nothing selected
    std::vector<std::string> remaining;
    int selectedAfter;
    std::string fieldsAfter;
};
void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.what; }

// LF breaks, so that a write (always CR LF) shows in the file.
const std::string kThree = "A\t1\nB\t2\nC\t3\n";

class DeleteTest : public TargetCADFormTest, public ::testing::WithParamInterface<DeleteCase> {};

// The row that moves up into the gap is selected: deleting row 1 of A, B, C leaves C at row 1.
// After the last row is deleted the selection falls back to the new last one, and an emptied list
// selects nothing and clears the fields.
TEST_P(DeleteTest, RemovesTheSelectedEntryAndSelectsItsNeighbour) {
    const DeleteCase& c = GetParam();
    // Matches no entry, so the showing selects nothing and the case alone decides the row.
    progId = "none";
    ShowWith(c.file);
    if (c.selected >= 0) form->ListBox1->setCurrentRow(c.selected);
    // With nothing selected, Delete still clears typed text and still writes the list, which is
    // why the expected bytes below have CR LF in this case too.
    if (c.selected < 0) Type("typed", "typed");
    form->SpeedButton2->click();
    EXPECT_EQ(Shown(), c.remaining) << c.what;
    EXPECT_EQ(Selected(), c.selectedAfter) << c.what;
    EXPECT_EQ(Fields(), c.fieldsAfter) << c.what;
    std::string written;
    for (const std::string& line : c.remaining) written += line + "\r\n";
    EXPECT_EQ(ReadBytes(path), written) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteTest,
                         ::testing::Values(DeleteCase{"middle", kThree, 1, {"A\t1", "C\t3"}, 1, "C|3"},
                                           DeleteCase{"last", kThree, 2, {"A\t1", "B\t2"}, 1, "B|2"},
                                           DeleteCase{"only", "Only\t1\n", 0, {}, -1, "|"},
                                           DeleteCase{
                                               "nothing selected", kThree, -1, {"A\t1", "B\t2", "C\t3"}, -1, "|"}),
                         CaseName());

// Entries that differ only in case are both kept. The selection then goes to the first entry equal
// to the typed one when case is ignored, which need not be the one just added.
TEST_F(TargetCADFormTest, AddingACaseVariantSelectsTheFirstEqualEntry) {
    ShowWith("BricsCAD\tBricscadApp.AcadApplication\r\n");
    Type("bricscad", "bricscadapp.acadapplication");
    form->SpeedButton1->click();
    // Which of the two sorts first is the collation's, and so the machine's locale: Windows
    // puts the lower case first, a C locale the upper.
    const std::vector<std::string> shown = Shown();
    EXPECT_THAT(shown,
                UnorderedElementsAre("BricsCAD\tBricscadApp.AcadApplication", "bricscad\tbricscadapp.acadapplication"));
    ASSERT_EQ(Selected(), 0);
    // The expected fields are built from whichever row came first, so the test holds under either
    // sort order.
    std::string first = shown[0];
    std::replace(first.begin(), first.end(), '\t', '|');
    EXPECT_EQ(Fields(), first);
}

// The showing sorts the file's C, A, B into A, B, C and selects A through its ProgID "1". Changing
// A to Z leaves it at row 0, in the list and in the file, although Z sorts last; sorting it at
// once would move the entry under the user's hand.
TEST_F(TargetCADFormTest, ChangedEntryKeepsItsPlaceUntilTheNextShowing) {
    progId = "1";
    ShowWith("C\t3\r\nA\t1\r\nB\t2\r\n");
    ASSERT_EQ(Selected(), 0);
    Type("Z", "1");
    form->SpeedButton3->click();
    EXPECT_THAT(Shown(), ElementsAre("Z\t1", "B\t2", "C\t3"));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(ReadBytes(path), "Z\t1\r\nB\t2\r\nC\t3\r\n");

    Type("D", "4");
    form->SpeedButton1->click();  // an addition does not move the changed entry either
    EXPECT_THAT(Shown(), ElementsAre("Z\t1", "B\t2", "C\t3", "D\t4"));

    // Reads the file again and sorts it, so Z now moves to the end.
    form->FormShow();
    EXPECT_THAT(Shown(), ElementsAre("B\t2", "C\t3", "D\t4", "Z\t1"));
}

// The ProgID only has to begin with the target, and "first" is counted after sorting. Bricscad V24
// sorts before Zed and wins with its longer ProgID, although Zed matches exactly and stands first
// in the file.
TEST_F(TargetCADFormTest, ShowingSelectsTheFirstEntryWhoseProgIdStartsWithTheTarget) {
    ShowWith("Zed\tBricscadApp.AcadApplication\r\nBricscad V24\tBricscadApp.AcadApplication.24\r\n");
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Fields(), "Bricscad V24|BricscadApp.AcadApplication.24");
}

// Every text starts with the empty string, so without a special case an empty target would select
// the first entry.
TEST_F(TargetCADFormTest, AnEmptyProgIdSelectsNoEntry) {
    progId = "";
    ShowWith("First\tSomething.Else\r\n");
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Fields(), "|");
}

TEST_F(TargetCADFormTest, ShowingWithoutMatchOrFileKeepsWhatItHeld) {
    progId = "none";
    ShowWith("A\t1\r\nB\t2\r\n");
    Type("kept", "kept.id");
    // The second showing finds no match either and must not clear the typed text.
    form->FormShow();
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Fields(), "kept|kept.id");

    // With the file gone, the list keeps the entries of the last read instead of becoming empty.
    std::filesystem::remove(path);
    form->FormShow();
    EXPECT_THAT(Shown(), ElementsAre("A\t1", "B\t2"));
}

// The form is never shown and its list is empty: OK takes the fields as they are, without needing
// a selected entry, and accepts even two empty ones. It leaves the list file alone, so none exists
// at the end.
TEST_F(TargetCADFormTest, OkSetsTheCaptionAsTheStartDoesAndTheProgId) {
    for (const auto& [name, id] : {std::pair{"BricsCAD", "Other.Application"}, std::pair{"", ""}}) {
        Type(name, id);
        form->Button1->click();
        EXPECT_EQ(progId, id);
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    EXPECT_EQ(captions, QStringList({"ZEPRA 2024.09.25 [ BricsCAD ]", "ZEPRA 2024.09.25 [  ]"}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(TargetCADFormTest, AnEntryWithoutAProgIdIsRefusedWithAMessage) {
    const std::string bytes = "A\tBricscadApp.AcadApplication\r\n";
    ShowWith(bytes);
    ASSERT_EQ(Selected(), 0);
    // The last blank is U+3000, the full-width space of Japanese input, which counts as blank like
    // the ASCII one. Three blanks with an Add and a Change each give the six messages expected
    // below.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\u3000")}) {
        Type("New", blank);
        form->SpeedButton1->click();
        QTest::keyClick(form->Edit2, Qt::Key_Return);  // the change of the selected entry
    }
    EXPECT_EQ(errors, std::vector<std::string>(6,
                                               "ProgID が入力されていません。CAD の ProgID"
                                               "（例: BricscadApp.AcadApplication）を入力してください。"));
    EXPECT_THAT(Shown(), ElementsAre("A\tBricscadApp.AcadApplication"));
    EXPECT_EQ(ReadBytes(path), bytes);
}

// The path holds Japanese characters and a space, so both the list functions and the dialog must
// treat it as UTF-8 text.
TEST_F(TargetCADFormTest, AListMadeAtTheFirstStartInANewFolderIsShown) {
    const std::string newFolder = folder.File("設計 太郎/新しい フォルダー");
    std::filesystem::create_directories(Utf8Path(newFolder));
    MakeForm(newFolder + "/" + kTargetCadListFileName);
    ReadTargetCadListOrCreateIt(path, {"BricsCAD", "BricscadApp.AcadApplication"});
    form->FormShow();
    EXPECT_THAT(Shown(), ElementsAre("BricsCAD\tBricscadApp.AcadApplication"));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Fields(), "BricsCAD|BricscadApp.AcadApplication");
    Type("Test CAD", "Zepra.Test");
    form->SpeedButton1->click();  // written as the start wrote it: no mark, CR LF
    EXPECT_EQ(ReadBytes(path), "BricsCAD\tBricscadApp.AcadApplication\r\nTest CAD\tZepra.Test\r\n");
    EXPECT_THAT(errors, IsEmpty());
}

// Typed text must not reach the caller through Cancel.
TEST_F(TargetCADFormTest, CancelChangesNeitherCaptionNorProgId) {
    Type("BricsCAD", "Other.Application");
    form->Button2->click();
    EXPECT_EQ(progId, "BricscadApp.AcadApplication");
    EXPECT_THAT(captions, IsEmpty());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(TargetCADFormTest, ControlCharactersInTheFieldsAreRefusedWithAMessage) {
    const std::string bytes = "A\tBricscadApp.AcadApplication\r\n";
    ShowWith(bytes);
    ASSERT_EQ(Selected(), 0);
    // A line break or a tab would be read back from the file as another line or another column.
    // The Escape case shows that other control characters are refused as well.
    const struct {
        const char* name;
        const char* id;
    } pasted[] = {{"A", "Pasted.Application\r\n[Form]"},
                  {"Two\nlines", "X.App"},
                  {"Tab\there", "X.App"},
                  {"A", "Escape\x1B.App"}};
    // Add, Change and OK must each refuse the text, so the four pairs give twelve messages. A
    // selected entry is needed beforehand, or Enter would have nothing to change.
    for (const auto& c : pasted) {
        Type(c.name, c.id);
        form->SpeedButton1->click();
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        form->Button1->click();
    }
    EXPECT_EQ(errors, std::vector<std::string>(3 * std::size(pasted),
                                               "名称と ProgID には改行やタブなどの制御文字を使えません。"));
    EXPECT_THAT(Shown(), ElementsAre("A\tBricscadApp.AcadApplication"));
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(progId, "BricscadApp.AcadApplication");
    EXPECT_THAT(captions, IsEmpty());
    EXPECT_NE(form->result(), QDialog::Accepted);
}

// mark is what the written file must begin with. In the unmarked case it is the start of the text
// itself, so a byte order mark in front of it would fail the comparison.
struct EncodingCase {
    const char* what;
    std::string bytes;
    std::string mark;
};
void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.what; }

class EncodingKeptTest : public TargetCADFormTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(EncodingKeptTest, EditsAreWrittenInTheFormOfTheLastRead) {
    const EncodingCase& c = GetParam();
    ShowWith(c.bytes);
    const TextFileEncoding read = DecodeTargetCadList(c.bytes).encoding;
    std::filesystem::remove(path);  // the form comes from the read, not from the file on disk
    Type("新規", "New.Application");
    form->SpeedButton1->click();
    const std::string written = ReadBytes(path);
    EXPECT_EQ(written.substr(0, c.mark.size()), c.mark) << c.what;
    EXPECT_EQ(DecodeTargetCadList(written).encoding, read) << c.what;
    EXPECT_THAT(DecodeTargetCadList(written).lines, ElementsAre("New\tOld.Application", "新規\tNew.Application"))
        << c.what;
}

// The last argument of Utf16Bytes selects big-endian order. It adds no byte order mark, so each
// case puts its own in front.
INSTANTIATE_TEST_SUITE_P(
    Marks, EncodingKeptTest,
    ::testing::Values(
        EncodingCase{"utf-8", kUtf8Bom + "New\tOld.Application\r\n", kUtf8Bom},
        EncodingCase{"utf-16 le", "\xFF\xFE" + Utf16Bytes(u"New\tOld.Application\r\n", false), "\xFF\xFE"},
        EncodingCase{"utf-16 be", "\xFE\xFF" + Utf16Bytes(u"New\tOld.Application\r\n", true), "\xFE\xFF"}),
    CaseName());
#ifndef _WIN32
// Whether the ANSI code page of a Windows holds the Japanese entry (so that the file stays
// unmarked) is the machine's; elsewhere the unmarked form is UTF-8 and always holds it.
INSTANTIATE_TEST_SUITE_P(Unmarked, EncodingKeptTest,
                         ::testing::Values(EncodingCase{"unmarked", "New\tOld.Application\r\n", "New"}), CaseName());
#endif

// The folder "missing" is never created, so the write must fail. The new entry stays in the list,
// and the user is told once, with the path.
TEST_F(TargetCADFormTest, FailedWriteIsReportedAndTheListKeepsTheChange) {
    MakeForm(folder.File("missing/" + std::string(kTargetCadListFileName)));
    Type("BricsCAD", "BricscadApp.AcadApplication");
    form->SpeedButton1->click();
    EXPECT_THAT(Shown(), ElementsAre("BricsCAD\tBricscadApp.AcadApplication"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), HasSubstr(path + " を作成できません。"));
}

// The one test that goes through show() and so through showEvent; the others call FormShow
// themselves.
TEST_F(TargetCADFormTest, ShowingCentresTheDialogAndReadsTheList) {
    WriteBytes(path, "A\t1\r\n");
    form->show();
    const QPoint offset = form->frameGeometry().center() - form->screen()->geometry().center();
    form->hide();
    // Centres are whole pixels, so rounding may shift the result by one in each direction;
    // manhattanLength adds the two.
    EXPECT_LE(offset.manhattanLength(), 2);
    EXPECT_THAT(Shown(), ElementsAre("A\t1"));
}

}  // namespace
