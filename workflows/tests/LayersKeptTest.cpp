// Lines keep the layer and colour of their entities from the capture to the insert file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "dxf/DxfReader.h"
#include "platform/DrawingCodePage.h"
#include "projection/Projection.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"
#include "workflows/InsertContent.h"
#include "workflows/SceneFromViews.h"

namespace {

namespace fs = std::filesystem;

// A drawing in UTF-8 (AC1021) with the layers 壁 (red) and WINDOW (blue): a BYLAYER line on
// 壁, a green line on WINDOW, a BYLAYER circle on WINDOW, a BYBLOCK polyline on 壁 and a line
// on a layer that the table lacks.
std::string Drawing(const std::string& tables, const std::string& entities) {
    // The two arguments land inside the LAYER table and inside the ENTITIES section. Each must be
    // whole pairs, code line and value line, ending in a line feed; a missing line would shift
    // every later code onto a value.
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1021\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n" +
           tables + "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

std::string LayerEntry(const std::string& name, int colour) {
    return "  0\nLAYER\n  2\n" + name + "\n 70\n0\n 62\n" + std::to_string(colour) + "\n  6\nCONTINUOUS\n";
}

// A horizontal line from (0, y) to (1000, y). colourGroup is either empty, which leaves the entity
// BYLAYER, or a whole pair such as " 62\n3\n", which gives it a colour of its own.
std::string Line(const std::string& layer, const std::string& colourGroup, int y) {
    const std::string at = std::to_string(y);
    return "  0\nLINE\n  8\n" + layer + "\n" + colourGroup + " 10\n0\n 20\n" + at + "\n 30\n0\n 11\n1000\n 21\n" + at +
           "\n 31\n0\n";
}

// The polyline has three vertices and its flag (group 70) is 0, so it stays open and gives two
// segments. With the circle's 37 chords and the three single lines, a capture of this drawing
// holds 42 lines; the counts expected below rest on that.
const std::string kFirstDrawing = Drawing(
    LayerEntry("0", 7) + LayerEntry("壁", 1) + LayerEntry("WINDOW", 5),
    Line("壁", "", 0) + Line("WINDOW", " 62\n3\n", 100) +
        "  0\nCIRCLE\n  8\nWINDOW\n 10\n500\n 20\n1500\n 30\n0\n 40\n400\n"
        "  0\nLWPOLYLINE\n  8\n壁\n 62\n0\n 90\n3\n 70\n0\n 10\n0\n 20\n0\n 10\n0\n 20\n900\n 10\n300\n 20\n900\n" +
        Line("NOTABLE", "", 200));

// A second drawing: 壁 again in another colour, and a third layer.
const std::string kSecondDrawing =
    Drawing(LayerEntry("壁", 3) + LayerEntry("DOOR", 6), Line("DOOR", "", 0) + Line("壁", "", 100));

// Where a line comes from, by layer name and not by index: the scene and a file read back number
// their layers each in their own way. The colour is the line's own, with 256 for BYLAYER and 0 for
// BYBLOCK. The ordering makes it a map key, and the equality lets two maps be compared.
struct Source {
    std::string layer;
    int colour;
    bool operator<(const Source& o) const { return std::tie(layer, colour) < std::tie(o.layer, o.colour); }
    bool operator==(const Source&) const = default;
};

// Counts the lines of each source, so a comparison does not depend on their order. The lookup with
// at() throws on a layer index beyond the scene's table, which fails the test instead of reading
// past the end.
std::map<Source, int> SourceCounts(const Scene& scene, const TLineSet& lines) {
    std::map<Source, int> counts;
    for (const Tacline& line : lines) ++counts[{scene.Layers.at(line.layer).name, line.colour}];
    return counts;
}

// Each test starts with an empty folder and a fresh scene, fills the scene with Capture, and gets
// the insert file's text from InsertText, to search it or to read it back with DxfReadText.
class LayersKept : public testing::Test {
protected:
    TempFolder folder{"layers kept"};
    Scene scene;

    // Adds one view with its base point at the origin and at distance 0. A failed assertion leaves
    // only this method, not the test that called it, so the checks after it still run.
    void Capture(CaptureView view, const std::string& name, const std::string& text) {
        ASSERT_GT(AddViewFromFile(scene, view, folder.Write(name, text), {0, 0, 0}, 0), 0u);
    }
    // The perspective's insert file with or without layers, read back.
    std::string InsertText(bool keepLayers, const TLineSet* pieces = nullptr) {
        const ViewSettings view;
        PictureOptions options;
        options.keepLayers = keepLayers;
        // The insert takes the computed sets as the last recompute left them, so this must come
        // first, with the same view and options. Changes that a test makes to the captured lines
        // reach the text only through it.
        RecomputeProjections(scene, view, options);
        const std::optional<InsertContent> content = BuildInsertContent(scene, view, pieces, options);
        // An empty text stands for nothing to insert, so a search in it finds nothing.
        return content ? DxfOutputText(content->list) : std::string();
    }
};

TEST_F(LayersKept, CapturedLinesKeepTheLayerAndOwnColourOfTheirEntity) {
    Capture(CaptureView::Right, "first.dxf", kFirstDrawing);
    ASSERT_EQ(scene.Layers.size(), 4u);
    const std::map<std::string, int> colours = {{"0", 7}, {"壁", 1}, {"WINDOW", 5}, {"NOTABLE", 7}};
    // at() throws on a layer that is not expected. NOTABLE has no entry in the drawing's table and
    // still becomes a scene layer, with colour 7.
    for (const SceneLayer& layer : scene.Layers) EXPECT_EQ(layer.colour, colours.at(layer.name)) << layer.name;
    // The circle's 37 chords keep their circle's layer and BYLAYER; the polyline's three
    // segments are BYBLOCK.
    const std::map<Source, int> expected = {
        {{"壁", 256}, 1}, {{"WINDOW", 3}, 1}, {{"WINDOW", 256}, 37}, {{"壁", 0}, 2}, {{"NOTABLE", 256}, 1}};
    EXPECT_EQ(SourceCounts(scene, scene.RightLines), expected);
}

TEST_F(LayersKept, AnAppendedDrawingAddsItsLayersAndALayerKeepsItsFirstColour) {
    Capture(CaptureView::Right, "first.dxf", kFirstDrawing);
    Capture(CaptureView::Plan, "second.dxf", kSecondDrawing);
    ASSERT_EQ(scene.Layers.size(), 5u);
    EXPECT_EQ(scene.Layers[4].name, "DOOR");
    EXPECT_EQ(scene.Layers[4].colour, 6);
    EXPECT_EQ(scene.Layers[1].name, "壁");
    // The second drawing gives this layer colour 3, but the entry made by the first stays. A
    // BYLAYER line of the second drawing therefore takes colour 1.
    EXPECT_EQ(scene.Layers[1].colour, 1);
    const std::map<Source, int> expected = {{{"DOOR", 256}, 1}, {{"壁", 256}, 1}};
    EXPECT_EQ(SourceCounts(scene, scene.PlanLines), expected);
}

TEST_F(LayersKept, BeyondTheMostLayersTheLinesOfNewLayersGoToLayerZero) {
    // Fills the table to its limit. resize writes the filler only into the slots it adds, so an
    // entry already at index 0 stays. With DOOR named at index 1, the second drawing brings one
    // layer that is known and one that finds no slot.
    scene.Layers.resize(kMostSceneLayers, SceneLayer{"filler", 7});
    scene.Layers[1].name = "DOOR";
    Capture(CaptureView::Plan, "second.dxf", kSecondDrawing);
    EXPECT_EQ(scene.Layers.size(), kMostSceneLayers);
    ASSERT_EQ(scene.PlanLines.size(), 2u);
    // The order follows the entities of the drawing, DOOR first, and not its layer table.
    EXPECT_EQ(scene.PlanLines[0].layer, 1);  // DOOR, known
    EXPECT_EQ(scene.PlanLines[1].layer, 0);  // 壁, no room left
}

TEST_F(LayersKept, ComputedLinesCarryTheirSourcesLayerAndColour) {
    Capture(CaptureView::Right, "first.dxf", kFirstDrawing);
    PictureOptions options;
    options.sectionDistance = 1;
    scene.CameraX = 500, scene.CameraY = 0, scene.CameraZ = 500;  // inside: some lines are cut
    const ViewSettings view{90, 0, false, {true, true, true}};
    RecomputeProjections(scene, view, options);
    for (const TLineSet* computed : {&scene.ParallelLines, &scene.PerspLines}) {
        // A line cut away keeps its place in the computed set and is only marked. That is why the
        // sizes agree and index k means the same line in both sets; if cut lines were dropped, the
        // comparison below would pair wrong lines.
        ASSERT_EQ(computed->size(), scene.RightLines.size());
        for (std::size_t k = 0; k < computed->size(); ++k) {
            // A marked line shows nothing in the picture, so its layer and colour are not checked.
            if (IsCutAway((*computed)[k])) continue;
            EXPECT_EQ((*computed)[k].layer, scene.RightLines[k].layer) << k;
            EXPECT_EQ((*computed)[k].colour, scene.RightLines[k].colour) << k;
        }
    }
}

TEST_F(LayersKept, TheInsertWithLayersReadsBackWithEveryLinesLayerColourAndTheLayerTable) {
    // Names go back in the code page they were read in: a Western Windows (wine's default) has no 壁.
    if (!platform::DrawingCodePageFromUtf8("壁")) GTEST_SKIP() << platform::DrawingCodePageName() << " has no 壁";
    Capture(CaptureView::Right, "first.dxf", kFirstDrawing);
    Capture(CaptureView::Plan, "second.dxf", kSecondDrawing);
    const std::string text = InsertText(true);
    EXPECT_NE(text.find("AC1009"), std::string::npos);
    // Text in an AC1009 file is in a code page, so the header has to name the one that the layer
    // names were written in.
    EXPECT_NE(text.find("$DWGCODEPAGE\r\n  3\r\n" + platform::DrawingCodePageName()), std::string::npos);

    DxfRecordArrays arrays;
    bool malformed = false;
    // The reader tells of malformed text through the callback. The flag turns that into a failure
    // before the lines are counted.
    DxfReadText(arrays, text, [&](const std::string&) { malformed = true; });
    ASSERT_FALSE(malformed);
    std::map<Source, int> lines;
    // The reader keeps BYLAYER as a flag beside the colour. Folding it back into 256 gives the
    // scene's form, so the two maps can be compared.
    for (const TAcadLineBlk& line : arrays.DxfLines)
        ++lines[{std::string(arrays.Name(line.layer)), line.byLayer ? 256 : line.color}];
    std::map<Source, int> expected = SourceCounts(scene, scene.RightLines);
    // The file holds both views in one list, so their counts are added. The BYLAYER lines on 壁 are
    // one in each view, hence two in the file; a source that only the plan has starts from zero.
    for (const auto& [source, count] : SourceCounts(scene, scene.PlanLines)) expected[source] += count;
    EXPECT_EQ(lines, expected);

    std::map<std::string, int> table;
    for (const TLayer& layer : arrays.DxfLayers) table[layer.Name] = layer.color;
    // The table written holds just the layers that lines use, with the scene's colours: 壁 keeps 1
    // from the first drawing.
    const std::map<std::string, int> used = {{"壁", 1}, {"WINDOW", 5}, {"NOTABLE", 7}, {"DOOR", 6}};
    EXPECT_EQ(table, used);  // layer "0" holds no line here
}

TEST_F(LayersKept, WithoutTheOptionTheInsertIsAsIfNoLineHadALayer) {
    Capture(CaptureView::Right, "first.dxf", kFirstDrawing);
    // Taken while the lines still have their layers; the loop below strips them for good.
    const std::string kept = InsertText(false);
    // Rebuilt from its two ends and its view alone, so layer and colour fall back to their
    // defaults.
    for (Tacline& line : scene.RightLines) line = {line.stpt, line.edpt, line.men};
    scene.Layers = {{"0", 7}};
    EXPECT_EQ(kept, InsertText(false));
    EXPECT_EQ(kept.find("WINDOW"), std::string::npos);
}

TEST_F(LayersKept, ALayerNameTheFileCannotCarryGivesItsLinesToLayerZeroInTheirColour) {
    if (platform::DrawingCodePageFromUtf8("Café")) GTEST_SKIP() << platform::DrawingCodePageName() << " holds é";
    // The code page of the file has no é, and a control character would break the file's lines.
    Capture(CaptureView::Right, "accents.dxf",
            Drawing(LayerEntry("Café", 4) + LayerEntry("0", 7), Line("Café", "", 0) + Line("Café", " 62\n2\n", 100)));
    // Added straight to the scene rather than through a drawing, with a line on it in the view of
    // the others. The index is cast because braces do not allow a size to be narrowed to 16 bits.
    scene.Layers.push_back({"TAB\tNAME", 6});
    scene.RightLines.push_back({{0, 0, 200}, {1000, 0, 200}, 0, static_cast<std::uint16_t>(scene.Layers.size() - 1)});
    DxfRecordArrays arrays;
    DxfReadText(arrays, InsertText(true));
    ASSERT_EQ(arrays.DxfLines.size(), 3u);
    EXPECT_EQ(arrays.Name(arrays.DxfLines[0].layer), "0");
    EXPECT_EQ(arrays.DxfLines[0].color, 4);  // the layer's colour, given to the line
    EXPECT_FALSE(arrays.DxfLines[0].byLayer);
    // This line had a colour of its own, 2, so the layer's 4 must not replace it. The next one has
    // none and takes 6 from its layer.
    EXPECT_EQ(arrays.DxfLines[1].color, 2);
    EXPECT_EQ(arrays.DxfLines[2].color, 6);
    ASSERT_EQ(arrays.DxfLayers.size(), 1u);
    EXPECT_EQ(arrays.DxfLayers[0].Name, "0");
}

// ezdxf reads the file, finds every layer and colour, and its audit finds no fault.
TEST_F(LayersKept, EzdxfReadsTheInsertWithLayersAndItsAuditFindsNoFault) {
    // A missing interpreter or module gives a non-zero result, and the test is skipped rather than
    // failed.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed (scripts/install-deps.sh installs it)";
    Capture(CaptureView::Right, "first.dxf", kFirstDrawing);
    const std::string file = folder.Write("insert.dxf", InsertText(true));
    // A failed assert in the script ends it with a non-zero status. Otherwise it prints each
    // distinct layer and colour pair once, sorted, and then the number of all LINE entities.
    const std::string script = folder.Write("check.py", R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
assert not auditor.has_errors, [str(e.message) for e in auditor.errors]
assert doc.dxfversion == "AC1009", doc.dxfversion
layers = {layer.dxf.name: layer.dxf.color for layer in doc.layers}
assert layers["壁"] == 1 and layers["WINDOW"] == 5 and layers["NOTABLE"] == 7, layers
seen = sorted((e.dxf.layer, e.dxf.color) for e in doc.modelspace().query("LINE"))
print(" ".join(f"{layer}:{colour}" for layer, colour in sorted(set(seen))), len(seen))
)");
    const std::string output = folder.File("out.txt");
    // The error output goes to the same file, so a failure shows the script's own message. The
    // single quotes keep a path with spaces as one argument.
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + file + "' > '" + output + "' 2>&1").c_str()), 0)
        << ReadBytes(output);
    // The 42 lines are 1 on NOTABLE, 1 and 37 on WINDOW, 2 and 1 on 壁. Colours sort as numbers, so
    // 3 comes before 256.
    EXPECT_EQ(ReadBytes(output), "NOTABLE:256 WINDOW:3 WINDOW:256 壁:0 壁:256 42\n");
}

