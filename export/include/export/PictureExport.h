#pragma once
// The picture as vector lines, written as PNG, SVG or PDF, or painted on a printer's pages.
// The lines are those of the insert for the current scene, view and picture options, so that
// every export shows what the CAD would receive. All writers are Qt's own.
#include <QColor>
#include <QLineF>
#include <QPageLayout>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "projection/PictureOptions.h"
#include "scene/Scene.h"
#include "workflows/InsertContent.h"

class QPagedPaintDevice;

// A picture that cannot be exported as asked, or a file that cannot be written; what() is the
// sentence the user reads.
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The insert's lines at their real size in drawing units (the perspective multiplied by its
// insert scale), y upwards as in the CAD; those of no length in the picture are left out.
struct ExportPicture {
    std::vector<QLineF> lines;
    // With 画層を保つ the colour of each line (its own, or its layer's), as Image1 draws it;
    // empty: every line in the one colour of the scheme.
    std::vector<QColor> colours;
    bool parallel = false;  // its colour on screen: Image1's gray, else aqua
};

// The picture of the insert, or nothing when the insert would have no lines; image1: the size
// that frames a cut perspective, as for the insert. Lets the insert's errors through
// (InsertHeightError, NonFinitePictureError).
std::optional<ExportPicture> PictureForExport(const Scene& scene, const ViewSettings& view,
                                              const TLineSet* visiblePieces = nullptr,
                                              const PictureOptions& options = {}, PictureSize image1 = {});
// layers: the scene's, for lines in their colours; nullptr for one colour.
ExportPicture PictureFromInsert(const InsertLines& insert, bool parallel,
                                const std::vector<SceneLayer>* layers = nullptr);

// Black lines on white is what goes on paper and into a set of drawings, so it is the default
// (a line in its colour keeps it, but white, colour 7, is black on paper as in a CAD's print);
// Image1's colours (its line colour on black) show the picture as the window does.
enum class ExportColours { Paper, Screen };

inline constexpr int kLargestExportSide = 8000;  // pixels, either side of a PNG or SVG

struct PixelSize {
    int width = kImage1Width, height = kImage1Height;
};

// Why a size cannot be exported (not above 0, or a side above kLargestExportSide), or nothing.
std::optional<std::string> PixelSizeProblem(PixelSize size);

// The picture fitted into the size with a margin and centred, lines anti-aliased.
// Throws ExportError for a refused size and for an image that memory does not hold.
std::string PngBytes(const ExportPicture& picture, PixelSize size, ExportColours colours = ExportColours::Paper);

// Whether this build has Qt SVG; without it SvgBytes throws ExportError.
bool SvgExportAvailable();
// The same fitted picture as an SVG of that size (a line element per line).
std::string SvgBytes(const ExportPicture& picture, PixelSize size, ExportColours colours = ExportColours::Paper);

enum class PaperSize { A4, A3 };

struct PageOptions {
    PaperSize paper = PaperSize::A4;
    bool landscape = false;
    // Drawing units per millimetre of paper (100 for 1:100 in a drawing in millimetres);
    // nothing fits the picture into the margins.
    std::optional<double> scale;
    double lineWidth = 0.25;  // millimetres
    double margin = 10;       // millimetres, each side
};

// A scale as the user may give it: a finite number above 0 and at most a million.
std::optional<double> ValidPaperScale(double drawingUnitsPerMillimetre);
// A line width as the user may give it: above 0 and at most 10 mm.
std::optional<double> ValidLineWidth(double millimetres);

// One page of the paper and orientation with the picture centred within the margins.
// Throws ExportError when the picture at the scale does not fit within them.
std::string PdfBytes(const ExportPicture& picture, const PageOptions& page);

// The picture on the device's current page (a PDF writer or a printer whose page layout is
// set): centred in its paint rectangle, at the options' scale or fitted, with their line
// width. Its paper and margins are the device's own. Throws ExportError as PdfBytes.
void PaintOnPage(QPagedPaintDevice& device, const ExportPicture& picture, const PageOptions& page);

// The page layout of the options, for a PDF writer or a printer.
QPageLayout PageLayoutFor(const PageOptions& page);

// Writes bytes as the whole file at path, replacing it at once (a file that was there stays
// whole when the write fails). Throws ExportError naming the file.
void WriteExportFile(const std::string& path, const std::string& bytes);
