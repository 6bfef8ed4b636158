#include "AcadToushiUnit.h"

#include <optional>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWindow>

#include "AppTitle.h"
#include "AutosaveSlot.h"
#include "CadWaitDialog.h"
#include "projection/CameraControls.h"
#include "projection/CameraViewFrame.h"
#include "CameraViewGeometry.h"
#include "CanvasView.h"
#include "cadlink/Connection.h"
#include "projection/Drawing.h"
#include "hiddenlines/HiddenLines.h"
#include "ErrorReport.h"
#include "ExportDialog.h"
#include "IniFile.h"
#include "cadlink/MessageFilter.h"
#include "ProgramFiles.h"
#include "RefusedNumberMark.h"
#include "RefusedTips.h"
#include "Stacking.h"
#include "cadlink/TargetCadList.h"
#include "ToushiUnit2.h"
#include "UpDownControl.h"
#include "UserNumbers.h"
#include "UserTurnWatcher.h"
#include "WindowPlacement.h"

namespace {

// Settings file: sections and keys.
const QString kForm = QStringLiteral("Form"), kLeft = QStringLiteral("Left"), kTop = QStringLiteral("Top");
const QString kImage23 = QStringLiteral("Image23"), kScale = QStringLiteral("Scale");
const QString kCheckBox = QStringLiteral("CheckBox"), kToei = QStringLiteral("Toei");
const QString kPicture = QStringLiteral("Picture"), kHiddenLines = QStringLiteral("HiddenLines");
const QString kKeepLayers = QStringLiteral("KeepLayers");
const QString kSectionDistance = QStringLiteral("SectionDistance");
const QString kTargetCad = QStringLiteral("TargetCAD"), kProgId = QStringLiteral("progID");
const QString kAngleOfView = QStringLiteral("AngleOfView");

// The isometric view: pan 45, swing minus the angle whose tangent is 1/√2.
constexpr double kIsometricSwing = -35.26438968;
constexpr int kParallelSwingLimit = 90, kParallelSwing = -15, kPerspectiveSwingLimit = 30;

// A stored option that the box would refuse gives the default, as a damaged scale does.
double StoredOption(const IniFile& settings, const QString& key, std::optional<double> (*valid)(double),
                    double fallback) {
    return valid(settings.ReadFloat(kPicture, key, fallback)).value_or(fallback);
}

// A switch beyond the designed window goes into the settings once the user has turned it on,
// so that the file of a user who never did stays as the designed window writes it.
void WriteOptionOnceUsed(IniFile& settings, const QString& section, const QString& key, bool on) {
    if (on || !settings.ReadString(section, key, QString()).isEmpty()) settings.WriteBool(section, key, on);
}

// The same for a number: written once it differs from its default or is in the file already.
void WriteNumberOnceUsed(IniFile& settings, const QString& section, const QString& key, double value,
                         double defaultValue) {
    if (value != defaultValue || !settings.ReadString(section, key, QString()).isEmpty())
        settings.WriteFloat(section, key, value);
}

}  // namespace

TForm3Files FilesBeside(const QString& executablePath) {
    return {SettingsPathFor(executablePath), TargetCadListPathFor(executablePath), executablePath};
}

TForm3Files FilesBesideExecutable() { return FilesBeside(QCoreApplication::applicationFilePath()); }

TForm3::TForm3(TForm3Files files, QWidget* parent) : QWidget(parent, Qt::Window), files_(std::move(files)) {
    ShowModal = [](QDialog& dialog) { dialog.exec(); };
    ShowMessageBox = [](QMessageBox& box) { return box.exec(); };
    ShowPrompt = [](TForm4& dialog) { return dialog.exec(); };
    BuildControls();
    ConnectHandlers();
    Handle([this] { FormCreate(); });
    StartTrackingDocument();
    // On a screen of other pixels Image1 is drawn anew at that screen's resolution.
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, [this] { FitImage1ToItsView(); });
    history.Reset(CurrentSnapshot());  // the start is where undo stops
    UpdateUndoActions();
}

