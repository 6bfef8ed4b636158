/*
 * Lets the user set up a picture export and keeps the result in the Export section of the
 * settings. ReadExportChoice() builds a choice from the settings, with defaults for unfit values;
 * the constructor fills the controls from it, Choice() reads them back, and WriteExportChoice()
 * stores the result. The table kFormats ties each format to its settings key, file extension and
 * label. When the format changes, the dialog swaps the picture rows for the page rows and renames
 * the file to match.
 */
#include "ExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "IniFile.h"

namespace {

const QString kExport = QStringLiteral("Export");
const QString kFormat = QStringLiteral("Format"), kWidth = QStringLiteral("Width"), kHeight = QStringLiteral("Height");
const QString kScreenColours = QStringLiteral("ScreenColours"), kPaper = QStringLiteral("Paper");
const QString kLandscape = QStringLiteral("Landscape"), kScale = QStringLiteral("Scale");
const QString kLineWidth = QStringLiteral("LineWidth"), kFile = QStringLiteral("File");

struct FormatName {
    ExportFormat format;
    const char* key;        // in zepra.ini
    const char* extension;  // of the file
    const char* shown;      // in the dialog
};
// The order here is the order in the dialog's list. Each ExportFormat needs an entry, since
// NameOf() falls back to the first one for a format it does not find.
constexpr FormatName kFormats[] = {
    {ExportFormat::Png, "PNG", "png", "PNG 画像"},
    {ExportFormat::Svg, "SVG", "svg", "SVG 図形"},
    {ExportFormat::Pdf, "PDF", "pdf", "PDF 文書"},
};

const FormatName& NameOf(ExportFormat format) {
    for (const FormatName& name : kFormats)
        if (name.format == format) return name;
    return kFormats[0];
}

// Asked both when a stored format is read and when the list is filled, so a format that comes from
// the settings has an entry to select.
bool Offered(ExportFormat format) { return format != ExportFormat::Svg || SvgExportAvailable(); }

ExportFormat StoredFormat(const QString& key) {
    for (const FormatName& name : kFormats)
        if (key.compare(QString::fromUtf8(name.key), Qt::CaseInsensitive) == 0 && Offered(name.format))
            return name.format;
    return ExportFormat::Png;
}

// The file named with the format's extension: one of the others is replaced, none is added.
QString WithExtension(const QString& path, ExportFormat format) {
    if (path.trimmed().isEmpty()) return path;
    const QFileInfo file(path);
    QString stem = path;
    // Only a known extension is cut off, with its dot and in any case: for PDF, plan.SVG becomes
    // plan.pdf, while plan.v2 keeps its ending and becomes plan.v2.pdf.
    for (const FormatName& name : kFormats)
        if (file.suffix().compare(QString::fromUtf8(name.extension), Qt::CaseInsensitive) == 0)
            stem.chop(file.suffix().size() + 1);
    return stem + '.' + QString::fromUtf8(NameOf(format).extension);
}

QSpinBox* PixelBox(int value) {
    auto* box = new QSpinBox;
    // The range comes before the value: under QSpinBox's default maximum of 99, a width of 1600
    // would be cut to 99.
    box->setRange(1, kLargestExportSide);
    box->setSuffix(QString::fromUtf8(" px"));
    box->setValue(value);
    return box;
}

}  // namespace

ExportChoice ReadExportChoice(const IniFile& settings) {
    ExportChoice choice;
    choice.format = StoredFormat(settings.ReadString(kExport, kFormat, QString()));
    const PixelSize size{settings.ReadInteger(kExport, kWidth, choice.size.width),
                         settings.ReadInteger(kExport, kHeight, choice.size.height)};
    // The two sides are checked and taken as a pair, so a problem with the stored size puts both
    // back to 1600 x 1200.
    if (!PixelSizeProblem(size)) choice.size = size;
    if (settings.ReadBool(kExport, kScreenColours, false)) choice.colours = ExportColours::Screen;
    // The paper must match A3 exactly; whatever else is stored, or nothing, gives A4.
    choice.page.paper =
        settings.ReadString(kExport, kPaper, QString()) == QStringLiteral("A3") ? PaperSize::A3 : PaperSize::A4;
    choice.page.landscape = settings.ReadBool(kExport, kLandscape, false);
    choice.page.scale = ValidPaperScale(settings.ReadFloat(kExport, kScale, 0));  // 0: fitted
    choice.page.lineWidth =
        ValidLineWidth(settings.ReadFloat(kExport, kLineWidth, choice.page.lineWidth)).value_or(choice.page.lineWidth);
    choice.path = settings.ReadString(kExport, kFile, QString());
    return choice;
}

