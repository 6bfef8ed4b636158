// The window's part of undo and redo: snapshots of what it holds taken after each step and
// put back, and the 編集 menu's two items.
#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "AcadToushiUnit.h"
#include "RefusedTips.h"
#include "StepLabels.h"
#include "UpDownControl.h"
#include "projection/CameraControls.h"
#include "projection/Drawing.h"

namespace {

std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

// A box whose handler runs at each change of its text: the text as it was, without the handler.
void SetTextQuietly(QLineEdit& box, const std::string& text) {
    const QSignalBlocker quiet(box);
    box.setText(QString::fromStdString(text));
}

QString ItemText(const char* item, const std::string& label) {
    QString text = QString::fromUtf8(item);
    if (!label.empty()) text += QStringLiteral(": ") + QString::fromStdString(label);
    return text;
}

// Takes the undo and redo keys that a line edit would keep for its own text.
class UndoKeysToMenu : public QObject {
public:
    UndoKeysToMenu(QAction& undo, QAction& redo, QObject* parent) : QObject(parent), undo_(undo), redo_(redo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const QKeySequence pressed(static_cast<const QKeyEvent&>(*event).keyCombination());
        for (QAction* action : {&undo_, &redo_}) {
            if (!action->shortcuts().contains(pressed)) continue;
            if (action->isEnabled()) action->trigger();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAction& undo_;
    QAction& redo_;
};

}  // namespace

Snapshot TForm3::CurrentSnapshot() const {
    Snapshot snapshot = SnapshotOfScene(scene, &history.Present());
    snapshot.view = CurrentView();
    snapshot.options = pictureOptions;
    snapshot.options.hiddenLines = hiddenLinesBox->isChecked();
    snapshot.texts = {Text(Edit4),          Text(Edit5),      Text(Edit1),      Text(sectionDistanceBox),
                      Text(angleOfViewBox), Text(cameraXBox), Text(cameraYBox), Text(cameraZBox)};
    snapshot.drawing = cameraViewsDrawing_;
    return snapshot;
}

void TForm3::RecordStep(const char* label, const char* run) {
    if (restoring_) return;
    history.Record(label, CurrentSnapshot(), run);
    UpdateUndoActions();
}

void TForm3::UpdateUndoActions() {
    // Not while a capture or insert runs: it works on the scene that an undo would replace.
    // A drag under way is a step to undo before its release.
    const bool dragging = scene.Image2Drag || scene.Image3Drag;
    menus.undo->setEnabled(!workflowRunning_ && (history.CanUndo() || dragging));
    menus.redo->setEnabled(!workflowRunning_ && history.CanRedo());
    menus.undo->setText(ItemText("元に戻す", history.UndoLabel()));
    menus.redo->setText(ItemText("やり直し", history.RedoLabel()));
}

void TForm3::TakeUndoKeysFromBoxes() {
    auto* keys = new UndoKeysToMenu(*menus.undo, *menus.redo, this);
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(keys);
}

void TForm3::EndDragsAsSteps() {
    if (scene.Image2Drag) {
        Image2MouseUp();
        RecordStep(kPlanDragStep);
    }
    if (scene.Image3Drag) {
        Image3MouseUp();
        RecordStep(kHeightDragStep);
    }
}

void TForm3::UndoClick() {
    if (workflowRunning_) return;
    EndDragsAsSteps();
    if (const Snapshot* before = history.Undo()) RestoreSnapshot(*before);
    UpdateUndoActions();
}

void TForm3::RedoClick() {
    if (workflowRunning_) return;
    EndDragsAsSteps();
    if (const Snapshot* after = history.Redo()) RestoreSnapshot(*after);
    UpdateUndoActions();
}

void TForm3::RestoreSnapshot(const Snapshot& snapshot) {
    struct Restoring {
        bool& flag;
        ~Restoring() { flag = false; }
    } restoring{restoring_ = true};
    RestoreScene(snapshot, scene);
    // The box says whether hidden lines are removed; the window's options leave that to it.
    const bool hiddenLines = pictureOptions.hiddenLines;
    pictureOptions = snapshot.options;
    pictureOptions.hiddenLines = hiddenLines;
    hiddenLinesBox->setChecked(snapshot.options.hiddenLines);
    keepLayersBox->setChecked(snapshot.options.keepLayers);

    const ViewSettings& view = snapshot.view;
    CheckBox1->setChecked(view.visible[0]);
    CheckBox2->setChecked(view.visible[1]);
    CheckBox3->setChecked(view.visible[2]);
    CheckBox4->setChecked(view.parallel);
    SetSwingRangeForMode();
    UpDown1->SetValueAndText(view.pan, QString::fromStdString(snapshot.texts.pan));
    UpDown2->SetValueAndText(view.swing, QString::fromStdString(snapshot.texts.swing));

    // Each box as it was, marked again where its text is refused.
    const struct {
        QLineEdit* box;
        const std::string& text;
        std::optional<double> (*valid)(double);
        const char* refusedTip;
    } boxes[] = {
        {Edit1, snapshot.texts.scale, ScaleFromTyped, kRefusedScaleTip},
        {sectionDistanceBox, snapshot.texts.sectionDistance, ValidSectionDistance, kRefusedSectionTip},
        {angleOfViewBox, snapshot.texts.angleOfView, ValidAngleOfView, kRefusedAngleTip},
        {cameraXBox, snapshot.texts.cameraX, ValidCameraCoordinate, kRefusedCameraXTip},
        {cameraYBox, snapshot.texts.cameraY, ValidCameraCoordinate, kRefusedCameraYTip},
        {cameraZBox, snapshot.texts.cameraZ, ValidCameraCoordinate, kRefusedCameraZTip},
    };
    for (const auto& box : boxes) {
        SetTextQuietly(*box.box, box.text);
        TypedOption(*box.box, box.valid, box.refusedTip);
    }

    Toushi();
    RedrawCameraViews(snapshot.drawing);
}

void TForm3::RedrawCameraViews(CameraViewsDrawing drawing) {
    ImageBase23Disp();
    if (drawing.planForPan) DrawPlanViewForPan(Image2Bitmap, scene, CurrentView().pan);
    if (drawing.heightForSwing) DrawHeightViewForSwing(Image3Bitmap, scene, CurrentView().swing);
    cameraViewsDrawing_ = drawing;
}