TForm3::~TForm3() { RunFormDestroyOnce(); }

// At the close, while the window is still there, so that a settings file that cannot be
// written is reported over the window; after the window had gone the box would have no
// window, and a program that nobody watches would never end. A window destroyed without a
// close (the tests) runs it as it goes.
void TForm3::RunFormDestroyOnce() {
    if (formDestroyRun_) return;
    formDestroyRun_ = true;
    Handle([this] { FormDestroy(); });
}

void TForm3::Handle(const std::function<void()>& handler, const char* step, const char* run) {
    RunReported(handler);
    // Also after a handler that failed half way: what it changed is undone as a step.
    if (step) RecordStep(step, run);
    RepaintPictures();
    NoteDocumentChange();
}

void TForm3::HandleMove(const std::function<void()>& handler) {
    const bool dragging = scene.Image2Drag || scene.Image3Drag;
    RunReported(handler);
    RepaintPictures();
    // A move without the button ends a drag whose release went elsewhere: its camera is new.
    if (dragging && !scene.Image2Drag && !scene.Image3Drag) NoteDocumentChange();
}

void TForm3::RepaintPictures() {
    Image1->update();
    Image2->update();
    Image3->update();
}

ViewSettings TForm3::CurrentView() const {
    ViewSettings view;
    // The last good angles: a box that holds no number is marked and the pictures stay.
    view.pan = UpDown1->Value();
    view.swing = UpDown2->Value();
    view.parallel = CheckBox4->isChecked();
    view.visible[0] = CheckBox1->isChecked();
    view.visible[1] = CheckBox2->isChecked();
    view.visible[2] = CheckBox3->isChecked();
    return view;
}

void TForm3::Toushi() {
    const ViewSettings view = CurrentView();
    ::Toushi(scene, view, Image1Bitmap, pictureOptions);
    if (!hiddenLinesBox->isChecked()) return;
    visiblePieces_ = HiddenLinePieces(scene, view, panels_, pictureOptions);
    DrawVisiblePieces(Image1Bitmap, scene, view, visiblePieces_, pictureOptions);
}

const TLineSet* TForm3::VisiblePieces() const { return hiddenLinesBox->isChecked() ? &visiblePieces_ : nullptr; }

void TForm3::ImageBase23Disp() {
    // Every change of the captured lines ends in this full redraw: a drag must not lay the old
    // lines over its next frame.
    drag_.Forget();
    cameraViewsDrawing_ = {};
    ::ImageBase23Disp(Image2Bitmap, Image3Bitmap, scene, CurrentView());
}

void TForm3::DrawDragFrame() {
    cameraViewsDrawing_ = {};  // the frame is that of ImageBase23Disp
    drag_.DrawFrame(scene, CurrentView(), Image1Bitmap, Image2Bitmap, Image3Bitmap, pictureOptions);
    // The drag's own picture is the wireframe in the mode's colour; the hidden-line picture and
    // the lines in their layers' colours need the computed set.
    if (hiddenLinesBox->isChecked() || pictureOptions.keepLayers) Toushi();
}

void TForm3::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    stretch_.Arrange((event->size() - designedSize_).expandedTo(QSize(0, 0)));
    FitImage1ToItsView();
}

void TForm3::FitImage1ToItsView() {
    const double ratio = Image1->devicePixelRatioF();
    const QSize pixels = DevicePixelSize(Image1->size(), ratio);
    const QImage& shown = Image1Bitmap.image();
    if (shown.size() == pixels && shown.devicePixelRatio() == ratio) return;
    Image1Bitmap = Canvas(pixels.width(), pixels.height());
    Image1Bitmap.image().setDevicePixelRatio(ratio);
    // The picture is framed for the bitmap's size: the same lines, larger or sharper.
    Handle([this] { Toushi(); });
}

