// The main window's controls: captions, places and the wiring of their events.
#include <algorithm>

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "AcadToushiUnit.h"
#include "AppTitle.h"
#include "CanvasView.h"
#include "MainMenu.h"
#include "StretchLayout.h"
#include "StepLabels.h"
#include "cadlink/Connection.h"
#include "UpDownControl.h"

namespace {

constexpr int kClientWidth = 540, kClientHeight = 417;
// The status line goes below the designed window, which keeps its own layout above it.
constexpr int kStatusLineHeight = 20, kCancelButtonWidth = 72;
// The picture's options at the left of the status line's row.
constexpr int kOptionBoxWidth = 54, kAngleBoxWidth = 36, kOptionGap = 4;
constexpr int kCheckBoxIndicatorRoom = 22;  // the box and its gap before the caption

// Left column: a row of buttons, the main picture, then one column per captured view.
constexpr int kLeftX = 4, kTopRowY = 4, kRowHeight = 22;
constexpr int kImage1Y = kTopRowY + kRowHeight + 4;
constexpr int kCaptureRowY = kImage1Y + kImage1Height + 6;
constexpr int kCaptureColumnWidth = 105, kCaptureColumnGap = (kImage1Width - 3 * kCaptureColumnWidth) / 2;
constexpr int kCaptureButtonHeight = 24;
// Right column: each camera view with the row of its angle under it. The two pictures leave
// 53 pixels of the height for both rows, so the rows are as low as an edit box can be, and the
// swing row takes the rest down to the bottom edge for its label's two lines.
constexpr int kRightX = kLeftX + kImage1Width + 4, kRightWidth = kImage2Width;
constexpr int kAngleRowHeight = 20;
constexpr int kImage2Y = 3, kPanRowY = kImage2Y + kImage2Height + 2;
constexpr int kImage3Y = kPanRowY + kAngleRowHeight + 2, kSwingRowY = kImage3Y + kImage3Height + 1;
constexpr int kSwingRowHeight = kClientHeight - 1 - kSwingRowY;
constexpr int kSwingBoxY = kSwingRowY + (kSwingRowHeight - kAngleRowHeight) / 2;
constexpr int kPanLabelWidth = 26, kPanEditWidth = 38, kSpinWidth = 16, kScaleEditWidth = 54;
constexpr int kPerspectiveSwingDesign = 30;  // the swing range of perspective mode, the designed mode
constexpr int kFullTurn = 360;               // the pan: a camera may look from any side
static_assert(kSwingRowHeight >= kAngleRowHeight, "the swing row must hold its edit box");

// The longest text that the swing box is given: the isometric swing of 等角.
constexpr char kLongestSwingText[] = "-35.26438968";
// An edit box's frame, its inner margins and the caret, with a little air.
constexpr int kEditBoxChrome = 14;
constexpr char kSwingCaption[] = "スイング角度(0=2点透視)";
// The camera views' fit sits in the swing row, in the room between its caption and its box.
constexpr char kFitCaption[] = "全体";
constexpr int kToolButtonChrome = 8;
// The camera boxes show a camera in the camera views' reach at the usual scales whole, with
// less air than the other boxes: the row over the right column holds 全体 as well.
constexpr char kTypicalCameraText[] = "-25000";
constexpr int kCameraBoxChrome = 11, kCameraLabelGap = 3, kEyeHeightButtonWidth = 14;
// The eye heights to choose for Z, in millimetres.
constexpr struct {
    const char* caption;
    std::int32_t height;
} kEyeHeights[] = {{"立った目の高さ 1500", 1500}, {"座った目の高さ 1200", 1200}};
// Over the empty main picture: where a new user starts.
constexpr char kFirstStepHint[] = "まず下の「右立面」で、CAD から右立面の図を取り込みます";

QFont WindowFont() {
    // Tahoma has no Japanese; where it is missing a Japanese gothic keeps the labels legible.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(8);
        return font;
    }
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSize(8);
    // Hinted, the gothic draws its built-in bitmaps at this size, whose period has a tail:
    // "-35.26438968" would read as "-35,26438968". Its outlines draw a plain point.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

template <class Control>
Control* Place(Control* control, int x, int y, int width, int height) {
    control->setGeometry(x, y, width, height);
    return control;
}

QPushButton* Button(const char* caption, QWidget* parent) {
    return new QPushButton(QString::fromUtf8(caption), parent);
}

QToolButton* SpeedButton(const char* caption, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(caption));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QCheckBox* CheckBox(const char* caption, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setChecked(checked);
    return box;
}

QLineEdit* NumberEdit(const char* text, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel* Label(const char* caption, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return label;
}

// A drop-down of the eye heights; each choice runs choose with its height.
QToolButton* EyeHeightButton(QWidget* parent, const std::function<void(std::int32_t)>& choose) {
    auto* button = new QToolButton(parent);
    button->setArrowType(Qt::DownArrow);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(button);
    for (const auto& eye : kEyeHeights) {
        const std::int32_t height = eye.height;
        QObject::connect(menu->addAction(QString::fromUtf8(eye.caption)), &QAction::triggered, button,
                         [choose, height] { choose(height); });
    }
    button->setMenu(menu);
    return button;
}

int EditWidthFor(const QFontMetrics& metrics, const char* longestText) {
    return metrics.horizontalAdvance(QString::fromUtf8(longestText)) + kEditBoxChrome;
}

// The swing caption does not fit on one line beside a box that shows the isometric swing
// whole, so it wraps before its parenthesis: the label is as wide as the wider half, plus a
// little for the rounding of the wrapped text's advances.
int SwingLabelWidth(const QFontMetrics& metrics) {
    constexpr int kRoundingSlack = 2;
    const QString caption = QString::fromUtf8(kSwingCaption);
    const qsizetype bracket = caption.indexOf(u'(');
    const int widerHalf =
        std::max(metrics.horizontalAdvance(caption.left(bracket)), metrics.horizontalAdvance(caption.mid(bracket)));
    return widerHalf + kRoundingSlack;
}

void Tip(QWidget* control, const char* text) { control->setToolTip(QString::fromUtf8(text)); }

// What each control does, for a user who meets the window for the first time.
void GiveToolTips(TForm3& form) {
    Tip(form.Button4, "取り込みと挿入の相手にする CAD を選びます");
    Tip(form.CheckBox4, "オンで投影図（平行投影）、オフで透視図を描きます");
    Tip(form.SpeedButton4, "等角投影の向き（パン 45°、スイング -35.26°）にします。投影図のときに使えます");
    Tip(form.Button2, "いまの絵を DXF のブロックにして CAD に挿入します。挿入点は CAD でクリックします");
    Tip(form.Button1, "CAD で右立面の図を選んで Enter、左下の基点をクリックし、手前への距離を入れて取り込みます");
    Tip(form.Button3, "CAD で左立面の図を選んで Enter、右下の基点をクリックし、手前への距離を入れて取り込みます");
    Tip(form.Button5, "CAD で平面（または 3D）の図を選んで Enter、左下の基点をクリックし、高さを入れて取り込みます");
    Tip(form.CheckBox1, "右立面の線を絵に描きます");
    Tip(form.CheckBox2, "左立面の線を絵に描きます");
    Tip(form.CheckBox3, "平面の線を絵に描きます");
    Tip(form.SpeedButton1, "取り込んだ右立面の線を消します（Ctrl+Z で線が戻ります）");
    Tip(form.SpeedButton2, "取り込んだ左立面の線を消します（Ctrl+Z で線が戻ります）");
    Tip(form.SpeedButton3, "取り込んだ平面の線を消します（Ctrl+Z で線が戻ります）");
    Tip(form.Image2,
        "上から見たカメラ: "
        "ドラッグしてカメラの位置を動かします。ホイールで拡大・縮小、中ボタンのドラッグで図を動かします");
    Tip(form.Image3,
        "横から見たカメラ: ドラッグして目の高さを動かします。ホイールで拡大・縮小、中ボタンのドラッグで図を動かします");
    Tip(form.fitCameraViewsButton, "取り込んだ線とカメラがすべて入るように、両方のカメラ図の縮尺と位置を合わせます");
    Tip(form.Edit4, "パン: カメラの水平の向き（度、0～360）。↑↓ キーか矢印で 1 度ずつ変わります");
    Tip(form.UpDown1->decreaseButton(), "パンを 1 度減らします");
    Tip(form.UpDown1->increaseButton(), "パンを 1 度増やします");
    Tip(form.Edit1, "カメラ図の縮尺: 1 ピクセルあたりの図面の単位数");
    Tip(form.Edit5, "スイング角度: カメラの上下の向き（度）。0 で 2 点透視。↑↓ キーか矢印で 1 度ずつ変わります");
    Tip(form.UpDown2->increaseButton(), "スイング角度を 1 度増やします");
    Tip(form.UpDown2->decreaseButton(), "スイング角度を 1 度減らします");
    Tip(form.hiddenLinesBox, "隠線: 壁や床に隠れる線を消した絵にします（挿入するブロックも同じ）");
    Tip(form.cancelInCadButton, "CAD に Esc を送り、いま CAD でしている選択や基点の指示を取り消します");
    Tip(form.sectionDistanceBox,
        "断面距離: 目からこの距離（図面の単位）より近い部分は透視図に描きません。カメラを建物の中に置くときに使います");
    Tip(form.angleOfViewBox, "画角: 断面で線が切れた透視図を、この角度（度）で絵の幅に収めます");
    Tip(form.keepLayersBox, "画層を保つ: 線を元の図形の色で描き、挿入するブロックの線に元の画層と色を付けます");
    Tip(form.cameraXBox, "カメラの X（図面の単位）。打ち込むとすぐカメラが動きます");
    Tip(form.cameraYBox, "カメラの Y（図面の単位）。打ち込むとすぐカメラが動きます");
    Tip(form.cameraZBox, "カメラの Z、目の高さ（図面の単位）。打ち込むとすぐカメラが動きます");
    Tip(form.eyeHeightButton, "目の高さを選びます: 立った目の高さ 1500、座った目の高さ 1200（mm）");
    form.UpDown1->SetRefusedTip(QString::fromUtf8("パンには %1～%2 の数を入れてください。絵は前のパンのままです"));
    form.UpDown2->SetRefusedTip(
        QString::fromUtf8("スイング角度には %1～%2 の数を入れてください。絵は前の角度のままです"));
}

}  // namespace

void TForm3::BuildControls() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    SetBaseCaption(QString::fromUtf8(kDesignedCaption));
    setFont(WindowFont());

