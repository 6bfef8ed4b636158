// The window's document: the scene file it was opened from or saved to, whether the window
// holds more than that file since, the autosave of a run that may end without a close, the
// recent files and the named views.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include "AcadToushiUnit.h"
#include "AppTitle.h"
#include "AutosaveSlot.h"
#include "CameraViewGeometry.h"
#include "IniFile.h"
#include "RefusedNumberMark.h"
#include "StepLabels.h"
#include "UpDownControl.h"
#include "UserNumbers.h"
#include "document/DocumentFingerprint.h"
#include "document/NamedViewList.h"
#include "document/NamedViews.h"
#include "document/RecentFiles.h"
#include "projection/CameraControls.h"
#include "projection/CameraViewFrame.h"

namespace {

// Tells unsaved work from saved by comparing a fingerprint of what the window holds with the one
// taken at the last new, open or save. StartTrackingDocument takes the first fingerprint, then
// StartDocument offers the work left by an earlier run or opens the file named at the start. New,
// open and save all end in MarkDocumentSaved, which must come after the content is on show, since
// it takes the window as it stands for the file's content. NoteDocumentChange compares again after
// changes and starts the timer behind WriteAutosave. Named views belong to the content, but not to
// what undo restores.
const QString kRecentFiles = QStringLiteral("RecentFiles");
constexpr char kSceneFilter[] = "ZEPRA シーン (*.scene)";
constexpr char kAllFilesFilter[] = "すべてのファイル (*)";
constexpr char kUntitled[] = "無題";
// Once a second at most: a drag changes the document at every move.
constexpr int kAutosaveDelayMs = 1000;

// The keys count from 1: index 0 is File1.
QString RecentKey(std::size_t index) { return QStringLiteral("File%1").arg(index + 1); }

std::string NativePath(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

// ---- the state of the document ----

void TForm3::StartTrackingDocument() {
    // Kept for NewClick, which shows this content again. The controls and menus have to exist by
    // now, because reading the content asks hiddenLinesBox.
    newDocument_ = DocumentContent();
    // Equal at the start, so an untouched window counts as unmodified and owes no autosave. This
    // overload has to agree with the one in Fingerprint(), or a fresh window would show as
    // changed.
    savedFingerprint_ = autosavedFingerprint_ = DocumentFingerprint(newDocument_);
    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setSingleShot(true);
    autosaveTimer_->setInterval(kAutosaveDelayMs);
    connect(autosaveTimer_, &QTimer::timeout, this, [this] { Handle([this] { WriteAutosave(); }); });
    for (auto [item, handler] : {std::pair{menus.newItem, &TForm3::NewClick},
                                 {menus.openItem, &TForm3::OpenClick},
                                 {menus.saveViewItem, &TForm3::SaveViewClick}})
        connect(item, &QAction::triggered, this, [this, handler] { Handle([this, handler] { (this->*handler)(); }); });
    connect(menus.saveItem, &QAction::triggered, this, [this] { Handle([this] { SaveClick(); }); });
    connect(menus.saveAsItem, &QAction::triggered, this, [this] { Handle([this] { SaveAsClick(); }); });
    FillRecentFilesMenu();
    FillViewsMenu();
    // Set last: until then DocumentModified() says no and NoteDocumentChange() does nothing, so
    // filling the menus counts as no change.
    trackingDocument_ = true;
}

std::uint64_t TForm3::Fingerprint() const {
    // The tick of hiddenLinesBox is the truth, as ShowViewAndPicture leaves the flag in
    // pictureOptions false. Hashing pictureOptions as it is would miss a change of the box.
    PictureOptions picture = pictureOptions;
    picture.hiddenLines = hiddenLinesBox->isChecked();
    return DocumentFingerprint(scene, CurrentView(), picture, namedViews_);
}

// The flag is tested first: BuildControls sets the caption before it creates hiddenLinesBox, which
// Fingerprint() reads.
bool TForm3::DocumentModified() const { return trackingDocument_ && Fingerprint() != savedFingerprint_; }

void TForm3::NoteDocumentChange() {
    if (!trackingDocument_) return;
    const std::uint64_t now = Fingerprint();  // once: it reads every line
    ShowCaption(now != savedFingerprint_);
    // A running timer is not started again, or a long drag would put the autosave off until it
    // ends. A change at 0 ms starts it, changes at 300 and 900 ms leave it alone, and the tick at
    // about 1000 ms writes the state of that moment.
    if (autosave_ && !autosaveTimer_->isActive() && now != autosavedFingerprint_) autosaveTimer_->start();
}

// Takes the window's present content as what path holds; an empty path means an untitled document.
// Call it only once the content has been shown or written, or the comparison starts from the wrong
// state.
void TForm3::MarkDocumentSaved(const QString& path) {
    documentPath_ = path;
    savedFingerprint_ = autosavedFingerprint_ = Fingerprint();
    autosaveTimer_->stop();
    // The file holds it all now.
    if (autosave_) autosave_->RemoveAutosave();
    ShowCaption();
}

void TForm3::SetBaseCaption(const QString& caption) {
    baseCaption_ = caption;
    ShowCaption();
}

// "<caption> - house.scene *": the document's part only once there is a file or a change, so
// that the window of a user who never uses a document keeps its caption.
void TForm3::ShowCaption() { ShowCaption(DocumentModified()); }

// Takes the answer from the caller, so that NoteDocumentChange needs no second fingerprint. With
// no path and a change the caption ends in "無題 *"; with a path and no change it ends in the bare
// file name.
void TForm3::ShowCaption(bool modified) {
    if (documentPath_.isEmpty() && !modified) return setWindowTitle(baseCaption_);
    const QString name = documentPath_.isEmpty() ? QString::fromUtf8(kUntitled) : FileNameOf(documentPath_);
    setWindowTitle(baseCaption_ + QStringLiteral(" - ") + name + (modified ? QStringLiteral(" *") : QString()));
}

// Copies field by field, because the scene also holds drags and computed lines that are no part of
// the document. A new field to be saved has to be added here and in ShowDocument alike.
SceneFileContent TForm3::DocumentContent() const {
    SceneFileContent content;
    content.scene.Layers = scene.Layers;
    content.scene.RightLines = scene.RightLines;
    content.scene.LeftLines = scene.LeftLines;
    content.scene.PlanLines = scene.PlanLines;
    content.scene.CameraX = scene.CameraX;
    content.scene.CameraY = scene.CameraY;
    content.scene.CameraZ = scene.CameraZ;
    content.scene.MaxHeight = scene.MaxHeight;
    content.view = CurrentView();
    content.picture = pictureOptions;
    content.picture.hiddenLines = hiddenLinesBox->isChecked();
    content.namedViews = namedViews_;
    return content;
}

// Puts content into the scene and the controls, but leaves the path, the fingerprints and the
// history to the caller, who settles them afterwards.
void TForm3::ShowDocument(const SceneFileContent& content) {
    // A drag still under way would go on moving the camera of the new document.
    scene.Image2Drag = scene.Image3Drag = false;
    drag_ = {};
    scene.Layers = content.scene.Layers;
    scene.RightLines = content.scene.RightLines;
    scene.LeftLines = content.scene.LeftLines;
    scene.PlanLines = content.scene.PlanLines;
    // Computed from the former document's lines, so they go with them.
    scene.ParallelLines.clear();
    scene.PerspLines.clear();
    scene.MaxHeight = content.scene.MaxHeight;
    // setChecked() emits no clicked(), the signal that ConnectHandlers listens to, so these three
    // lines cause neither a redraw nor a step of undo.
    CheckBox1->setChecked(content.view.visible[0]);
    CheckBox2->setChecked(content.view.visible[1]);
    CheckBox3->setChecked(content.view.visible[2]);
    namedViews_ = content.namedViews;
    FillViewsMenu();
    // The camera has to be in the scene before the call below, which reads it from there for the
    // markers and the boxes.
    scene.CameraX = content.scene.CameraX;
    scene.CameraY = content.scene.CameraY;
    scene.CameraZ = content.scene.CameraZ;
    ShowViewAndPicture(content.view, content.picture);
}

// The camera as it is in the scene, the angles, the mode and the options into the controls,
// then every picture anew.
void TForm3::ShowViewAndPicture(const ViewSettings& view, const PictureOptions& picture) {
    CheckBox4->setChecked(view.parallel);
    // The range goes by the mode just set and must be right before the swing is written: an
    // isometric swing of about -35.26 lies outside the perspective range of -30 to 30.
    SetSwingRangeForMode();
    // The arrows take a typed angle from their box at each change of its text.
    Edit4->setText(FormatUserExact(view.pan));
    Edit5->setText(FormatUserExact(view.swing));
    hiddenLinesBox->setChecked(picture.hiddenLines);
    keepLayersBox->setChecked(picture.keepLayers);
    pictureOptions = picture;
    pictureOptions.hiddenLines = false;  // the window asks its box
    for (auto [box, value] :
         {std::pair{sectionDistanceBox, picture.sectionDistance}, {angleOfViewBox, picture.angleOfView}}) {
        // Without the blocker, textChanged would run the box's handler and record a step of undo
        // for each value. As the handler stays out, a refusal mark left from earlier typing has to
        // be cleared here too.
        const QSignalBlocker quiet(box);
        box->setText(FormatUserExact(value));
        ClearRefusedNumber(*box);
    }
    PlaceCameraMarkers(scene);
    ShowCameraInBoxes();
    ToushiAndCameraViews();
}

// Another document: there is nothing before it to undo.
void TForm3::ForgetHistory() {
    // Call it after the new content is shown, as the snapshot taken here becomes the state that
    // undo cannot go behind.
    history.Reset(CurrentSnapshot());
    UpdateUndoActions();
}

// ---- start and end ----

void TForm3::StartDocument(const QStringList& arguments) {
    // The slot is looked for in the settings file's folder. Without one autosave_ stays empty, and
    // the code that uses it tests for that first.
    autosave_ = AutosaveSlot::Take(QFileInfo(files_.settingsPath).absolutePath());
    if (!autosave_)
        ShowStatus(QString::fromUtf8("ほかの ZEPRA が自動保存の場所をすべて使っているので、自動保存しません"));
    // An autosave still there means that the last run did not end by an answered close: saving and
    // CloseDocument both remove it.
    if (autosave_ && autosave_->HasAutosave()) {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle),
                        QString::fromUtf8("前回 ZEPRA が正しく終わらなかったときの作業が残っています。復元しますか？"),
                        QMessageBox::Ok | QMessageBox::Discard, this);
        box.button(QMessageBox::Ok)->setText(QString::fromUtf8("復元"));
        box.button(QMessageBox::Discard)->setText(QString::fromUtf8("破棄"));
        // Escape throws no work away.
        box.setEscapeButton(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        // Compared with Discard, not with Ok, so that any way out of the box other than 破棄
        // restores the work.
        if (ShowMessageBox(box) != QMessageBox::Discard) {
            try {
                if (const auto content = ReadSceneFile(NativePath(autosave_->Path()))) {
                    // documentPath_ and savedFingerprint_ stay those of the fresh window. The
                    // restored work therefore counts as untitled, and 保存 asks for a name.
                    ShowDocument(*content);
                    ForgetHistory();
                    ShowStatus(QString::fromUtf8("前回の作業を復元しました。保存するまでファイルにはなっていません"));
                    // Restored, it is an unsaved document; the autosave stays until it is saved.
                    autosavedFingerprint_ = Fingerprint();
                    ShowCaption();
                    // Restored work goes before a file named at the start: that file is not opened
                    // in this run.
                    return;
                }
            } catch (const SceneFileError& error) {
                TellUser(QString::fromUtf8(error.what()));
            }
        }
        autosave_->RemoveAutosave();
    }
    if (!arguments.isEmpty()) OpenDocument(arguments.constFirst());
}

void TForm3::CloseWithoutAsking() {
    // Set before close(), as CloseDocument goes by this flag.
    askBeforeClose_ = false;
    close();
}

// Says whether the window may close. False comes from a cancelled question or a save that did not
// succeed, and then the autosave and its timer stay as they are.
bool TForm3::CloseDocument() {
    if (!trackingDocument_) return true;
    if (!askBeforeClose_) {
        // Nobody answers now: the work goes to the autosave, which the next start offers.
        if (DocumentModified()) WriteAutosave();
        return true;
    }
    if (!AskToSaveChanges()) return false;
    // The user has saved or given up the changes, so the autosave must go, or the next start would
    // offer discarded work. The slot is let go last, since removing the autosave needs it.
    autosaveTimer_->stop();
    if (autosave_) autosave_->RemoveAutosave();
    autosave_.reset();
    return true;
}

void TForm3::WriteAutosave() {
    if (!autosave_) return;
    const std::uint64_t now = Fingerprint();
    // The timer may fire after the content has returned to what was last autosaved; there is
    // nothing to write then.
    if (now == autosavedFingerprint_) return;
    // Noted before the write, so that a write that fails is reported once for this content.
    // NoteDocumentChange would otherwise start the timer again for the same state.
    autosavedFingerprint_ = now;
    if (now == savedFingerprint_) {
        autosave_->RemoveAutosave();  // back to what the file holds
        return;
    }
    try {
        WriteSceneFile(NativePath(autosave_->Path()), DocumentContent());
    } catch (const SceneFileError& error) {
        // On the status line, not in a box: this can run from the timer in the middle of the
        // user's work.
        ShowStatus(QString::fromUtf8("自動保存できません: ") + QString::fromUtf8(error.what()));
    }
}

// ---- ファイル ----

bool TForm3::AskToSaveChanges() {
    // True means that the caller may replace or drop the document: it was unchanged, was saved, or
    // its changes were given up.
    if (!DocumentModified()) return true;
    const QString name = documentPath_.isEmpty() ? QString::fromUtf8(kUntitled) : FileNameOf(documentPath_);
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle),
                    QString::fromUtf8("「%1」への変更を保存しますか？").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.button(QMessageBox::Save)->setText(QString::fromUtf8("保存"));
    box.button(QMessageBox::Discard)->setText(QString::fromUtf8("保存しない"));
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);  // and the box's ×
    switch (ShowMessageBox(box)) {
    // The result of the save is passed on, so a cancelled file dialog or a failed write stops the
    // caller just as キャンセル does.
    case QMessageBox::Save: return SaveClick();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void TForm3::NewClick() {
    if (!AskToSaveChanges()) return;
    // The origins of the camera views are no part of the content and are reset here, before
    // ShowDocument draws with them.
    PlaceCameraViewOrigins(scene);
    ShowDocument(newDocument_);
    ForgetHistory();
    MarkDocumentSaved(QString());
}

void TForm3::OpenClick() {
    if (!AskToSaveChanges()) return;
    if (const auto path = AskSceneFile(false)) OpenDocument(*path);
}

void TForm3::OpenRecentClick(const QString& path) {
    // Tested before the question about unsaved changes, so nobody has to decide about their work
    // for a file that is gone.
    if (!QFileInfo::exists(path)) {
        TellUser(QString::fromUtf8("「%1」はもうありません。最近使ったファイルから外します").arg(path));
        RememberRecentFile(path, false);
        return;
    }
    if (AskToSaveChanges()) OpenDocument(path);
}

// Reads the whole file before it touches the window, so a false leaves the present document as it
// was. It asks nothing about unsaved changes: callers do that first.
bool TForm3::OpenDocument(const QString& path) {
    // A path given at the start may be relative; the caption, the recent files and later saves
    // need one that holds in any folder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    std::optional<SceneFileContent> content;
    try {
        content = ReadSceneFile(NativePath(absolute));
    } catch (const SceneFileError& error) {
        // The file is not taken as the document: a 保存 would overwrite it without asking.
        TellUser(QString::fromUtf8(error.what()));
        return false;
    }
    if (!content) {
        TellUser(QString::fromUtf8("シーンファイルがありません: ") + QDir::toNativeSeparators(absolute));
        // A missing file leaves the list, while one that exists but cannot be read, above, stays
        // in it.
        RememberRecentFile(absolute, false);
        return false;
    }
    ShowDocument(*content);
    // The whole scene in both camera views, wherever it lies.
    FitCameraViews(scene);
    ShowMovedCameraViews();
    ForgetHistory();
    MarkDocumentSaved(absolute);
    RememberRecentFile(absolute, true);
    ShowStatus(QString::fromUtf8("「%1」を開きました").arg(FileNameOf(absolute)));
    return true;
}

// Returns whether the document is now in a file, which AskToSaveChanges relies on.
bool TForm3::SaveClick() { return documentPath_.isEmpty() ? SaveAsClick() : SaveDocumentAs(documentPath_); }

bool TForm3::SaveAsClick() {
    const auto path = AskSceneFile(true);
    return path && SaveDocumentAs(*path);
}

bool TForm3::SaveDocumentAs(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    try {
        // The path and the fingerprints change only after this has succeeded. After an error the
        // document keeps its old file and its mark of change.
        WriteSceneFile(NativePath(absolute), DocumentContent());
    } catch (const SceneFileError& error) {
        TellUser(QString::fromUtf8(error.what()));
        return false;
    }
    MarkDocumentSaved(absolute);
    RememberRecentFile(absolute, true);
    ShowStatus(QString::fromUtf8("「%1」に保存しました").arg(FileNameOf(absolute)));
    return true;
}

std::optional<QString> TForm3::AskSceneFile(bool forSave) {
    // An untitled document names no folder, which leaves the starting folder to Qt.
    const QString folder = documentPath_.isEmpty() ? QString() : QFileInfo(documentPath_).absolutePath();
    QFileDialog dialog(this, QString::fromUtf8(forSave ? "名前を付けて保存" : "開く"), folder,
                       QString::fromUtf8(kSceneFilter) + QStringLiteral(";;") + QString::fromUtf8(kAllFilesFilter));
    dialog.setAcceptMode(forSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without an extension gets this one: "house" becomes "house.scene".
    dialog.setDefaultSuffix(QStringLiteral("scene"));
    if (forSave && !documentPath_.isEmpty()) dialog.selectFile(documentPath_);
    ShowModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void TForm3::TellUser(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok, this);
    ShowMessageBox(box);
}

std::vector<QString> TForm3::RecentFiles() const {
    // Read anew at each call, so the list also shows what another running ZEPRA has saved
    // meanwhile.
    const IniFile settings(files_.settingsPath);
    std::vector<QString> list;
    for (std::size_t i = 0; i < kMostRecentFiles; ++i) {
        const QString path = settings.ReadString(kRecentFiles, RecentKey(i), QString());
        // Empty entries are skipped, so the list closes up over them.
        if (!path.isEmpty()) list.push_back(path);
    }
    return list;
}

// The settings file gets the list at once, so that a run that ends without a close keeps it.
void TForm3::RememberRecentFile(const QString& path, bool keep) {
    // With keep the path is put into the list, without it the path is taken out. Either way the
    // file is written first and the menu filled from it after.
    std::vector<std::string> list;
    for (const QString& file : RecentFiles()) list.push_back(file.toStdString());
    list = keep ? WithRecentFile(std::move(list), path.toStdString())
                : WithoutRecentFile(std::move(list), path.toStdString());
    IniFile settings(files_.settingsPath);
    // Goes through all the keys, not just those in use. With two files left, File1 and File2 get
    // paths and the rest become empty, so a removed last entry does not come back.
    for (std::size_t i = 0; i < kMostRecentFiles; ++i)
        settings.WriteString(kRecentFiles, RecentKey(i), i < list.size() ? QString::fromStdString(list[i]) : QString());
    settings.Save();
    FillRecentFilesMenu();
}

void TForm3::FillRecentFilesMenu() {
    menus.recentFiles->clear();
    const std::vector<QString> list = RecentFiles();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QString path = list[i];
        QAction* item =
            menus.recentFiles->addAction(QStringLiteral("&%1 ").arg(i + 1) + QDir::toNativeSeparators(path));
        // The inner lambda holds its own copy of path. Choosing an item can refill this menu, and
        // clear() deletes the item together with the outer lambda.
        connect(item, &QAction::triggered, this, [this, path] { Handle([this, path] { OpenRecentClick(path); }); });
    }
    menus.recentFiles->setEnabled(!list.empty());
}

// ---- ビュー ----

void TForm3::FillViewsMenu() {
    // The items carry indexes into namedViews_, so this must run after each change to the list, or
    // an item would act on another view.
    QMenu& menu = *menus.views;
    // clear() deletes actions that the menu itself owns. The save item is added again below, so it
    // must belong to something else.
    menu.clear();
    menus.renameView->clear();
    menus.deleteView->clear();
    menu.addAction(menus.saveViewItem);
    if (!namedViews_.empty()) menu.addSeparator();
    for (std::size_t i = 0; i < namedViews_.size(); ++i) {
        const QString name = QString::fromStdString(namedViews_[i].name);
        // name is taken by reference because add runs at once; the connection made inside copies
        // the index, the handler and the step, which are needed later.
        const auto add = [this, &name, i](QMenu& to, void (TForm3::*handler)(std::size_t), const char* step) {
            // A name is the user's own text: an & in it is no mnemonic.
            QAction* item = to.addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
            connect(item, &QAction::triggered, this,
                    [this, handler, i, step] { Handle([this, handler, i] { (this->*handler)(i); }, step); });
        };
        // A view applied is one step of undo; the list itself is not what undo brings back.
        add(menu, &TForm3::ApplyViewClick, kNamedViewStep);
        add(*menus.renameView, &TForm3::RenameViewClick, nullptr);
        add(*menus.deleteView, &TForm3::DeleteViewClick, nullptr);
    }
    menu.addSeparator();
    menu.addMenu(menus.renameView);
    menu.addMenu(menus.deleteView);
    menus.renameView->setEnabled(!namedViews_.empty());
    menus.deleteView->setEnabled(!namedViews_.empty());
}

std::optional<QString> TForm3::AskViewName(const QString& title, const QString& name) {
    QInputDialog dialog(this);
    dialog.setWindowTitle(title);
    dialog.setLabelText(QString::fromUtf8("ビューの名前:"));
    dialog.setTextValue(name);
    dialog.setOkButtonText(QString::fromUtf8("OK"));
    dialog.setCancelButtonText(QString::fromUtf8("キャンセル"));
    // Asks until the name is accepted or the dialog is cancelled. The same dialog is shown again,
    // so the refused text is still there to correct.
    for (;;) {
        ShowModal(dialog);
        if (dialog.result() != QDialog::Accepted) return std::nullopt;
        // Trimmed before the check, so that " A " and "A" are one name and a name of blanks is
        // judged as empty.
        const QString typed = dialog.textValue().trimmed();
        const auto problem = NamedViewNameProblem(typed.toStdString());
        if (!problem) return typed;
        TellUser(QString::fromStdString(*problem));
    }
}

void TForm3::SaveViewClick() {
    const auto name = AskViewName(QString::fromUtf8("ビューを保存"), QString());
    if (!name) return;
    const std::string utf8 = name->toStdString();
    // The replacement is confirmed here, since undo does not bring back an overwritten view.
    if (FindNamedView(namedViews_, utf8)) {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle),
                        QString::fromUtf8("「%1」というビューはもうあります。置き換えますか？").arg(*name),
                        QMessageBox::Yes | QMessageBox::Cancel, this);
        box.button(QMessageBox::Yes)->setText(QString::fromUtf8("置き換える"));
        box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
        box.setEscapeButton(QMessageBox::Cancel);
        if (ShowMessageBox(box) != QMessageBox::Yes) return;
    }
    PictureOptions picture = pictureOptions;
    picture.hiddenLines = hiddenLinesBox->isChecked();
    try {
        // A refused view throws, and the method ends before the menu is refilled or success is
        // reported.
        PutNamedView(namedViews_, ViewOfScene(utf8, scene, CurrentView(), picture));
    } catch (const std::invalid_argument& error) {
        return TellUser(QString::fromUtf8(error.what()));
    }
    FillViewsMenu();
    ShowStatus(QString::fromUtf8("ビュー「%1」を保存しました").arg(*name));
}

