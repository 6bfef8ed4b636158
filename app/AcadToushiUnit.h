#pragma once
// The main window: the scene, its pictures and controls, and the event handlers that call the
// projection and drawing code. Every handler that a control fires runs through the general
// error report.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "ExportDialog.h"
#include "MainMenu.h"
#include "document/SceneFile.h"
#include "StretchLayout.h"
#include "history/UndoHistory.h"
#include "projection/Canvas.h"
#include "outlines/Outlines.h"
#include "projection/DragPictures.h"
#include "projection/PictureOptions.h"
#include "scene/Scene.h"
#include "workflows/CaptureWorkflow.h"

class AutosaveSlot;
class CanvasView;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QTimer;
class QToolButton;
class TForm4;
class TMessageFilter;
class UpDownControl;
class WorkflowWindow;

inline constexpr char kDefaultTargetProgID[] = "BricscadApp.AcadApplication";

// The files that the window reads and writes, and the program path that names the files
// exchanged with the CAD; the running executable in the program, a temporary folder in tests.
struct TForm3Files {
    QString settingsPath;
    QString targetCadListPath;
    QString exePath;
};
TForm3Files FilesBeside(const QString& executablePath);
TForm3Files FilesBesideExecutable();

class TForm3 : public QWidget {
public:
    // Builds the controls and runs FormCreate.
    explicit TForm3(TForm3Files files, QWidget* parent = nullptr);
    // Runs FormDestroy unless the close of the window ran it.
    ~TForm3() override;

    Scene scene;
    std::string TargetProgID = kDefaultTargetProgID;
    // The file of the last exchange with the CAD, shared by the captures and the insert.
    std::string DxfFileName;

    Canvas Image1Bitmap{kImage1Width, kImage1Height};
    Canvas Image2Bitmap{kImage2Width, kImage2Height};
    Canvas Image3Bitmap{kImage3Width, kImage3Height};

    MainMenus menus;  // above the designed window
    // Controls, named as the window's designer names them.
    CanvasView *Image1, *Image2, *Image3;
    QLineEdit *Edit1, *Edit4, *Edit5;
    UpDownControl *UpDown1, *UpDown2;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
    QCheckBox* hiddenLinesBox;  // 隠線: the picture without what the views' panels hide
    QCheckBox* keepLayersBox;   // 画層を保つ: lines in their source's colour, inserted on its layer
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
    QToolButton* fitCameraViewsButton;  // 全体: both camera views show the whole scene
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
    QLabel *Label1, *Label4, *Label5;  // 表示尺度, パン, スイング角度
    // Below the designed window: how the last capture or insert ended, or what the user is to
    // do in the CAD while one runs, with the button that cancels it there.
    QLabel* statusLine;
    QPushButton* cancelInCadButton;
    // Beside the status line: the section distance of the perspective, in drawing units, and
    // the angle of view that frames a picture it cuts, in degrees.
    QLabel *sectionDistanceLabel, *angleOfViewLabel;
    QLineEdit *sectionDistanceBox, *angleOfViewBox;
    // In the menu bar's right corner, over the plan camera view, beside 全体: the camera as
    // numbers (drawing units), and the eye heights to choose for Z.
    QLabel *cameraXLabel, *cameraYLabel, *cameraZLabel;
    QLineEdit *cameraXBox, *cameraYBox, *cameraZBox;
    QToolButton* eyeHeightButton;

    // The steps of the work that 元に戻す and やり直し go through.
    UndoHistory history;
    // What the window holds now, its lines shared with the history's present where the same.
    Snapshot CurrentSnapshot() const;

    // The picture's options as the boxes hold them; for a refused text, the last good value.
    PictureOptions pictureOptions;
    // The last choice of 書き出し…, whose page 印刷… prints on too.
    ExportChoice exportChoice;

    // One line on the status line; the newest replaces the one before.
    void ShowStatus(const QString& text);
    // What the status line says, whole.
    const QString& StatusText() const { return statusText_; }
    // What the user is to do in the CAD now, with the button that cancels it there.
    void ShowCadStep(const QString& text);

    // The target-CAD dialog, created after the window and kept for the whole run.
    void SetTargetCadDialog(QDialog* dialog) { targetCadDialog_ = dialog; }
    // Show the dialogs modally; tests replace them so that nothing blocks. The other two
    // return what exec() returns: the button pressed, and the prompt's modal result.
    std::function<void(QDialog&)> ShowModal;
    std::function<int(QMessageBox&)> ShowMessageBox;
    std::function<int(TForm4&)> ShowPrompt;

    // The angles, mode and switches as the controls hold them now; for a box whose text is
    // refused, the last good angle, which the pictures show.
    ViewSettings CurrentView() const;

