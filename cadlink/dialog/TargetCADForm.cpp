#include "cadlink/dialog/TargetCADForm.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

#include "usertexts/UserTexts.h"

namespace {

constexpr char kApplicationTitle[] = "ZEPRA 2024.09.25";

QFont DialogFont() {
    // Tahoma is there on Windows; elsewhere a font that has the Japanese captions.
    const QString family =
        QFontDatabase::hasFamily(QStringLiteral("Tahoma")) ? QStringLiteral("Tahoma") : QStringLiteral("IPAGothic");
    return QFont(family, 8);
}

// Works on its own copy of the font. A pixel size replaces the point size, so the text keeps its
// proportion to controls that are placed in pixels.
QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

// The parent widget owns the button, and the geometry is in the parent's coordinates.
QPushButton* MakeButton(const QString& caption, const QRect& geometry, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    // Enter belongs to the edit fields; it must never press a button of the dialog.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeEdit(const QRect& geometry, const QFont& font, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(geometry);
    edit->setFont(font);
    // Names and ProgIDs are typed in plain letters; the input method would only get in the way.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setInputMethodHints(Qt::ImhLatinOnly);
    return edit;
}

// The list holds each entry's whole line; only on screen does the tab become a clear gap,
// which tab stops do not guarantee after a name of wide characters.
class TabAsGapDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the painted text changes. The item's own text keeps its tab, which splitting an entry
    // and writing the file depend on.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        return QStyledItemDelegate::displayText(value, locale).replace(u'\t', QStringLiteral("    "));
    }
};

// A line break from a paste, or a tab, would split the entry's line in the list file and the
// ProgID's line in the settings.
bool HasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

void DefaultErrorReport(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QString::fromUtf8(kApplicationTitle), message);
}

}  // namespace