void WriteExportChoice(IniFile& settings, const ExportChoice& choice) {
    settings.WriteString(kExport, kFormat, QString::fromUtf8(NameOf(choice.format).key));
    settings.WriteInteger(kExport, kWidth, choice.size.width);
    settings.WriteInteger(kExport, kHeight, choice.size.height);
    settings.WriteBool(kExport, kScreenColours, choice.colours == ExportColours::Screen);
    settings.WriteString(kExport, kPaper,
                         choice.page.paper == PaperSize::A3 ? QStringLiteral("A3") : QStringLiteral("A4"));
    settings.WriteBool(kExport, kLandscape, choice.page.landscape);
    // A page without a scale is fitted to the paper; it is stored as 0, which ReadExportChoice()
    // takes as no scale.
    settings.WriteFloat(kExport, kScale, choice.page.scale.value_or(0));
    settings.WriteFloat(kExport, kLineWidth, choice.page.lineWidth);
    settings.WriteString(kExport, kFile, choice.path);
}

// The format key serves as the mark of an earlier export, because WriteExportChoice() puts a
// non-empty name there for every format.
bool HasExportChoice(const IniFile& settings) { return !settings.ReadString(kExport, kFormat, QString()).isEmpty(); }

ExportDialog::ExportDialog(const ExportChoice& start, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("書き出し"));
    formatBox = new QComboBox;
    for (const FormatName& name : kFormats)
        if (Offered(name.format)) formatBox->addItem(QString::fromUtf8(name.shown), static_cast<int>(name.format));
    // start.format must be one of the offered formats. For another, findData gives -1, the list
    // shows no selection, and Choice() reads the missing data as 0, which is Png.
    formatBox->setCurrentIndex(formatBox->findData(static_cast<int>(start.format)));

    rows_ = new QFormLayout;
    rows_->addRow(QString::fromUtf8("形式:"), formatBox);
    widthBox = PixelBox(start.size.width);
    heightBox = PixelBox(start.size.height);
    auto* sizeLine = new QHBoxLayout;
    sizeLine->addWidget(widthBox);
    sizeLine->addWidget(new QLabel(QString::fromUtf8("×")));
    sizeLine->addWidget(heightBox);
    rows_->addRow(QString::fromUtf8("大きさ:"), sizeLine);
    screenColoursBox = new QCheckBox(QString::fromUtf8("画面の色（黒地）で描く"));
    screenColoursBox->setChecked(start.colours == ExportColours::Screen);
    rows_->addRow(QString(), screenColoursBox);

    paperBox = new QComboBox;
    paperBox->addItems({QStringLiteral("A4"), QStringLiteral("A3")});
    paperBox->setCurrentIndex(start.page.paper == PaperSize::A3 ? 1 : 0);
    rows_->addRow(QString::fromUtf8("用紙:"), paperBox);
    orientationBox = new QComboBox;
    orientationBox->addItems({QString::fromUtf8("縦"), QString::fromUtf8("横")});
    orientationBox->setCurrentIndex(start.page.landscape ? 1 : 0);
    rows_->addRow(QString::fromUtf8("向き:"), orientationBox);
    fitToPaperBox = new QCheckBox(QString::fromUtf8("用紙に合わせる"));
    fitToPaperBox->setChecked(!start.page.scale);
    scaleBox = new QDoubleSpinBox;
    scaleBox->setPrefix(QStringLiteral("1 : "));
    scaleBox->setDecimals(1);
    scaleBox->setRange(0.1, 1e6);
    // A fitted page leaves 100 waiting in the disabled box for when the user clears the check
    // mark. A given scale is rounded to the box's one decimal: 33.33 becomes 33.3.
    scaleBox->setValue(start.page.scale.value_or(100));
    // Set by hand because the check box got its state before the connection below existed.
    scaleBox->setEnabled(start.page.scale.has_value());
    connect(fitToPaperBox, &QCheckBox::toggled, scaleBox, [this](bool fit) { scaleBox->setEnabled(!fit); });
    auto* scaleLine = new QHBoxLayout;
    scaleLine->addWidget(scaleBox);
    scaleLine->addWidget(fitToPaperBox);
    rows_->addRow(QString::fromUtf8("尺度:"), scaleLine);
    lineWidthBox = new QDoubleSpinBox;
    lineWidthBox->setDecimals(2);
    lineWidthBox->setRange(0.01, 10);
    lineWidthBox->setSingleStep(0.05);
    lineWidthBox->setSuffix(QStringLiteral(" mm"));
    lineWidthBox->setValue(start.page.lineWidth);
    rows_->addRow(QString::fromUtf8("線の太さ:"), lineWidthBox);

    pathBox = new QLineEdit(start.path);
    pathBox->setMinimumWidth(320);
    browseButton = new QPushButton(QString::fromUtf8("参照…"));
    connect(browseButton, &QPushButton::clicked, this, [this] { Browse(); });
    auto* pathLine = new QHBoxLayout;
    pathLine->addWidget(pathBox);
    pathLine->addWidget(browseButton);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("書き出す"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    rows_->addRow(QString::fromUtf8("ファイル:"), pathLine);
    // Installing this layout on the dialog and adding rows_ to it makes the dialog the parent of
    // the controls created above without one, so Qt deletes them with it.
    auto* all = new QVBoxLayout(this);
    all->addLayout(rows_);
    all->addWidget(buttons);
    // Connected only after every control exists, since the handler calls Choice(), which reads
    // them all. The start format was selected earlier and so did not trigger it, which is why the
    // rows are set once more by hand at the end.
    connect(formatBox, &QComboBox::currentIndexChanged, this, [this] {
        ShowFormatsControls();
        pathBox->setText(WithExtension(pathBox->text(), Choice().format));
    });
    ShowFormatsControls();
}