    // Top row of the left column.
    Button4 = Place(Button("CAD", this), kLeftX, kTopRowY, 48, kRowHeight);
    CheckBox4 = Place(CheckBox("投影図", false, this), kLeftX + 58, kTopRowY, 64, kRowHeight);
    SpeedButton4 = Place(SpeedButton("等角", this), kLeftX + 124, kTopRowY, 44, kRowHeight);
    SpeedButton4->setEnabled(false);
    hiddenLinesBox = Place(CheckBox("隠線", false, this), kLeftX + 178, kTopRowY, 52, kRowHeight);
    Button2 = Place(Button("CAD へ挿入", this), kLeftX + kImage1Width - 90, kTopRowY, 90, kRowHeight);

    Image1 = Place(new CanvasView(Image1Bitmap, this), kLeftX, kImage1Y, kImage1Width, kImage1Height);

    // One column per captured view: its capture button, its switch and its clear button.
    const struct {
        const char* caption;
        QPushButton** button;
        QCheckBox** visible;
        QToolButton** clear;
    } columns[] = {{"右立面", &Button1, &CheckBox1, &SpeedButton1},
                   {"左立面", &Button3, &CheckBox2, &SpeedButton2},
                   {"平面／３Ｄ", &Button5, &CheckBox3, &SpeedButton3}};
    int x = kLeftX;
    for (const auto& column : columns) {
        const int secondRowY = kCaptureRowY + kCaptureButtonHeight + 3;
        *column.button =
            Place(Button(column.caption, this), x, kCaptureRowY, kCaptureColumnWidth, kCaptureButtonHeight);
        *column.visible = Place(CheckBox("表示", true, this), x + 14, secondRowY, 52, kCaptureButtonHeight);
        *column.clear = Place(SpeedButton("消", this), x + 68, secondRowY, 24, kCaptureButtonHeight);
        x += kCaptureColumnWidth + kCaptureColumnGap;
    }