// Every real drawing at hand, captured and inserted with its layers, reads back with the same
// lines on the same layers.
TEST_F(LayersKept, RealDrawingsReadBackWithTheirLayers) {
    const fs::path real = fs::path(ZEPRA_SAMPLES_DIR) / ".." / ".." / "shared" / "dxf-real";
    if (!fs::is_directory(real)) GTEST_SKIP() << "no real drawings at " << real;
    int read = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
        if (entry.path().extension() != ".dxf") continue;
        // A fresh scene for each drawing; otherwise the layers and lines of the one before would
        // be counted with it.
        scene = Scene{};
        // A drawing that gives no lines is passed over and not counted, so the check after the
        // loop fails if none of them gave any.
        if (AddViewFromFile(scene, CaptureView::Plan, entry.path().string(), {0, 0, 0}, 0) == 0) continue;
        ++read;
        const ViewSettings view{45, -15, true, {true, true, true}};
        PictureOptions options;
        options.keepLayers = true;
        RecomputeProjections(scene, view, options);
        const std::optional<InsertContent> content = BuildInsertContent(scene, view, nullptr, options);
        ASSERT_TRUE(content) << entry.path();
        DxfRecordArrays arrays;
        bool malformed = false;
        DxfReadText(arrays, DxfOutputText(content->list), [&](const std::string&) { malformed = true; });
        EXPECT_FALSE(malformed) << entry.path();
        // With every view shown in the parallel picture, each captured line gives one line in the
        // file.
        ASSERT_EQ(arrays.DxfLines.size(), scene.PlanLines.size()) << entry.path();
        std::set<std::string> written, captured;
        for (const TAcadLineBlk& line : arrays.DxfLines) written.insert(std::string(arrays.Name(line.layer)));
        for (const Tacline& line : scene.PlanLines) captured.insert(scene.Layers[line.layer].name);
        // A name that the file cannot carry goes to layer "0".
        for (const std::string& name : written) EXPECT_TRUE(captured.count(name) || name == "0") << name;
        // The one extra is layer "0", which may appear in the file although no captured line was
        // on it.
        EXPECT_LE(arrays.DxfLayers.size(), captured.size() + 1) << entry.path();
    }
    EXPECT_GT(read, 0);
}

}  // namespace