void TForm3::ToushiAndCameraViews() {
    // Image1 first: at a scale of 0 the camera views fail, and Image1 must be new all the same.
    Toushi();
    ImageBase23Disp();
}

// ---- start and end ----

void TForm3::FormCreate() {
    TargetProgID = kDefaultTargetProgID;
    scene.MaxHeight = 0;
    // A step that fails is reported and the start goes on: whatever failed, the window still
    // needs its camera views, its message filter and its place above the CAD.
    RunReported([this] { ReadSettings(); });
    RunReported([this] { ShowCameraAtStart(); });
    RunReported([this] { NameTargetCadInCaption(); });
    RunReported([this] { RegisterAppMessageFilter(); });
    RunReported([this] { SetTopmost(*this, true); });
}

void TForm3::ReadSettings() {
    const IniFile settings(files_.settingsPath);
    PlaceWindow(settings);
    scene.Image23Scale = ScaleFromSettings(settings.ReadFloat(kImage23, kScale, kDefaultImage23Scale));
    // Fires Edit1Change only when the text changes, so a stored 200.4 stays 200.4.
    Edit1->setText(QString::fromStdString(ScaleText(scene.Image23Scale)));
    hiddenLinesBox->setChecked(settings.ReadBool(kPicture, kHiddenLines, false));
    keepLayersBox->setChecked(settings.ReadBool(kPicture, kKeepLayers, false));
    pictureOptions.keepLayers = keepLayersBox->isChecked();
    const PictureOptions defaults;
    pictureOptions.sectionDistance =
        StoredOption(settings, kSectionDistance, ValidSectionDistance, defaults.sectionDistance);
    pictureOptions.angleOfView = StoredOption(settings, kAngleOfView, ValidAngleOfView, defaults.angleOfView);
    sectionDistanceBox->setText(FormatUserGeneral(pictureOptions.sectionDistance));
    angleOfViewBox->setText(FormatUserGeneral(pictureOptions.angleOfView));
    CheckBox4->setChecked(settings.ReadBool(kCheckBox, kToei, false));
    CheckBox4Click();
    TargetProgID = settings.ReadString(kTargetCad, kProgId, QString::fromUtf8(TargetProgID)).toStdString();
    exportChoice = ReadExportChoice(settings);
}

void TForm3::ShowCameraAtStart() {
    scene.CameraX = kDefaultCameraX;
    scene.CameraY = kDefaultCameraY;
    scene.CameraZ = kDefaultCameraZ;
    ImageClear(Image1Bitmap);
    PlaceCameraViewOrigins(scene);
    PlaceCameraMarkers(scene);
    ImageBase23Disp();
    ShowCameraInBoxes();
}

void TForm3::PlaceWindow(const IniFile& settings) {
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->geometry());
    const auto placedFor = [&](const WindowFrame& frame) {
        const QPoint centred = CentredOn(primary, frame.size);
        const QPoint stored(settings.ReadInteger(kForm, kLeft, centred.x()),
                            settings.ReadInteger(kForm, kTop, centred.y()));
        return PlacedWindow(stored, frame, primary, screens);
    };
    const auto frameNow = [this] {
        return WindowFrame{frameGeometry().size(), geometry().top() - frameGeometry().top()};
    };
    // Moved before the platform window exists, the window is placed by its frame's corner, as
    // the settings mean it, also where a window manager adds the frame only later (X11): moved
    // only afterwards, its client area would go there, and the frame above it.
    move(placedFor(frameNow()));
    // Windows knows the frame once the window exists: centring and the checks need it, and the
    // move by the frame's visible corner, the one a close saves. Where the frame is still
    // unknown (X11), this is the same place and changes nothing.
    winId();
    move(placedFor(frameNow()));
}