void TForm3::ApplyViewClick(std::size_t index) {
    const NamedView& named = namedViews_.at(index);
    // Only the view's own part of the document: its lines stay where they are.
    SceneFileContent looked;
    // LookThroughNamedView works on a whole content, so it gets a scratch one with just this view
    // in its list. Starting from the current view keeps whatever the call does not set.
    looked.view = CurrentView();
    looked.namedViews = {named};
    LookThroughNamedView(looked, named.name);
    scene.CameraX = looked.scene.CameraX;
    scene.CameraY = looked.scene.CameraY;
    scene.CameraZ = looked.scene.CameraZ;
    // Leaves the 表示 boxes of the three captured views as they are, because ShowViewAndPicture does
    // not write them.
    ShowViewAndPicture(looked.view, looked.picture);
    ShowStatus(QString::fromUtf8("ビュー「%1」にしました").arg(QString::fromStdString(named.name)));
}

void TForm3::RenameViewClick(std::size_t index) {
    const QString old = QString::fromStdString(namedViews_.at(index).name);
    const auto name = AskViewName(QString::fromUtf8("ビューの名前の変更"), old);
    // Cancelled or unchanged: the list and its menu stand as they are.
    if (!name || *name == old) return;
    try {
        RenameNamedView(namedViews_, index, name->toStdString());
    } catch (const std::invalid_argument& error) {
        return TellUser(QString::fromUtf8(error.what()));
    }
    FillViewsMenu();
}

void TForm3::DeleteViewClick(std::size_t index) {
    const QString name = QString::fromStdString(namedViews_.at(index).name);
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle),
                    QString::fromUtf8("ビュー「%1」を削除しますか？").arg(name), QMessageBox::Yes | QMessageBox::Cancel,
                    this);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("削除"));
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
    box.setEscapeButton(QMessageBox::Cancel);
    if (ShowMessageBox(box) != QMessageBox::Yes) return;
    // The views behind the deleted one move up: of three, deleting index 1 turns the old index 2
    // into 1. The menu is therefore rebuilt at once.
    namedViews_.erase(namedViews_.begin() + static_cast<std::ptrdiff_t>(index));
    FillViewsMenu();
}