    // Handlers. Called directly they let errors through; the controls call them through
    // the general error report. FormCreate reports a failing step itself and goes on.
    void FormCreate();
    void FormDestroy();
    void Button1Click();  // 右立面
    void Button3Click();  // 左立面
    void Button5Click();  // 平面／３Ｄ
    void Button2Click();  // CAD へ挿入
    // ファイル > ファイルから取り込む > 右立面…, 左立面…, 平面／３Ｄ…: a file dialog (through
    // ShowModal), then the capture of the file chosen.
    void CaptureFromFileClick(CaptureView view);
    void Button4Click();
    void Image2MouseDown();
    void Image2MouseMove(int X, int Y);
    void Image2MouseUp();
    void Image2Click();
    void Image2MouseWheel(int X, int Y, int notches);
    void Image2MiddleDrag(int dx, int dy);
    void Image3MouseDown();
    void Image3MouseMove(int X, int Y);
    void Image3MouseUp();
    void Image3Click();
    void Image3MouseWheel(int X, int Y, int notches);
    void Image3MiddleDrag(int dx, int dy);
    void Edit4Change();  // a keystroke that leaves a pan in range
    void Edit5Change();  // a keystroke that leaves a swing in range
    void UpDown1Click();
    void UpDown2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void FitCameraViewsClick();
    void CheckBox1Click();  // shared by CheckBox1..3
    void CheckBox4Click();
    void Edit1Change();
    void SectionDistanceChange();  // at each keystroke
    void AngleOfViewChange();      // at each keystroke
    void KeepLayersClick();
    void CameraXChange();  // at each keystroke, as the angles
    void CameraYChange();
    void CameraZChange();
    void EyeHeightClick(std::int32_t height);  // a choice of the eye heights
    void UndoClick();                          // 元に戻す
    void RedoClick();                          // やり直し
    void ExportClick();                        // ファイル > 書き出し…
    void PrintClick();                         // ファイル > 印刷…, in a build with Qt Print Support

    // The one recompute of the computed set of the mode and of Image1 (with hidden lines
    // removed when 隠線 is on).
    void Toushi();
    // The pieces that Image1 shows with 隠線 on, for the insert; nullptr for the wireframe.
    const TLineSet* VisiblePieces() const;
    void ImageBase23Disp();