void TForm3::NameTargetCadInCaption() {
    const TargetCadEntry defaultCad{"BricsCAD", kDefaultTargetProgID};
    const auto lines = ReadTargetCadListOrCreateIt(files_.targetCadListPath.toStdString(), defaultCad);
    if (const auto name = TargetCadNameFor(lines, TargetProgID))
        SetBaseCaption(QString::fromStdString(CaptionNamingTargetCad(kApplicationTitle, *name)));
}

void TForm3::RegisterAppMessageFilter() {
    AppMessageFilter = TMessageFilter::Create();
    CallWaitDecisions& decisions = AppMessageFilter->Decisions;
    decisions.SetQuestion([this](CadWaitReason reason) { return AskCadWait(reason, ShowMessageBox, *this); });
    decisions.SetSwitchToCad([] { SwitchToCadWindow(); });
    decisions.SetCancelInCad([] { CancelInCad(); });
    new UserTurnWatcher(*this, [this] {
        if (AppMessageFilter) AppMessageFilter->Decisions.UserTurnedToProgram();
    });
    AppMessageFilter->RegisterFilter();
}

void TForm3::FormDestroy() {
    // The filter goes back even when the settings cannot be written: the window is going away.
    struct RevokeOnExit {
        TMessageFilter*& filter;
        ~RevokeOnExit() {
            if (filter) filter->RevokeFilter();
            filter = nullptr;  // gone with its revoke; the window's last events find no filter
        }
    } revoke{AppMessageFilter};
    IniFile settings(files_.settingsPath);
    settings.WriteInteger(kForm, kLeft, pos().x());
    settings.WriteInteger(kForm, kTop, pos().y());
    settings.WriteFloat(kImage23, kScale, scene.Image23Scale);
    settings.WriteBool(kCheckBox, kToei, CheckBox4->isChecked());
    WriteOptionOnceUsed(settings, kPicture, kHiddenLines, hiddenLinesBox->isChecked());
    WriteOptionOnceUsed(settings, kPicture, kKeepLayers, keepLayersBox->isChecked());
    settings.WriteString(kTargetCad, kProgId, QString::fromStdString(TargetProgID));
    const PictureOptions defaults;
    WriteNumberOnceUsed(settings, kPicture, kSectionDistance, pictureOptions.sectionDistance, defaults.sectionDistance);
    WriteNumberOnceUsed(settings, kPicture, kAngleOfView, pictureOptions.angleOfView, defaults.angleOfView);
    if (exportChoiceUsed_ || HasExportChoice(settings)) WriteExportChoice(settings, exportChoice);
    settings.Save();  // all at once: a kill while saving leaves the old file whole
}

void TForm3::Button4Click() {
    if (!targetCadDialog_) return;
    SetTopmost(*this, false);
    SetTopmost(*targetCadDialog_, true);
    ShowModal(*targetCadDialog_);
    SetTopmost(*targetCadDialog_, false);
    SetTopmost(*this, true);
}

// ---- camera views ----

void TForm3::Image2MouseDown() {
    drag_.Forget();
    scene.Image2Drag = true;
    UpdateUndoActions();
}

void TForm3::Image2MouseMove(int X, int Y) {
    EndDragsOnError([this, X, Y] {
        const PlanDragResult drag = MoveCameraInPlanView(scene, X, Y);
        if (!drag.moved) return;
        Edit4->setText(QString::fromStdString(PanText(drag.pan)));
        ShowCameraInBoxes();
        DrawDragFrame();
    });
}

void TForm3::Image2MouseUp() {
    scene.Image2Drag = false;
    drag_ = {};  // its lines take 32 bytes each
}

void TForm3::Image2Click() {
    Edit4->setFocus();
    Edit4->deselect();
}

void TForm3::Image2MouseWheel(int X, int Y, int notches) {
    ZoomCameraViewsAbout(scene, CameraViewPicture::Plan, X, Y, ZoomedScale(scene.Image23Scale, notches));
    ShowMovedCameraViews();
}

