// What the writer writes, our own reader reads back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"
#include "testsupport/TempFolder.h"

namespace {

TEST(DxfWriterReadBackTest, CoordinatesOfFifteenDigitsComeBackEqual) {
    // Values that 15 significant digits hold exactly, over the fixed and scientific ranges.
    const std::vector<std::pair<TAcadPoint, TAcadPoint>> lines = {
        {{1500, -12.5L, 0}, {0.0001L, 0.00001L, 1e15L}},
        {{3.14159265358979L, -2718.28182845905L, 1.5e-7L}, {123456789012345, -1e20L, 0.1L}},
    };
    DxfOutputList out;
    DxfWriteHeader(out);
    DxfWriteTables(out);
    DxfWriteEntities(out);
    for (const auto& [p1, p2] : lines) DxfWriteLine(out, p1, p2, "0", "BYLAYER", 256);
    DxfWriteEnd(out);

    const TempFolder folder("readback");
    const std::string path = folder.File("readback.dxf");
    DxfSaveOutput(out, path);
    DxfRecordArrays arrays;
    std::string report;
    DxfRead(arrays, path, [&](const std::string& text) { report = text; });

    EXPECT_EQ(report, "");
    ASSERT_EQ(arrays.DxfLines.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TAcadLineBlk& read = arrays.DxfLines[i];
        const double expected[6] = {lines[i].first.x,  lines[i].first.y,  lines[i].first.z,
                                    lines[i].second.x, lines[i].second.y, lines[i].second.z};
        const double actual[6] = {read.st.x, read.st.y, read.st.z, read.ed.x, read.ed.y, read.ed.z};
        for (int k = 0; k < 6; ++k) {
            // Both sides are the nearest binary value to the same decimal text, as doubles.
            EXPECT_EQ(static_cast<double>(actual[k]), static_cast<double>(expected[k]))
                << "line " << i << " coordinate " << k;
        }
        EXPECT_EQ(arrays.Name(read.layer), "0");
        EXPECT_EQ(arrays.Name(read.ltype), "BYLAYER");
        EXPECT_EQ(read.color, 7);  // by layer, and layer 0 has the default colour
    }
}

}  // namespace
