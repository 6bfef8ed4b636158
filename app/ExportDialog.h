#pragma once
// ファイル > 書き出し…: the format, its size or page, and the file, chosen in a dialog that the
// window shows through its ShowModal hook; and the choice as zepra.ini keeps it once used.
#include <QDialog>
#include <QString>

#include "export/PictureExport.h"

class IniFile;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

enum class ExportFormat { Png, Svg, Pdf };

struct ExportChoice {
    ExportFormat format = ExportFormat::Png;
    PixelSize size{1600, 1200};
    ExportColours colours = ExportColours::Paper;
    PageOptions page;
    QString path;  // empty until the user names a file
};

// The choice that zepra.ini holds; a value that the dialog would refuse gives its default.
// A build without Qt SVG reads a stored SVG as PNG.
ExportChoice ReadExportChoice(const IniFile& settings);
// Writes the choice, once the user has exported: a file that never had one stays as it was.
void WriteExportChoice(IniFile& settings, const ExportChoice& choice);
// Whether the file holds a choice (the user exported before).
bool HasExportChoice(const IniFile& settings);

class ExportDialog : public QDialog {
public:
    ExportDialog(const ExportChoice& start, QWidget* parent);
    // What the controls hold; the format's extension is put on a file named without one.
    ExportChoice Choice() const;

    QComboBox* formatBox;
    QSpinBox *widthBox, *heightBox;
    QCheckBox* screenColoursBox;
    QComboBox *paperBox, *orientationBox;
    QCheckBox* fitToPaperBox;
    QDoubleSpinBox *scaleBox, *lineWidthBox;
    QLineEdit* pathBox;
    QPushButton* browseButton;

private:
    void ShowFormatsControls();
    void Browse();
    QFormLayout* rows_;
};