void TForm3::Image2MiddleDrag(int dx, int dy) {
    PanCameraView(scene, CameraViewPicture::Plan, dx, dy);
    ShowMovedCameraViews();
}

void TForm3::Image3MouseWheel(int X, int Y, int notches) {
    ZoomCameraViewsAbout(scene, CameraViewPicture::Height, X, Y, ZoomedScale(scene.Image23Scale, notches));
    ShowMovedCameraViews();
}

void TForm3::Image3MiddleDrag(int dx, int dy) {
    PanCameraView(scene, CameraViewPicture::Height, dx, dy);
    ShowMovedCameraViews();
}

void TForm3::FitCameraViewsClick() {
    FitCameraViews(scene);
    ShowMovedCameraViews();
}

void TForm3::ShowMovedCameraViews() {
    {
        // The scale is set already, with the origins that go with it.
        const QSignalBlocker quiet(Edit1);
        Edit1->setText(QString::fromStdString(ScaleText(scene.Image23Scale)));
    }
    ClearRefusedNumber(*Edit1);
    PlaceCameraMarkers(scene);
    ImageBase23Disp();
}

void TForm3::Image3MouseDown() {
    drag_.Forget();
    scene.Image3Drag = true;
    UpdateUndoActions();
}

void TForm3::Image3MouseMove(int X, int Y) {
    EndDragsOnError([this, X, Y] {
        if (!MoveEyeHeightInHeightView(scene, X, Y)) return;
        ShowCameraInBoxes();
        DrawDragFrame();
    });
}

void TForm3::Image3MouseUp() {
    scene.Image3Drag = false;
    drag_ = {};
}

void TForm3::EndDragsOnError(const std::function<void()>& move) {
    // The error box takes the mouse release: a drag left on would go on with every hover
    // afterwards, and fail and raise the box again.
    try {
        move();
    } catch (...) {
        scene.Image2Drag = false;
        scene.Image3Drag = false;
        throw;
    }
}

void TForm3::Image3Click() {
    Edit5->setFocus();
    Edit5->deselect();
}

void TForm3::ShowCameraInBoxes() {
    const std::pair<QLineEdit*, std::int32_t> boxes[] = {
        {cameraXBox, scene.CameraX}, {cameraYBox, scene.CameraY}, {cameraZBox, scene.CameraZ}};
    for (const auto& [box, coordinate] : boxes) {
        box->setText(QString::number(coordinate));
        ClearRefusedNumber(*box);
    }
}

// As the angles, at each keystroke. The pan stays as it is: a typed place is not a drag
// toward the building, and the user may have turned the camera on purpose.
void TForm3::CameraXChange() {
    const std::optional<double> x = TypedOption(*cameraXBox, ValidCameraCoordinate, kRefusedCameraXTip);
    if (!x) return;
    scene.CameraX = static_cast<std::int32_t>(*x);
    PlacePlanMarker(scene);
    ToushiAndCameraViews();
}

void TForm3::CameraYChange() {
    const std::optional<double> y = TypedOption(*cameraYBox, ValidCameraCoordinate, kRefusedCameraYTip);
    if (!y) return;
    scene.CameraY = static_cast<std::int32_t>(*y);
    PlacePlanMarker(scene);
    ToushiAndCameraViews();
}

void TForm3::CameraZChange() {
    const std::optional<double> z = TypedOption(*cameraZBox, ValidCameraCoordinate, kRefusedCameraZTip);
    if (!z) return;
    scene.CameraZ = static_cast<std::int32_t>(*z);
    PlaceHeightMarker(scene);
    ToushiAndCameraViews();
}

void TForm3::EyeHeightClick(std::int32_t height) {
    scene.CameraZ = height;
    ShowCameraInBoxes();
    PlaceHeightMarker(scene);
    ToushiAndCameraViews();
}

// ---- angles, switches, scale ----

