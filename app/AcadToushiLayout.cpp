// The main window's controls: captions, places and the wiring of their events.
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "AcadToushiUnit.h"
#include "AppTitle.h"
#include "CanvasView.h"
#include "UpDownControl.h"

namespace {

constexpr int kClientWidth = 540, kClientHeight = 417;

// Left column: a row of buttons, the main picture, then one column per captured view.
constexpr int kLeftX = 4, kTopRowY = 4, kRowHeight = 22;
constexpr int kImage1Y = kTopRowY + kRowHeight + 4;
constexpr int kCaptureRowY = kImage1Y + kImage1Height + 6;
constexpr int kCaptureColumnWidth = 105, kCaptureColumnGap = (kImage1Width - 3 * kCaptureColumnWidth) / 2;
constexpr int kCaptureButtonHeight = 24;
// Right column: each camera view with the row of its angle under it.
constexpr int kRightX = kLeftX + kImage1Width + 4;
constexpr int kImage2Y = kTopRowY, kPanRowY = kImage2Y + kImage2Height + 2;
constexpr int kImage3Y = kPanRowY + kRowHeight + 2, kSwingRowY = kImage3Y + kImage3Height + 2;
constexpr int kAngleEditWidth = 38, kSpinWidth = 16;
constexpr int kPerspectiveSwingDesign = 30;  // the swing range of perspective mode, the designed mode

QFont WindowFont()
{
    // Tahoma has no Japanese; where it is missing a Japanese gothic keeps the labels legible.
    const QString family = QFontDatabase::hasFamily(QStringLiteral("Tahoma")) ? QStringLiteral("Tahoma")
                                                                               : QStringLiteral("IPAGothic");
    QFont font(family);
    font.setPointSize(8);
    return font;
}

template <class Control>
Control* Place(Control* control, int x, int y, int width, int height)
{
    control->setGeometry(x, y, width, height);
    return control;
}

QPushButton* Button(const char* caption, QWidget* parent)
{
    return new QPushButton(QString::fromUtf8(caption), parent);
}

QToolButton* SpeedButton(const char* caption, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(caption));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QCheckBox* CheckBox(const char* caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setChecked(checked);
    return box;
}

QLineEdit* NumberEdit(const char* text, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel* Label(const char* caption, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return label;
}

}  // namespace

void TForm3::BuildControls()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setWindowTitle(QString::fromUtf8(kDesignedCaption));
    setFont(WindowFont());

    // Top row of the left column.
    Button4 = Place(Button("CAD", this), kLeftX, kTopRowY, 48, kRowHeight);
    CheckBox4 = Place(CheckBox("投影図", false, this), kLeftX + 58, kTopRowY, 64, kRowHeight);
    SpeedButton4 = Place(SpeedButton("等角", this), kLeftX + 124, kTopRowY, 44, kRowHeight);
    SpeedButton4->setEnabled(false);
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
        *column.button = Place(Button(column.caption, this), x, kCaptureRowY, kCaptureColumnWidth, kCaptureButtonHeight);
        *column.visible = Place(CheckBox("表示", true, this), x + 14, secondRowY, 52, kCaptureButtonHeight);
        *column.clear = Place(SpeedButton("消", this), x + 68, secondRowY, 24, kCaptureButtonHeight);
        x += kCaptureColumnWidth + kCaptureColumnGap;
    }

    // Right column: plan view, pan and scale, height view, swing.
    Image2 = Place(new CanvasView(Image2Bitmap, this), kRightX, kImage2Y, kImage2Width, kImage2Height);
    Label4 = Place(Label("パン", this), kRightX, kPanRowY, 26, kRowHeight);
    Edit4 = Place(NumberEdit("45", this), kRightX + 26, kPanRowY, kAngleEditWidth, kRowHeight);
    UpDown1 = Place(new UpDownControl(Qt::Horizontal, *Edit4, 0, 90, 45, this), kRightX + 26 + kAngleEditWidth, kPanRowY,
                    2 * kSpinWidth, kRowHeight);
    Edit1 = Place(NumberEdit("200", this), kRightX + kImage2Width - 46, kPanRowY, 46, kRowHeight);
    Label1 = Place(Label("表示尺度", this), kRightX + kImage2Width - 46 - 52, kPanRowY, 50, kRowHeight);
    Label1->setAlignment(Qt::AlignVCenter | Qt::AlignRight);

    Image3 = Place(new CanvasView(Image3Bitmap, this), kRightX, kImage3Y, kImage3Width, kImage3Height);
    Edit5 = Place(NumberEdit("0", this), kRightX + kImage3Width - kSpinWidth - kAngleEditWidth, kSwingRowY,
                  kAngleEditWidth, kRowHeight);
    UpDown2 = Place(new UpDownControl(Qt::Vertical, *Edit5, -kPerspectiveSwingDesign, kPerspectiveSwingDesign, 0, this),
                    kRightX + kImage3Width - kSpinWidth, kSwingRowY, kSpinWidth, kRowHeight);
    Label5 = Place(Label("スイング角度(0=2点透視)", this), kRightX, kSwingRowY,
                   kImage3Width - kSpinWidth - kAngleEditWidth - 2, kRowHeight);
}

void TForm3::ConnectHandlers()
{
    Image2->onMouseDown = [this](int, int) { Handle([this] { Image2MouseDown(); }); };
    Image2->onMouseMove = [this](int X, int Y) { Handle([this, X, Y] { Image2MouseMove(X, Y); }); };
    Image2->onMouseUp = [this](int, int) { Handle([this] { Image2MouseUp(); }); };
    Image2->onClick = [this] { Handle([this] { Image2Click(); }); };
    Image3->onMouseDown = [this](int, int) { Handle([this] { Image3MouseDown(); }); };
    Image3->onMouseMove = [this](int X, int Y) { Handle([this, X, Y] { Image3MouseMove(X, Y); }); };
    Image3->onMouseUp = [this](int, int) { Handle([this] { Image3MouseUp(); }); };
    Image3->onClick = [this] { Handle([this] { Image3Click(); }); };
    UpDown1->onClick = [this] { Handle([this] { UpDown1Click(); }); };
    UpDown2->onClick = [this] { Handle([this] { UpDown2Click(); }); };

    const auto onClick = [this](auto* control, void (TForm3::*handler)()) {
        connect(control, &std::remove_pointer_t<decltype(control)>::clicked, this,
                [this, handler] { Handle([this, handler] { (this->*handler)(); }); });
    };
    onClick(SpeedButton1, &TForm3::SpeedButton1Click);
    onClick(SpeedButton2, &TForm3::SpeedButton2Click);
    onClick(SpeedButton3, &TForm3::SpeedButton3Click);
    onClick(SpeedButton4, &TForm3::SpeedButton4Click);
    onClick(CheckBox1, &TForm3::CheckBox1Click);
    onClick(CheckBox2, &TForm3::CheckBox1Click);
    onClick(CheckBox3, &TForm3::CheckBox1Click);
    onClick(CheckBox4, &TForm3::CheckBox4Click);
    onClick(Button1, &TForm3::Button1Click);
    onClick(Button3, &TForm3::Button3Click);
    onClick(Button5, &TForm3::Button5Click);
    onClick(Button2, &TForm3::Button2Click);
    onClick(Button4, &TForm3::Button4Click);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Handle([this] { Edit1Change(); }); });
}