    // Right column: plan view, pan and scale, height view, swing.
    const QFontMetrics metrics(font());
    Image2 = Place(new CanvasView(Image2Bitmap, this), kRightX, kImage2Y, kImage2Width, kImage2Height);
    Label4 = Place(Label("パン", this), kRightX, kPanRowY, kPanLabelWidth, kAngleRowHeight);
    Edit4 = Place(NumberEdit("45", this), kRightX + kPanLabelWidth, kPanRowY, kPanEditWidth, kAngleRowHeight);
    UpDown1 = Place(new UpDownControl(Qt::Horizontal, *Edit4, 0, kFullTurn, 45, this), Edit4->geometry().right() + 1,
                    kPanRowY, 2 * kSpinWidth, kAngleRowHeight);
    Edit1 = Place(NumberEdit("200", this), kRightX + kRightWidth - kScaleEditWidth, kPanRowY, kScaleEditWidth,
                  kAngleRowHeight);
    const int scaleLabelX = UpDown1->geometry().right() + 2;
    Label1 = Place(Label("表示尺度", this), scaleLabelX, kPanRowY, Edit1->x() - 2 - scaleLabelX, kAngleRowHeight);
    Label1->setAlignment(Qt::AlignVCenter | Qt::AlignRight);

    Image3 = Place(new CanvasView(Image3Bitmap, this), kRightX, kImage3Y, kImage3Width, kImage3Height);
    const int swingEditWidth = EditWidthFor(metrics, kLongestSwingText);
    const int swingArrowsX = kRightX + kRightWidth - kSpinWidth;
    Edit5 = Place(NumberEdit("0", this), swingArrowsX - swingEditWidth, kSwingBoxY, swingEditWidth, kAngleRowHeight);
    UpDown2 = Place(new UpDownControl(Qt::Vertical, *Edit5, -kPerspectiveSwingDesign, kPerspectiveSwingDesign, 0, this),
                    swingArrowsX, kSwingBoxY, kSpinWidth, kAngleRowHeight);
    Label5 = Place(Label(kSwingCaption, this), kRightX, kSwingRowY, SwingLabelWidth(metrics), kSwingRowHeight);
    Label5->setWordWrap(true);
    fitCameraViewsButton = SpeedButton(kFitCaption, this);
    fitCameraViewsButton->setMinimumWidth(metrics.horizontalAdvance(QString::fromUtf8(kFitCaption)) +
                                          kToolButtonChrome);