// The angles take effect at each keystroke that leaves a good number in their box, not at
// Enter or when the box is left: the picture then always shows what the box shows, and there
// is no typed angle that the insert could take while the picture shows another. A frame costs
// as much as a step of the arrows, which repeat as fast when held down.
void TForm3::Edit4Change() { ToushiAndCameraViews(); }

void TForm3::Edit5Change() { ToushiAndCameraViews(); }

void TForm3::UpDown1Click() {
    DrawPlanViewForPan(Image2Bitmap, scene, CurrentView().pan);
    cameraViewsDrawing_.planForPan = true;
    Toushi();
}

void TForm3::UpDown2Click() {
    DrawHeightViewForSwing(Image3Bitmap, scene, CurrentView().swing);
    cameraViewsDrawing_.heightForSwing = true;
    Toushi();
}

void TForm3::SpeedButton1Click() {
    scene.RightLines.clear();
    ToushiAndCameraViews();
}

void TForm3::SpeedButton2Click() {
    scene.LeftLines.clear();
    ToushiAndCameraViews();
}

void TForm3::SpeedButton3Click() {
    scene.PlanLines.clear();
    ToushiAndCameraViews();
}

void TForm3::SpeedButton4Click() {
    Edit4->setText(QStringLiteral("45"));
    Edit5->setText(FormatUserFixed(kIsometricSwing, 8));
    ToushiAndCameraViews();
}

void TForm3::CheckBox1Click() { Toushi(); }

void TForm3::KeepLayersClick() {
    pictureOptions.keepLayers = keepLayersBox->isChecked();
    Toushi();
}

void TForm3::SetSwingRangeForMode() {
    const bool parallel = CheckBox4->isChecked();
    SpeedButton4->setEnabled(parallel);
    const int limit = parallel ? kParallelSwingLimit : kPerspectiveSwingLimit;
    UpDown2->SetRange(-limit, limit);
}

void TForm3::CheckBox4Click() {
    SetSwingRangeForMode();
    if (CheckBox4->isChecked()) {
        UpDown2->SetPosition(kParallelSwing);
    } else {
        const double swing = CurrentView().swing;
        if (swing < -kPerspectiveSwingLimit || swing > kPerspectiveSwingLimit) UpDown2->SetPosition(0);
    }
    ToushiAndCameraViews();
}

void TForm3::Edit1Change() {
    // At every keystroke, as the angles; a refused text leaves the camera views at the last
    // good scale. The main picture does not depend on the scale.
    const std::optional<double> scale = TypedOption(*Edit1, ScaleFromTyped, kRefusedScaleTip);
    if (!scale) return;
    scene.Image23Scale = *scale;
    drag_.Forget();
    // The camera stays where it is and its markers go to it at the new scale; left on their
    // pixels they would stand for another place, and the next drag would jump there.
    PlaceCameraMarkers(scene);
    ImageBase23Disp();
}

// As the angles: at every keystroke, and a refused text keeps the last good value.
std::optional<double> TForm3::TypedOption(QLineEdit& box, std::optional<double> (*valid)(double),
                                          const char* refusedTip) {
    const std::optional<double> typed = ParseUserNumber(box.text());
    const std::optional<double> value = typed ? valid(*typed) : std::nullopt;
    if (!value)
        MarkRefusedNumber(box, QString::fromUtf8(refusedTip));
    else
        ClearRefusedNumber(box);
    return value;
}

void TForm3::SectionDistanceChange() {
    const std::optional<double> distance = TypedOption(*sectionDistanceBox, ValidSectionDistance, kRefusedSectionTip);
    if (!distance) return;
    pictureOptions.sectionDistance = *distance;
    Toushi();
}

void TForm3::AngleOfViewChange() {
    const std::optional<double> angle = TypedOption(*angleOfViewBox, ValidAngleOfView, kRefusedAngleTip);
    if (!angle) return;
    pictureOptions.angleOfView = *angle;
    Toushi();
}
