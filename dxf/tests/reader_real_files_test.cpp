// Files written by real CAD programs and tools, with the entity counts that their raw tags give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "reader_support.h"
#include "testsupport/TempFolder.h"

namespace {

// Reads drawings from the folder ZEPRA_DXF_REAL_DIR and compares the filled arrays with fixed
// counts and a few chosen values. Each test first checks for the folder, then builds a path with
// RealFile, reads the file with ReadDxfFile and looks only at the result it returns. The table of
// RealCounts drives one test per file, while the tests after it pin down details that counts can't
// show, such as colours, flags, bulges and text. The gzipped drawing is unpacked into a temporary
// folder before it is read.
std::filesystem::path RealFile(const char* name) { return std::filesystem::path(ZEPRA_DXF_REAL_DIR) / name; }

// GTEST_SKIP returns from the function it stands in, so this must be used in the test body itself:
// in a helper it would leave only the helper. Just the folder is checked. A single absent file
// still goes to the reader, gives empty arrays and fails on its counts.
#define SKIP_WITHOUT_REAL_FILES()                                      \
    if (!std::filesystem::is_directory(ZEPRA_DXF_REAL_DIR)) {          \
        GTEST_SKIP() << "no real DXF files at " << ZEPRA_DXF_REAL_DIR; \
    }

// The cases fill this by position, so the order of the fields must stay that of the table's
// columns.
struct RealCounts {
    const char* file;
    std::size_t lines, circles, arcs, polylines, vertices, texts, inserts, faces, ellipses, points;
};

// Names the case in test listings instead of a dump of its bytes.
void PrintTo(const RealCounts& c, std::ostream* out) { *out << c.file; }

class RealFileCounts : public testing::TestWithParam<RealCounts> {};

TEST_P(RealFileCounts, ReadsEveryEntityOfTheEntitiesSection) {
    SKIP_WITHOUT_REAL_FILES();
    const RealCounts& c = GetParam();
    const auto read = ReadDxfFile(RealFile(c.file).string());
    EXPECT_TRUE(read.reports.empty()) << (read.reports.empty() ? "" : read.reports[0]);
    // Lines and polylines of block definitions go to separate Block arrays and are not in these
    // counts. Points are the exception: those of blocks and entities share DxfPoints.
    const auto& a = read.arrays;
    EXPECT_EQ(a.DxfLines.size(), c.lines);
    EXPECT_EQ(a.DxfCircles.size(), c.circles);
    EXPECT_EQ(a.DxfArcs.size(), c.arcs);
    EXPECT_EQ(a.DxfPolylines.size(), c.polylines);
    EXPECT_EQ(a.DxfVertices.size(), c.vertices);
    EXPECT_EQ(a.DxfTexts.size(), c.texts);
    EXPECT_EQ(a.DxfInserts.size(), c.inserts);
    EXPECT_EQ(a.DxfFaces.size(), c.faces);
    EXPECT_EQ(a.DxfEllipses.size(), c.ellipses);
    EXPECT_EQ(a.DxfPoints.size(), c.points);
}

// The zeros are checked too, so an entity that lands in the wrong array fails twice. Vertices are
// the total over a file's polylines.
INSTANTIATE_TEST_SUITE_P(
    Files, RealFileCounts,
    testing::Values(
        //          file                                                lines circ arcs poly vert text ins face ell pts
        RealCounts{"acad_r12_polylines_bulges.dxf", 0, 0, 0, 30, 101, 0, 0, 1, 0, 0},
        RealCounts{"leica_disto_s910_r12.dxf", 10, 0, 0, 0, 0, 11, 0, 0, 0, 11},
        RealCounts{"cloudcompare_dxflib_r12.dxf", 0, 0, 0, 1, 5, 0, 0, 0, 0, 0},
        RealCounts{"acad_r13_dos932_polylines.dxf", 0, 0, 0, 16, 43, 0, 0, 0, 0, 0},
        RealCounts{"r13_dos850_defpoints_off_dup_handles.dxf", 111, 0, 0, 0, 0, 19, 0, 0, 8, 0},
        RealCounts{"acad_r2000_images_crlf.dxf", 0, 28, 0, 40, 157, 101, 5, 0, 0, 0},
        RealCounts{"cad_r2007_columns.dxf", 0, 0, 0, 30, 120, 39, 0, 0, 0, 0},
        RealCounts{"cad_r2013_utf8_text_circles.dxf", 56, 168, 0, 0, 0, 93, 0, 0, 0, 0},
        RealCounts{"acad_r2018_wipeout_door.dxf", 136, 2, 2, 2, 8, 4, 2, 0, 0, 0},
        RealCounts{"gdal_closed_lwpolyline_bulges_entities_only.dxf", 0, 0, 0, 1, 8, 0, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<RealCounts>& info) {
        // Test names take only letters, digits and underscores, and must differ. The name is cut
        // at its first dot, so two files that differ only after it would clash.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(RealFiles, HeaderlessSnippetKeepsItsLayerAndClosedFlag) {
    SKIP_WITHOUT_REAL_FILES();
    const auto read = ReadDxfFile(RealFile("gdal_closed_lwpolyline_bulges_entities_only.dxf").string());
    const auto& polyline = read.arrays.DxfPolylines.at(0);
    EXPECT_EQ(read.arrays.Name(polyline.layer), "test");
    // 129 is 128 + 1, and bit 1 is the closed flag. The group is kept whole, so code that asks for
    // "closed" has to mask the bit, not compare with 1.
    EXPECT_EQ(polyline.code70, 129);
    EXPECT_EQ(read.arrays.DxfLayers.at(0).Name, "test");
    // The file's only polyline owns all 8 vertices, so no filter by polyline is needed.
    const auto bulges = std::count_if(read.arrays.DxfVertices.begin(), read.arrays.DxfVertices.end(),
                                      [](const TLwpEle& v) { return v.code42 != 0; });
    EXPECT_EQ(bulges, 3);
    // The comparison is exact. At this size a float steps by 4, so a coordinate that passed
    // through one would fail.
    EXPECT_EQ(read.arrays.DxfVertices[0].code10.x, 40585366.70650577);
}

TEST(RealFiles, SwitchedOffLayerGivesItsNegativeColour) {
    SKIP_WITHOUT_REAL_FILES();
    const auto read = ReadDxfFile(RealFile("r13_dos850_defpoints_off_dup_handles.dxf").string());
    const auto defpoints = std::find_if(read.arrays.DxfLayers.begin(), read.arrays.DxfLayers.end(),
                                        [](const TLayer& layer) { return layer.Name == "DEFPOINTS"; });
    // Ends the test before the next line would dereference the end iterator.
    ASSERT_NE(defpoints, read.arrays.DxfLayers.end());
    EXPECT_LT(defpoints->color, 0);
}

// From AC1021 on the text is UTF-8, and the two bytes C2 B0 are one degree sign. Decoding them in
// a code page would change the string.
TEST(RealFiles, Utf8DegreeSignOfAnAc1027File) {
    SKIP_WITHOUT_REAL_FILES();
    const auto read = ReadDxfFile(RealFile("cad_r2013_utf8_text_circles.dxf").string());
    const auto& texts = read.arrays.DxfTexts;
    EXPECT_TRUE(
        std::any_of(texts.begin(), texts.end(), [](const TTextBlk& t) { return t.str == "OBLIQUE 15\xC2\xB0"; }));
}

// The MTEXT of this file is longer than 250 characters: a group 3 chunk, then the group 1 rest.
TEST(RealFiles, LongMtextKeepsAllItsChunks) {
    SKIP_WITHOUT_REAL_FILES();
    const auto read = ReadDxfFile(RealFile("acad_r2000_images_crlf.dxf").string());
    const auto& texts = read.arrays.DxfTexts;
    // One chunk holds at most 250 characters, so only a joined text can be longer.
    const auto longText =
        std::find_if(texts.begin(), texts.end(), [](const TTextBlk& t) { return t.str.size() > 250; });
    ASSERT_NE(longText, texts.end());
    EXPECT_TRUE(longText->str.starts_with("(This is done by changing the SCALE_X"));
    EXPECT_TRUE(longText->str.ends_with("ain)"));
    // 254 is one full chunk of 250 plus the four characters "ain)". A chunk lost or added twice
    // changes the size even if both ends still match.
    EXPECT_EQ(longText->str.size(), 254u);
}

TEST(RealFiles, GzippedDrawingWithManyBlocks) {
    SKIP_WITHOUT_REAL_FILES();
    TempFolder dir("reader");
    const auto unpacked = dir.Path() / "cw750.dxf";
    // With -c gzip writes to the redirect and leaves the packed file as it is.
    const std::string command =
        "gzip -dc '" + RealFile("acad_r2013_api_cw750_details.dxf.gz").string() + "' > '" + unpacked.string() + "'";
    std::error_code noFile;
    // The order matters: file_size sets noFile, which is read after it. On failure file_size
    // returns the largest value, not 0, so the size test alone would let a missing file through.
    if (std::system(command.c_str()) != 0 || std::filesystem::file_size(unpacked, noFile) == 0 || noFile) {
        GTEST_SKIP() << "gzip is not available";
    }
    const auto read = ReadDxfFile(unpacked.string());
    const auto& a = read.arrays;
    EXPECT_TRUE(read.reports.empty());
    EXPECT_EQ(a.DxfLines.size(), 540u);
    EXPECT_EQ(a.DxfArcs.size(), 61u);
    EXPECT_EQ(a.DxfCircles.size(), 39u);
    EXPECT_EQ(a.DxfPolylines.size(), 147u);
    EXPECT_EQ(a.DxfInserts.size(), 132u);
    EXPECT_EQ(a.DxfBlocks.size(), 324u);
    EXPECT_EQ(a.DxfLayers.size(), 22u);
    EXPECT_EQ(std::count_if(a.DxfLayers.begin(), a.DxfLayers.end(), [](const TLayer& l) { return l.color < 0; }), 13);
    const auto bulges = [](const std::vector<TLwpEle>& vertices) {
        return std::count_if(vertices.begin(), vertices.end(), [](const TLwpEle& v) { return v.code42 != 0; });
    };
    // Vertices of polylines inside block definitions are in BlockVertices, so the total for the
    // drawing needs both arrays.
    EXPECT_EQ(bulges(a.DxfVertices) + bulges(a.BlockVertices), 1254);
}

}  // namespace