    const int sectionLabelWidth = metrics.horizontalAdvance(QString::fromUtf8("断面距離")) + kOptionGap;
    sectionDistanceLabel = Place(Label("断面距離", this), kLeftX, kClientHeight, sectionLabelWidth, kStatusLineHeight);
    sectionDistanceBox = Place(NumberEdit("1", this), sectionDistanceLabel->geometry().right() + 1, kClientHeight,
                               kOptionBoxWidth, kStatusLineHeight - 1);
    const int angleLabelX = sectionDistanceBox->geometry().right() + 1 + kOptionGap;
    const int angleLabelWidth = metrics.horizontalAdvance(QString::fromUtf8("画角")) + kOptionGap;
    angleOfViewLabel = Place(Label("画角", this), angleLabelX, kClientHeight, angleLabelWidth, kStatusLineHeight);
    angleOfViewBox = Place(NumberEdit("60", this), angleOfViewLabel->geometry().right() + 1, kClientHeight,
                           kAngleBoxWidth, kStatusLineHeight - 1);
    // 画層を保つ has no room in the top row beside 隠線: it sits with the picture's other options.
    const int keepLayersWidth = metrics.horizontalAdvance(QString::fromUtf8("画層を保つ")) + kCheckBoxIndicatorRoom;
    keepLayersBox = Place(CheckBox("画層を保つ", false, this), angleOfViewBox->geometry().right() + 1 + kOptionGap,
                          kClientHeight, keepLayersWidth, kStatusLineHeight);
    const int statusX = keepLayersBox->geometry().right() + 1 + 2 * kOptionGap;
    statusLine = Place(Label("", this), statusX, kClientHeight,
                       kClientWidth - kLeftX - kCancelButtonWidth - 4 - statusX, kStatusLineHeight);
    statusLine->setTextFormat(Qt::PlainText);  // file names and the CAD's words, never markup
    cancelInCadButton = Place(Button("取り消し", this), kClientWidth - kLeftX - kCancelButtonWidth, kClientHeight,
                              kCancelButtonWidth, kStatusLineHeight - 1);
    cancelInCadButton->hide();

