/*
 * Produces real PNG, SVG, PDF and plain file output and reads it back: images are decoded and
 * their pixels counted, the SVG is parsed as XML, and the PDF is judged by its header and by the
 * ExportError it throws. Many tests start from one square with a diagonal, whose sizes can be
 * worked out by hand. No test leaves state behind for another, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "export/PictureExport.h"
#include "projection/Drawing.h"
#include "testsupport/TempFolder.h"

namespace {

// The last argument is matched with the view's visible flags: a line with men 1 drops out when
// visible[1] is false. Layer and colour keep their defaults until a test sets them.
Tacline Line(double x1, double y1, double x2, double y2, std::int32_t men = 0) {
    Tacline line;
    line.stpt = {x1, y1, 0};
    line.edpt = {x2, y2, 0};
    line.men = men;
    return line;
}

// Every view is visible here; a test that hides one changes a copy.
const ViewSettings kParallel{45, -15, true, {true, true, true}};

// A parallel picture is at full size: a square with a diagonal, 4000 drawing units wide.
ExportPicture SquareWithDiagonal() {
    Scene scene;
    scene.ParallelLines = {Line(0, 0, 4000, 0), Line(4000, 0, 4000, 4000), Line(4000, 4000, 0, 4000),
                           Line(0, 4000, 0, 0), Line(0, 0, 4000, 4000)};
    // Dereferenced without a check, as the scene has lines in a visible view; only a scene with
    // nothing to show gives no picture.
    return *PictureForExport(scene, kParallel);
}

QImage Decoded(const std::string& bytes, const char* format) {
    QImage image;
    // Bytes that do not decode as this format leave a null image, which then fails the caller's
    // checks on size or pixels.
    image.loadFromData(QByteArray::fromStdString(bytes), format);
    return image;
}

int PixelsOfColour(const QImage& image, QColor colour) {
    int count = 0;
    // The comparison is exact, so a blended edge pixel does not count.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
}

// Pixels of the colour or of its blend with the background, as anti-aliasing leaves them.
int PixelsTowards(const QImage& image, QColor colour, QColor background = colors::black) {
    // The colour must differ from the background: with no difference in any channel the share is
    // no number and nothing counts.
    const double dr = colour.redF() - background.redF(), dg = colour.greenF() - background.greenF(),
                 db = colour.blueF() - background.blueF();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double er = c.redF() - background.redF(), eg = c.greenF() - background.greenF(),
                         eb = c.blueF() - background.blueF();
            // the share of the colour, by the largest difference from the background
            const double d = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
            // Dividing by the channel that differs most avoids a zero divisor. Red on white
            // differs only in green and blue, so a pixel of (255, 128, 128) gets its share from
            // green: about 0.5.
            const double share = (std::abs(dr) == d ? er / dr : std::abs(dg) == d ? eg / dg : eb / db);
            // The other channels must agree with that share within 0.02, or the pixel is a blend
            // of some other colour; shares up to 0.2 are too faint to count.
            count += share > 0.2 && std::abs(er - dr * share) < 0.02 && std::abs(eg - dg * share) < 0.02 &&
                     std::abs(eb - db * share) < 0.02;
        }
    return count;
}

bool HasAntialiasedPixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            // The limits leave out near black and near white, so only a real blend of line and
            // ground counts.
            if (grey > 16 && grey < 240) return true;
        }
    return false;
}

TEST(PictureExport, TakesTheInsertsLinesAtTheirRealSize) {
    InsertLines insert;
    insert.InsertScale = 2500;
    insert.lines.push_back({{-0.5, -1, 0}, {0.5, 1, 3}, {}});
    insert.lines.push_back({{0.25, 0.5, 0}, {0.25, 0.5, 7}, {}});  // seen end on
    const ExportPicture picture = PictureFromInsert(insert, false);
    ASSERT_EQ(picture.lines.size(), 1u);
    // Each coordinate is multiplied by the scale and the height dropped: -0.5 * 2500 = -1250. The
    // second line has the same x and y at both ends, so nothing of it is left to draw.
    EXPECT_EQ(picture.lines[0], QLineF(-1250, -2500, 1250, 2500));

    Scene scene;  // a hidden view is not exported, as it is not inserted
    scene.ParallelLines = {Line(0, 0, 10, 0, 0), Line(0, 0, 0, 10, 1)};
    ViewSettings view = kParallel;
    view.visible[1] = false;
    const ExportPicture parallel = *PictureForExport(scene, view);
    ASSERT_EQ(parallel.lines.size(), 1u);
    EXPECT_EQ(parallel.lines[0], QLineF(0, 0, 10, 0));
    EXPECT_FALSE(PictureForExport(Scene{}, kParallel));
}

TEST(PictureExport, PngIsDrawnAtTheAskedSizeWithAntialiasedLines) {
    const ExportPicture picture = SquareWithDiagonal();
    for (const PixelSize size : {PixelSize{1200, 800}, PixelSize{300, 900}, PixelSize{kLargestExportSide, 40}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        const QImage image = Decoded(PngBytes(picture, size), "PNG");
        ASSERT_EQ(image.size(), QSize(size.width, size.height));
        EXPECT_EQ(image.pixelColor(0, 0), colors::white);  // the margin
        // Pixels that are not pure white are ink. The bound grows with the height: 2 * 800 / 3 =
        // 533 for the first size, 26 for the one 40 pixels high.
        EXPECT_GT(image.width() * image.height() - PixelsOfColour(image, colors::white), 2 * size.height / 3);
    }
    // The diagonal of a drawing made at 1200 pixels, not a bitmap scaled: its grey edge pixels
    // are at most a pixel or two wide.
    const QImage large = Decoded(PngBytes(picture, {1200, 1200}), "PNG");
    EXPECT_TRUE(HasAntialiasedPixels(large));
    // The centre of 1200 pixels lies on the corner between pixels 599 and 600, so the line may
    // darken either; the darkest of the three is taken.
    EXPECT_LT(std::min({qGray(large.pixel(599, 599)), qGray(large.pixel(600, 600)), qGray(large.pixel(600, 599))}),
              170);  // on the diagonal
    // Ten rows above the centre is about 7 pixels from the diagonal, where a line scaled up from a
    // small bitmap could still leave grey.
    EXPECT_EQ(large.pixelColor(600, 590), colors::white);
}

TEST(PictureExport, ScreenColoursAreImage1s) {
    ExportPicture picture = SquareWithDiagonal();
    const QImage parallel = Decoded(PngBytes(picture, {400, 400}, ExportColours::Screen), "PNG");
    EXPECT_EQ(parallel.pixelColor(0, 0), colors::black);
    EXPECT_GT(PixelsTowards(parallel, colors::gray), 400);
    // Only the flag changes, not the lines, so the change from gray to aqua comes from it alone.
    picture.parallel = false;
    const QImage perspective = Decoded(PngBytes(picture, {400, 400}, ExportColours::Screen), "PNG");
    EXPECT_GT(PixelsTowards(perspective, colors::aqua), 400);
    EXPECT_EQ(PixelsTowards(perspective, colors::gray), 0);
}

// With 画層を保つ each line keeps its colour; white (colour 7) is black on paper.
TEST(PictureExport, KeptLayersDrawEachLineInItsColour) {
    Scene scene;
    scene.Layers.push_back({"walls", 1});  // red
    // The first line leaves its own colour unset and so takes its layer's red; the other two carry
    // a colour of their own.
    Tacline byLayer = Line(0, 0, 4000, 0), own = Line(0, 4000, 4000, 4000), white = Line(0, 0, 0, 4000);
    byLayer.layer = 1;
    own.colour = 3;  // green
    white.colour = 7;
    scene.ParallelLines = {byLayer, own, white};
    PictureOptions options;
    EXPECT_TRUE(PictureForExport(scene, kParallel, nullptr, options)->colours.empty());
    options.keepLayers = true;
    const ExportPicture picture = *PictureForExport(scene, kParallel, nullptr, options);
    // The colours run in the order of the lines, one for each, which the indexes below rely on.
    ASSERT_EQ(picture.colours.size(), 3u);
    EXPECT_EQ(picture.colours[0], QColor(255, 0, 0));
    EXPECT_EQ(picture.colours[1], QColor(0, 255, 0));

    const QImage paper = Decoded(PngBytes(picture, {400, 400}), "PNG");
    for (const QColor colour : {QColor(255, 0, 0), QColor(0, 255, 0), colors::black})
        EXPECT_GT(PixelsTowards(paper, colour, colors::white), 300) << colour.name().toStdString();
    const QImage screen = Decoded(PngBytes(picture, {400, 400}, ExportColours::Screen), "PNG");
    EXPECT_GT(PixelsTowards(screen, colors::white), 300);
    EXPECT_EQ(PixelsTowards(screen, colors::aqua), 0);
}

TEST(PictureExport, RefusesSizesOutsideOneTo8000Pixels) {
    const ExportPicture picture = SquareWithDiagonal();
    // Each size breaks the rule on one side only, so both width and height are tested, below the
    // range and above it.
    for (const PixelSize size : {PixelSize{0, 100}, PixelSize{100, -1}, PixelSize{kLargestExportSide + 1, 10},
                                 PixelSize{10, kLargestExportSide + 1}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        EXPECT_TRUE(PixelSizeProblem(size));
        EXPECT_THROW(PngBytes(picture, size), ExportError);
        EXPECT_THROW(SvgBytes(picture, size), ExportError);
    }
    // The limit itself is still allowed, on both sides at once.
    EXPECT_FALSE(PixelSizeProblem({kLargestExportSide, kLargestExportSide}));
}

// Qt's generator writes a line as a polyline of its two ends.
TEST(PictureExport, SvgHoldsALineElementPerLineInsideItsSize) {
    if (!SvgExportAvailable()) GTEST_SKIP() << "built without Qt SVG";
    const ExportPicture picture = SquareWithDiagonal();
    QXmlStreamReader svg(QByteArray::fromStdString(SvgBytes(picture, {640, 480})));
    int lines = 0;
    QString viewBox, width;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement) continue;
        if (svg.name() == QStringLiteral("svg")) {
            viewBox = svg.attributes().value(QStringLiteral("viewBox")).toString();
            width = svg.attributes().value(QStringLiteral("width")).toString();
        }
        // Only polylines of exactly two points count, so lines joined into one longer polyline
        // would fail the total. Trimming keeps a space at the end from adding an empty third part.
        if (svg.name() == QStringLiteral("polyline"))
            lines += svg.attributes().value(QStringLiteral("points")).trimmed().split(u' ').size() == 2;
    }
    // The reader's loop also ends on malformed XML, so the error has to be asked for separately.
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(lines, static_cast<int>(picture.lines.size()));
    EXPECT_EQ(viewBox.toStdString(), "0 0 640 480");
    EXPECT_EQ(width.toStdString(), "169.333mm");  // 640 px at 96 to the inch, as a browser shows it
}

TEST(PictureExport, PdfPageRefusesAPictureThatDoesNotFitAtItsScale) {
    const ExportPicture picture = SquareWithDiagonal();  // 4000 units: 40 mm at 1:100
    PageOptions page;
    page.scale = 100;
    page.lineWidth = 1;
    const std::string pdf = PdfBytes(picture, page);
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    // At 1:10 the square is 400 mm: larger than an A4 within its margins, but not an A3 across.
    page.scale = 10;
    EXPECT_THROW(PdfBytes(picture, page), ExportError);
    page.paper = PaperSize::A3;
    page.landscape = true;
    page.margin = 5;
    EXPECT_THROW(PdfBytes(picture, page), ExportError);  // 410 mm across but only 287 mm high
    // Without a fixed scale no size is demanded, and the picture just refused goes onto the same
    // page.
    page.scale.reset();
    EXPECT_NO_THROW(PdfBytes(picture, page));
}

TEST(PictureExport, PageLayoutIsThePapersInMillimetres) {
    PageOptions page;
    const QPageLayout a4 = PageLayoutFor(page);
    // A4 is 210 by 297 mm; at 72 points to 25.4 mm that is 595.3 by 841.9, rounded.
    EXPECT_EQ(a4.fullRect(QPageLayout::Point).size().toSize(), QSize(595, 842));
    page.paper = PaperSize::A3;
    page.landscape = true;
    page.margin = 15;
    const QPageLayout a3 = PageLayoutFor(page);
    EXPECT_EQ(a3.fullRect(QPageLayout::Millimeter).size().toSize(), QSize(420, 297));
    // The margin comes off both sides: 420 - 2 * 15 = 390 and 297 - 2 * 15 = 267.
    EXPECT_EQ(a3.paintRect(QPageLayout::Millimeter).size().toSize(), QSize(390, 267));
}

TEST(PictureExport, ScaleAndLineWidthAreRefusedOutsideTheirRange) {
    for (double scale : {0.0, -100.0, 2e6, std::nan("")}) EXPECT_FALSE(ValidPaperScale(scale)) << scale;
    // An accepted value comes back unchanged. A scale below 1 is an enlargement: 1:0.5 draws at
    // twice the size.
    EXPECT_EQ(ValidPaperScale(0.5), 0.5);
    for (double width : {0.0, -0.1, 10.5, std::nan("")}) EXPECT_FALSE(ValidLineWidth(width)) << width;
    EXPECT_EQ(ValidLineWidth(0.18), 0.18);
}

TEST(PictureExport, WritesTheFileWholeUnderAJapaneseName) {
    TempFolder temp("export 書き出し");
    const std::string path = temp.File("透視図 1.png");
    WriteExportFile(path, "first");
    // The second write must replace the first: 6 bytes are expected, where appending would give
    // 11.
    WriteExportFile(path, "second");
    std::error_code error;
    EXPECT_EQ(std::filesystem::file_size(Utf8Path(path), error), 6u);
    // A missing folder is reported as an error, not created.
    EXPECT_THROW(WriteExportFile(temp.File("no folder/x.png"), "x"), ExportError);
}

}  // namespace