// targetProgId serves both ways: FormShow looks for its entry, and Button1Click stores the chosen
// one in it.
TTargetCADForm::TTargetCADForm(const QString& listFilePath, std::string& targetProgId,
                               std::function<void(const QString& caption)> setMainCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      listFilePath_(listFilePath),
      targetProgId_(targetProgId),
      setMainCaption_(std::move(setMainCaption)),
      errorReport_(DefaultErrorReport) {
    setWindowTitle(QStringLiteral("ターゲット CAD"));
    setFont(DialogFont());
    setFixedSize(315, 307);
    // The controls must exist before ConnectHandlers, which connects them and installs event
    // filters on the edit fields.
    CreateControls();
    ConnectHandlers();
}

// The report is called without a test for emptiness, so it must be callable.
void TTargetCADForm::SetErrorReport(ErrorReport report) { errorReport_ = std::move(report); }

void TTargetCADForm::CreateControls() {
    const QFont fieldFont = WithPixelSize(font(), 13);
    const QFont labelFont = WithPixelSize(font(), 12);

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(8, 8, 297, 137);
    ListBox1->setFont(fieldFont);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // With sorting on, addItem puts an entry at its sorted place, so a row number here need not
    // match a line number in the file.
    ListBox1->setSortingEnabled(true);
    // setItemDelegate does not take ownership; the list box deletes the delegate because it is its
    // parent.
    ListBox1->setItemDelegate(new TabAsGapDelegate(ListBox1));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(8, 151, 297, 105);

    Label1 = new QLabel(QStringLiteral("名称 （説明）"), GroupBox1);
    Label1->setFont(labelFont);
    Label1->move(16, 3);
    Label1->adjustSize();
    Edit1 = MakeEdit(QRect(16, 23, 198, 24), fieldFont, GroupBox1);

    Label2 = new QLabel(QStringLiteral("ProgID （クラス文字列）"), GroupBox1);
    Label2->setFont(labelFont);
    Label2->move(16, 53);
    Label2->adjustSize();
    Edit2 = MakeEdit(QRect(16, 73, 198, 24), fieldFont, GroupBox1);

    // These act on the list without taking the focus from the field being typed in.
    SpeedButton1 = MakeButton(QStringLiteral("追加"), QRect(220, 21, 71, 22), GroupBox1);
    SpeedButton2 = MakeButton(QStringLiteral("削除"), QRect(220, 49, 71, 22), GroupBox1);
    SpeedButton3 = MakeButton(QStringLiteral("変更"), QRect(220, 77, 71, 22), GroupBox1);
    for (QPushButton* button : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        button->setFocusPolicy(Qt::NoFocus);
    }

    Button1 = MakeButton(QStringLiteral("OK"), QRect(80, 271, 75, 25), this);
    Button2 = MakeButton(QStringLiteral("取り消し"), QRect(161, 271, 88, 25), this);
}

void TTargetCADForm::ConnectHandlers() {
    // Covers selection by keyboard and by code as well as by mouse.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TTargetCADForm::ListBox1Click);
    // A click on the entry already selected also brings its texts back into the fields.
    connect(ListBox1, &QListWidget::itemClicked, this, &TTargetCADForm::ListBox1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TTargetCADForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TTargetCADForm::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TTargetCADForm::SpeedButton3Click);
    connect(Button1, &QPushButton::clicked, this, &TTargetCADForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // The filters let the dialog see Enter before the fields do.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

void TTargetCADForm::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading again then would discard what the user has typed or selected.
    if (!event->spontaneous()) {
        const QRect screenArea = screen()->geometry();
        // Shifts the window by the distance between the two centres: with the screen's at (960,
        // 540), the frame's at (200, 160) and pos() at (40, 10), it moves to (800, 390).
        move(screenArea.center() - frameGeometry().center() + pos());
        FormShow();
    }
    QDialog::showEvent(event);
}

bool TTargetCADForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Edit1 || watched == Edit2) && event->type() == QEvent::KeyPress) {
        const int pressed = static_cast<QKeyEvent*>(event)->key();
        if (pressed == Qt::Key_Return || pressed == Qt::Key_Enter) {
            // The key goes by reference, and Edit1KeyPress clears it to say that it was used.
            // Returning true then stops the event, so neither the field nor the dialog acts on
            // Enter.
            QChar key(u'\r');
            Edit1KeyPress(key);
            if (key.isNull()) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// When the file is missing or unreadable, the list stays as it is and readEncoding_ is not set, so
// a later write falls back to Ansi unless an earlier read had set it.
void TTargetCADForm::FormShow() {
    std::optional<TargetCadListFile> file;
    try {
        file = ReadTargetCadList(listFilePath_.toStdString());
    } catch (const TargetCadListError& error) {
        errorReport_(this, QString::fromStdString(TargetCadListErrorText(error)));
        return;
    }
    if (!file) return;
    readEncoding_ = file->encoding;
    ListBox1->clear();
    for (const std::string& line : file->lines) ListBox1->addItem(QString::fromStdString(line));

    // Searches the rows as shown, not file->lines, because sorting may have moved them: a file
    // holding "B\tx" and then "A\ty" has x on its first line but in row 1 of the list.
    if (const auto row = FirstLineNaming(ShownLines(), targetProgId_)) {
        SelectRow(static_cast<int>(*row));
        ListBox1Click();
    }
}

void TTargetCADForm::ListBox1Click() {
    const int row = SelectedRow();
    // Without a selection the fields keep their texts, so a new entry can be typed with nothing
    // selected.
    if (row < 0) return;
    const TargetCadEntry entry = SplitTargetCadLine(ListBox1->item(row)->text().toStdString());
    Edit1->setText(QString::fromStdString(entry.name));
    Edit2->setText(QString::fromStdString(entry.progId));
}

void TTargetCADForm::SpeedButton1Click() {
    if (!FieldsCanBeStored() || !ProgIdGiven()) return;
    const QString line = EditedLine();
    ListBox1->addItem(line);
    for (int row = 0; row < ListBox1->count(); ++row) {
        if (ListBox1->item(row)->text().compare(line, Qt::CaseInsensitive) == 0) {
            SelectRow(row);
            ListBox1Click();
            break;
        }
    }
    WriteListFile();
}

// With nothing selected this still clears the fields and rewrites the file; no entry is removed.
void TTargetCADForm::SpeedButton2Click() {
    const int row = SelectedRow();
    // takeItem hands the item over to the caller, who must delete it.
    if (row >= 0) delete ListBox1->takeItem(row);
    Edit1->clear();
    Edit2->clear();
    // After the removal the same row number names the entry that followed. Of three entries,
    // deleting row 1 selects the former row 2; deleting row 2 leaves a count of 2, so row 1 is
    // selected. Deleting the only entry selects nothing and leaves the fields empty.
    if (row >= 0 && row < ListBox1->count()) {
        SelectRow(row);
        ListBox1Click();
    } else if (row > 0) {
        SelectRow(row - 1);
        ListBox1Click();
    }
    WriteListFile();
}

void TTargetCADForm::SpeedButton3Click() {
    const int row = SelectedRow();
    if (row < 0 || !FieldsCanBeStored() || !ProgIdGiven()) return;
    // The entry keeps its place until the list is next read, as a sorted list box does when
    // an item's text is replaced; re-sorting now would move it under the user's eyes.
    ListBox1->setSortingEnabled(false);
    ListBox1->item(row)->setText(EditedLine());
    ListBox1->setSortingEnabled(true);
    WriteListFile();
}

void TTargetCADForm::Button1Click() {
    if (!FieldsCanBeStored()) return;
    setMainCaption_(QString::fromStdString(CaptionNamingTargetCad(kApplicationTitle, Edit1->text().toStdString())));
    targetProgId_ = Edit2->text().toStdString();
    accept();
}

// Handles Enter for both edit fields as a press of the change button. The key is cleared even when
// that changes nothing, so Enter never goes on to the dialog.
void TTargetCADForm::Edit1KeyPress(QChar& key) {
    if (key != QChar(u'\r')) return;
    key = QChar();
    SpeedButton3Click();
}

// Shows the error itself, so callers simply return on false.
bool TTargetCADForm::FieldsCanBeStored() {
    if (!HasControlCharacter(Edit1->text()) && !HasControlCharacter(Edit2->text())) return true;
    errorReport_(this, QStringLiteral("名称と ProgID には改行やタブなどの制御文字を使えません。"));
    return false;
}

bool TTargetCADForm::ProgIdGiven() {
    // Blanks, full-width ones too, name no CAD; an entry without its ProgID could never be driven.
    if (!Edit2->text().trimmed().isEmpty()) return true;
    errorReport_(
        this, QStringLiteral(
                  "ProgID が入力されていません。CAD の ProgID（例: BricscadApp.AcadApplication）を入力してください。"));
    return false;
}

// The counterpart of SplitTargetCadLine. Because FieldsCanBeStored has refused tabs in either
// field, the first tab of the line is the separator.
QString TTargetCADForm::EditedLine() const { return Edit1->text() + QStringLiteral("\t") + Edit2->text(); }

int TTargetCADForm::SelectedRow() const {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.front());
}

// Moves the current row and the selection together; SelectedRow reads the selection, not the
// current row.
void TTargetCADForm::SelectRow(int row) { ListBox1->setCurrentRow(row, QItemSelectionModel::ClearAndSelect); }

// The index in the result equals the row in the list box, which FormShow relies on. It is also the
// order in which the file is written.
std::vector<std::string> TTargetCADForm::ShownLines() const {
    std::vector<std::string> lines;
    for (int row = 0; row < ListBox1->count(); ++row) {
        lines.push_back(ListBox1->item(row)->text().toStdString());
    }
    return lines;
}

// Writes the whole list, not just the changed entry. If the write fails, the error is reported and
// the change stays on screen, so the next edit tries to store it again.
void TTargetCADForm::WriteListFile() {
    try {
        WriteTargetCadList(listFilePath_.toStdString(), ShownLines(), readEncoding_.value_or(TextFileEncoding::Ansi));
    } catch (const TargetCadListError& error) {
        errorReport_(this, QString::fromStdString(TargetCadListErrorText(error)));
    }
}