    Image1->SetHint(QString::fromUtf8(kFirstStepHint),
                    [this] { return scene.RightLines.empty() && scene.LeftLines.empty() && scene.PlanLines.empty(); });

    menus = BuildMainMenus(*this);
    // The right column has no room left for 全体 and the camera's numbers at the designed size:
    // the bar's right end, above the camera views, has.
    menus.bar->setCornerWidget(CameraViewsRow(menus.bar->sizeHint().height()), Qt::TopRightCorner);
    const int menuBarHeight = MoveControlsBelowMenuBar(*this, *menus.bar);
    menus.bar->setGeometry(0, 0, kClientWidth, menuBarHeight);
    GiveToolTips(*this);
    designedSize_ = QSize(kClientWidth, menuBarHeight + kClientHeight + kStatusLineHeight);
    setMinimumSize(designedSize_);
    resize(designedSize_);
    StretchWithTheWindow();
}

// Image1 takes what the window grows by; the right column keeps beside it, the rows under it
// keep below it, and the bar and the status line take the width.
void TForm3::StretchWithTheWindow() {
    constexpr Stretch kRight{.moveRight = true}, kDown{.moveDown = true};
    stretch_.Add(menus.bar, {.widen = true});
    stretch_.Add(Button2, kRight);
    stretch_.Add(Image1, {.widen = true, .heighten = true});
    for (QWidget* control : std::initializer_list<QWidget*>{Button1, Button3, Button5, CheckBox1, CheckBox2, CheckBox3,
                                                            SpeedButton1, SpeedButton2, SpeedButton3})
        stretch_.Add(control, kDown);
    for (QWidget* control :
         std::initializer_list<QWidget*>{Image2, Label4, Edit4, UpDown1, Label1, Edit1, Image3, Label5, Edit5, UpDown2})
        stretch_.Add(control, kRight);
    for (QWidget* control : std::initializer_list<QWidget*>{sectionDistanceLabel, sectionDistanceBox, angleOfViewLabel,
                                                            angleOfViewBox, keepLayersBox})
        stretch_.Add(control, kDown);
    stretch_.Add(statusLine, {.moveDown = true, .widen = true});
    stretch_.Add(cancelInCadButton, {.moveRight = true, .moveDown = true});
}