void ExportDialog::ShowFormatsControls() {
    const bool page = Choice().format == ExportFormat::Pdf;
    // The rows as the constructor adds them: format, size, colours, paper, orientation, scale,
    // line width, file.
    for (int row : {1, 2}) rows_->setRowVisible(row, !page);
    // Rows count from 0 in the order of the addRow calls; a row inserted or moved in the
    // constructor shifts these numbers and those above.
    for (int row : {3, 4, 5, 6}) rows_->setRowVisible(row, page);
}

void ExportDialog::Browse() {
    const FormatName& name = NameOf(Choice().format);
    const QString filter =
        QString::fromUtf8(name.shown) + QStringLiteral(" (*.") + QString::fromUtf8(name.extension) + ')';
    const QString path =
        QFileDialog::getSaveFileName(this, QString::fromUtf8("書き出すファイル"), pathBox->text(), filter);
    // A cancelled file dialog returns an empty path, and the box then keeps its text.
    if (!path.isEmpty()) pathBox->setText(WithExtension(path, Choice().format));
}

ExportChoice ExportDialog::Choice() const {
    ExportChoice choice;
    choice.format = static_cast<ExportFormat>(formatBox->currentData().toInt());
    // Hidden rows are read too, so the picture size survives while PDF is selected, and the page
    // settings while PNG is.
    choice.size = {widthBox->value(), heightBox->value()};
    choice.colours = screenColoursBox->isChecked() ? ExportColours::Screen : ExportColours::Paper;
    choice.page.paper = paperBox->currentIndex() == 1 ? PaperSize::A3 : PaperSize::A4;
    choice.page.landscape = orientationBox->currentIndex() == 1;
    // Left unset when the page is fitted, whatever number the disabled box still shows.
    if (!fitToPaperBox->isChecked()) choice.page.scale = scaleBox->value();
    choice.page.lineWidth = lineWidthBox->value();
    // The extension is applied again here because the user may have typed a name by hand since the
    // last format change. A blank box gives an empty path, not a bare extension.
    choice.path = WithExtension(pathBox->text().trimmed(), choice.format);
    return choice;
}