    // ---- the document: the scene file of what the window holds ----
    // The caption before the document's part: the designed one, then the target CAD's.
    void SetBaseCaption(const QString& caption);
    // What the window holds that a scene file keeps, and the window showing such content,
    // controls and pictures.
    SceneFileContent DocumentContent() const;
    void ShowDocument(const SceneFileContent& content);
    // The file of the document; empty for one that was never saved.
    const QString& DocumentPath() const { return documentPath_; }
    // Whether the document holds what its file (or a new document) does not.
    bool DocumentModified() const;
    const std::vector<NamedView>& NamedViews() const { return namedViews_; }
    // Newest first, as 最近使ったファイル lists them (kept in the settings file).
    std::vector<QString> RecentFiles() const;
    // What the program does once the window and its hooks are there: takes the autosave and
    // offers the work of a run that ended without a close, then opens the scene file that the
    // first argument names.
    void StartDocument(const QStringList& arguments);
    // Opens the scene file; a file that cannot be read is said and the window stays as it was.
    bool OpenDocument(const QString& path);
    // A close that nobody is there to answer (a logout): the autosave stays for the next start.
    void CloseWithoutAsking();
    void NewClick();     // 新規
    void OpenClick();    // 開く…
    bool SaveClick();    // 保存; false when nothing was saved
    bool SaveAsClick();  // 名前を付けて保存…
    void OpenRecentClick(const QString& path);
    void SaveViewClick();  // ビュー > 保存…
    void ApplyViewClick(std::size_t index);
    void RenameViewClick(std::size_t index);
    void DeleteViewClick(std::size_t index);
    // Writes the autosave now when the document changed since the last one (the timer's work).
    void WriteAutosave();

protected:
    // While a capture or insert runs, a close waits until the workflow has ended; then the
    // close runs FormDestroy.
    void closeEvent(QCloseEvent* event) override;
    // The controls follow the window, and Image1 is drawn anew at its new size.
    void resizeEvent(QResizeEvent* event) override;

private:
    void Capture(CaptureView view);
    // The DXF file that the user chooses for a capture of view; nullopt when the dialog is
    // cancelled.
    std::optional<QString> AskCaptureFile(CaptureView view);
    // Back from the minimised state once the CAD is idle again, without taking the focus
    // from the CAD where the user placed the block.
    void ComeBackWithoutFocus();
    // Runs a workflow with the buttons that start one disabled; closes the window afterwards
    // when a close was asked for meanwhile.
    void RunWorkflow(const std::function<void(WorkflowWindow&)>& workflow);
    void BeginWorkflow();
    void EndWorkflow();
    void SetWorkflowButtonsEnabled(bool enabled);
    void BuildControls();
    void StretchWithTheWindow();
    // Image1's bitmap at the picture's size in the screen's pixels, drawn anew when that changed.
    void FitImage1ToItsView();
    QWidget* CameraViewsRow(int rowHeight);
    void ConnectHandlers();
    // Runs a handler as a control event: errors go to the report, the pictures are repainted.
    // With a step, what the handler changed becomes a step of the history under that label
    // (of that run, when given: see UndoHistory::Record).
    void Handle(const std::function<void()>& handler, const char* step = nullptr, const char* run = "");
    // A mouse move over a camera view, hovering or dragging: the handler and the repaint only.
    // A move changes the document only as part of a drag, which is noted when the drag ends;
    // the document's fingerprint reads every line, too much for every move of the mouse.
    void HandleMove(const std::function<void()>& handler);
    void RecordStep(const char* label, const char* run = "");
    // Puts the window back as it was at a step: scene, controls, box texts and pictures.
    void RestoreSnapshot(const Snapshot& snapshot);
    void UpdateUndoActions();
    // Ctrl+Z and Ctrl+Y in a number box go to the menu's undo and redo, not to the box's own:
    // every value that the box took is a step of the history already.
    void TakeUndoKeysFromBoxes();
    // A drag under way when undo comes is its own step first.
    void EndDragsAsSteps();
    // The camera fields into the boxes, after a drag or a choice of the eye height.
    void ShowCameraInBoxes();
    // The swing's range and 等角 for the mode of 投影図.
    void SetSwingRangeForMode();
    // Both camera views anew, then the arrows' own drawing of one where it was so.
    void RedrawCameraViews(CameraViewsDrawing drawing);
    void RepaintPictures();
    // After a change of the lines or the angles: Image1, then the camera views, which show both.
    void ToushiAndCameraViews();
    // The steps of FormCreate.
    void ReadSettings();
    void ShowCameraAtStart();
    void PlaceWindow(const class IniFile& settings);
    void NameTargetCadInCaption();
    void RegisterAppMessageFilter();
    void RunFormDestroyOnce();
    // A picture option's box at a keystroke: the value when valid, else the box marked.
    std::optional<double> TypedOption(QLineEdit& box, std::optional<double> (*valid)(double), const char* refusedTip);
    // The document's steps.
    void StartTrackingDocument();
    void NoteDocumentChange();
    void MarkDocumentSaved(const QString& path);
    void ShowCaption();
    void ShowCaption(bool modified);
    bool AskToSaveChanges();
    // At the close: the unsaved question, then the autosave goes (or, unasked, is brought up
    // to date); false when the user keeps the window.
    bool CloseDocument();
    bool SaveDocumentAs(const QString& path);
    std::optional<QString> AskSceneFile(bool forSave);
    std::optional<QString> AskViewName(const QString& title, const QString& name);
    void TellUser(const QString& text);
    void RememberRecentFile(const QString& path, bool keep);
    void FillRecentFilesMenu();
    void FillViewsMenu();
    void ShowViewAndPicture(const ViewSettings& view, const PictureOptions& picture);
    void ForgetHistory();
    std::uint64_t Fingerprint() const;
    // Runs one move of a camera drag; an error in it ends both drags before it goes on.
    void EndDragsOnError(const std::function<void()>& move);
    // The pictures after a move of a drag: those of ImageBase23Disp and Toushi.
    void DrawDragFrame();
    // After a change of the camera views' scale or origins: the scale box shows the scale, the
    // markers go where the camera is, and both views are drawn anew.
    void ShowMovedCameraViews();
    // The insert's picture recomputed for an export; nothing, with the reason on the status
    // line, when there is none to export.
    std::optional<ExportPicture> PictureToExport();

    TForm3Files files_;
    QSize designedSize_;
    StretchLayout stretch_;
    QDialog* targetCadDialog_ = nullptr;
    TMessageFilter* AppMessageFilter = nullptr;
    DragPictures drag_;  // kept between the moves of a camera drag
    DistanceMemory distances_;
    QString statusText_;
    QString captureFileFolder_;      // where the file dialog of the last capture from a file ended
    ScenePanels panels_;             // found once per change of a view's lines
    TLineSet visiblePieces_;         // of the last recompute with 隠線 on
    bool exportChoiceUsed_ = false;  // zepra.ini keeps the choice once the user has exported
    bool workflowRunning_ = false;
    bool closeRequested_ = false;
    bool formDestroyRun_ = false;
    bool restoring_ = false;  // the controls set by an undo or redo make no step
    CameraViewsDrawing cameraViewsDrawing_;
    std::function<void()> hookBeforeWorkflow_;  // the waits' message hook, put back afterwards

    QString baseCaption_;
    QString documentPath_;
    std::vector<NamedView> namedViews_;
    SceneFileContent newDocument_;  // what the window held at its start, which 新規 brings back
    bool trackingDocument_ = false;
    std::uint64_t savedFingerprint_ = 0, autosavedFingerprint_ = 0;
    std::unique_ptr<AutosaveSlot> autosave_;
    QTimer* autosaveTimer_ = nullptr;
    bool askBeforeClose_ = true;
};