// The row at the bar's right end, over the camera views: 全体, then the camera's X, Y and Z,
// each box with its label before it, and the eye heights. It fits above the right column at
// the designed size, so the labels and boxes are as narrow as their texts allow. A layout
// gives the row the size that the bar asks of it.
QWidget* TForm3::CameraViewsRow(int rowHeight) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fitCameraViewsButton->setParent(row);
    fitCameraViewsButton->setFixedSize(fitCameraViewsButton->minimumWidth(), rowHeight);
    layout->addWidget(fitCameraViewsButton);
    const QFontMetrics metrics(font());
    const int boxWidth = metrics.horizontalAdvance(QString::fromUtf8(kTypicalCameraText)) + kCameraBoxChrome;
    const struct {
        const char* caption;
        QLabel** label;
        QLineEdit** box;
    } boxes[] = {
        {"X", &cameraXLabel, &cameraXBox}, {"Y", &cameraYLabel, &cameraYBox}, {"Z", &cameraZLabel, &cameraZBox}};
    for (const auto& camera : boxes) {
        *camera.label = Label(camera.caption, row);
        (*camera.label)->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
        (*camera.label)
            ->setFixedSize(metrics.horizontalAdvance(QString::fromUtf8(camera.caption)) + kCameraLabelGap, rowHeight);
        *camera.box = NumberEdit("", row);
        (*camera.box)->setFixedSize(boxWidth, rowHeight);
        layout->addWidget(*camera.label);
        layout->addWidget(*camera.box);
    }
    eyeHeightButton = EyeHeightButton(
        row, [this](std::int32_t height) { Handle([this, height] { EyeHeightClick(height); }, kEyeHeightStep); });
    eyeHeightButton->setFixedSize(kEyeHeightButtonWidth, rowHeight);
    layout->addWidget(eyeHeightButton);
    return row;
}

// Each handler that changes the work names its step of the history; a drag is one step, from
// the press to the release.
void TForm3::ConnectHandlers() {
    Image2->onMouseDown = [this](int, int) { Handle([this] { Image2MouseDown(); }); };
    Image2->onMouseMove = [this](int X, int Y) { HandleMove([this, X, Y] { Image2MouseMove(X, Y); }); };
    Image2->onMouseUp = [this](int, int) { Handle([this] { Image2MouseUp(); }, kPlanDragStep); };
    Image2->onClick = [this] { Handle([this] { Image2Click(); }); };
    // A turn of the wheel and a middle-button drag are one step each, their moves a run.
    Image2->onWheel = [this](int X, int Y, int n) {
        Handle([this, X, Y, n] { Image2MouseWheel(X, Y, n); }, kScaleStep, kWheelRun);
    };
    Image2->onMiddleDrag = [this](int dx, int dy) {
        Handle([this, dx, dy] { Image2MiddleDrag(dx, dy); }, kCameraViewsMoveStep, kCameraViewsMoveRun);
    };
    Image3->onMouseDown = [this](int, int) { Handle([this] { Image3MouseDown(); }); };
    Image3->onMouseMove = [this](int X, int Y) { HandleMove([this, X, Y] { Image3MouseMove(X, Y); }); };
    Image3->onMouseUp = [this](int, int) { Handle([this] { Image3MouseUp(); }, kHeightDragStep); };
    Image3->onClick = [this] { Handle([this] { Image3Click(); }); };
    Image3->onWheel = [this](int X, int Y, int n) {
        Handle([this, X, Y, n] { Image3MouseWheel(X, Y, n); }, kScaleStep, kWheelRun);
    };
    Image3->onMiddleDrag = [this](int dx, int dy) {
        Handle([this, dx, dy] { Image3MiddleDrag(dx, dy); }, kCameraViewsMoveStep, kCameraViewsMoveRun);
    };
    UpDown1->onClick = [this] { Handle([this] { UpDown1Click(); }, kPanStep, kPanArrowsRun); };
    UpDown2->onClick = [this] { Handle([this] { UpDown2Click(); }, kSwingStep, kSwingArrowsRun); };
    UpDown1->onTyped = [this] { Handle([this] { Edit4Change(); }, kPanStep, kPanTypedRun); };
    UpDown2->onTyped = [this] { Handle([this] { Edit5Change(); }, kSwingStep, kSwingTypedRun); };

    const auto onClick = [this](auto* control, void (TForm3::*handler)(), const char* step = nullptr) {
        connect(control, &std::remove_pointer_t<decltype(control)>::clicked, this,
                [this, handler, step] { Handle([this, handler] { (this->*handler)(); }, step); });
    };
    onClick(SpeedButton1, &TForm3::SpeedButton1Click, kRightClearStep);
    onClick(SpeedButton2, &TForm3::SpeedButton2Click, kLeftClearStep);
    onClick(SpeedButton3, &TForm3::SpeedButton3Click, kPlanClearStep);
    onClick(SpeedButton4, &TForm3::SpeedButton4Click, kIsometricStep);
    onClick(fitCameraViewsButton, &TForm3::FitCameraViewsClick, kFitCameraViewsStep);
    onClick(CheckBox1, &TForm3::CheckBox1Click, kRightVisibleStep);
    onClick(CheckBox2, &TForm3::CheckBox1Click, kLeftVisibleStep);
    onClick(CheckBox3, &TForm3::CheckBox1Click, kPlanVisibleStep);
    onClick(CheckBox4, &TForm3::CheckBox4Click, kParallelStep);
    onClick(hiddenLinesBox, &TForm3::CheckBox1Click, kHiddenLinesStep);  // a recompute, as the views' switches
    onClick(keepLayersBox, &TForm3::KeepLayersClick, kKeepLayersStep);
    // A capture that placed lines is a step, with a MaxHeight that it changed.
    onClick(Button1, &TForm3::Button1Click, kRightCaptureStep);
    onClick(Button3, &TForm3::Button3Click, kLeftCaptureStep);
    onClick(Button5, &TForm3::Button5Click, kPlanCaptureStep);
    onClick(Button2, &TForm3::Button2Click);
    onClick(Button4, &TForm3::Button4Click);
    // A view from a file is a capture step as one from the CAD.
    const char* const captureSteps[] = {kRightCaptureStep, kLeftCaptureStep, kPlanCaptureStep};  // by CaptureView
    for (const CaptureView view : {CaptureView::Right, CaptureView::Left, CaptureView::Plan}) {
        const char* step = captureSteps[static_cast<int>(view)];
        connect(menus.captureFromFileItems[static_cast<int>(view)], &QAction::triggered, this,
                [this, view, step] { Handle([this, view] { CaptureFromFileClick(view); }, step); });
    }
    connect(cancelInCadButton, &QPushButton::clicked, this, [this] { Handle([] { CancelInCad(); }); });
    connect(Edit1, &QLineEdit::textChanged, this,
            [this] { Handle([this] { Edit1Change(); }, kScaleStep, kScaleTypedRun); });
    connect(sectionDistanceBox, &QLineEdit::textChanged, this,
            [this] { Handle([this] { SectionDistanceChange(); }, kSectionDistanceStep, kSectionDistanceTypedRun); });
    connect(angleOfViewBox, &QLineEdit::textChanged, this,
            [this] { Handle([this] { AngleOfViewChange(); }, kAngleOfViewStep, kAngleOfViewTypedRun); });
    // The user's typing only: a drag writes the camera into them too.
    connect(cameraXBox, &QLineEdit::textEdited, this,
            [this] { Handle([this] { CameraXChange(); }, kCameraXStep, kCameraXTypedRun); });
    connect(cameraYBox, &QLineEdit::textEdited, this,
            [this] { Handle([this] { CameraYChange(); }, kCameraYStep, kCameraYTypedRun); });
    connect(cameraZBox, &QLineEdit::textEdited, this,
            [this] { Handle([this] { CameraZChange(); }, kCameraZStep, kCameraZTypedRun); });

    connect(menus.undo, &QAction::triggered, this, [this] { Handle([this] { UndoClick(); }); });
    connect(menus.redo, &QAction::triggered, this, [this] { Handle([this] { RedoClick(); }); });
    TakeUndoKeysFromBoxes();
    connect(menus.exportPicture, &QAction::triggered, this, [this] { Handle([this] { ExportClick(); }); });
#if ZEPRA_WITH_PRINT
    connect(menus.printPicture, &QAction::triggered, this, [this] { Handle([this] { PrintClick(); }); });
#endif
}
