// What a read keeps: layers and their colours, linetypes, entities in the ENTITIES section and in
// block definitions, polylines and their vertices, texts, and the text encodings.
#include <gtest/gtest.h>

#include "platform/AnsiCodePage.h"
#include "reader_support.h"
#include "testsupport/TempFolder.h"

namespace {

// Feeds small drawings, most of them text in memory, through the reader and checks the records
// that come out. ReadDxfText and ReadDxfFile return the arrays together with the reports of the
// read, while DxfRead fills arrays that the caller owns. Layer, linetype and block names of
// entities are looked up with the Name method of the same arrays, so a record must be read
// together with the arrays it came from. An entity's colour is settled when the entity ends,
// through a layer list that grows when an unknown layer is used.
TEST(DxfReadFiles, MissingOrUnreadableFileGivesOnlyTheFallbackLayer) {
    TempFolder dir("reader");
    // The second path is the folder itself: it exists but has no drawing text to read.
    for (const std::string& path : {(dir.Path() / "absent.dxf").string(), dir.Path().string()}) {
        const auto read = ReadDxfFile(path);
        EXPECT_TRUE(read.reports.empty());
        ASSERT_EQ(read.arrays.DxfLayers.size(), 1u) << path;
        EXPECT_EQ(read.arrays.DxfLayers[0].Name, "0");
        EXPECT_EQ(read.arrays.DxfLayers[0].color, 7);
        EXPECT_EQ(read.arrays.DxfLayers[0].ltype, "CONTINUOUS");
        EXPECT_TRUE(read.arrays.DxfLines.empty());
    }
}

// The first drawing leaves two lines and the layer WALL behind. Both have to be gone after the
// second read into the same arrays, or records of two drawings would mix.
TEST(DxfReadFiles, SecondReadStartsFromEmptyArrays) {
    TempFolder dir("reader");
    const auto lines = dir.Write("lines.dxf",
                                 "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nWALL\n 10\n1.0\n"
                                 "  0\nLINE\n  8\nWALL\n  0\nENDSEC\n");
    const auto circle = dir.Write("circle.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n 40\n2.5\n  0\nENDSEC\n");
    DxfRecordArrays arrays;
    DxfRead(arrays, lines);
    ASSERT_EQ(arrays.DxfLines.size(), 2u);
    DxfRead(arrays, circle);
    EXPECT_TRUE(arrays.DxfLines.empty());
    ASSERT_EQ(arrays.DxfCircles.size(), 1u);
    EXPECT_EQ(arrays.DxfCircles[0].hankei, 2.5);
    ASSERT_EQ(arrays.DxfLayers.size(), 1u);
    EXPECT_EQ(arrays.DxfLayers[0].Name, "0");  // added by the circle's colour, not the fallback
    EXPECT_TRUE(arrays.DxfLayers[0].visible);
    // The capacity equals the count: a finished read keeps no spare room.
    EXPECT_EQ(arrays.DxfCircles.capacity(), 1u);
}

// The text starts right after the opening parenthesis. A line break there would add an empty first
// line and shift every code and value by one. The two table layers differ only in letter case, and
// the ARC names a layer that the table lacks.
constexpr std::string_view kLayerTable = R"(  0
SECTION
  2
TABLES
  0
TABLE
  2
LAYER
  0
LAYER
  2
Wall
 62
     3
  6
dashDot
 70
     4
  0
LAYER
  2
WALL
 62
    -5
  0
ENDTAB
  0
ENDSEC
  0
SECTION
  2
ENTITIES
  0
LINE
  8
Wall
  6
hidden2
  0
LINE
  8
WALL
  0
CIRCLE
  8
WALL
 62
     1
  0
ARC
  8
Nowhere
  0
ENDSEC
  0
EOF
)";

// An entity without group 62 takes the colour of its layer: the LINE on Wall gets 3, the one on
// WALL gets -5, and the ARC on the unknown Nowhere gets 7. Linetype names are upper-cased, layer
// names are not.
TEST(DxfReadLayers, EntitiesTakeTheColourOfTheirLayer) {
    // Not const, because LayerColor below takes the arrays by a reference through which it may add
    // a layer.
    auto read = ReadDxfText(kLayerTable);
    ASSERT_TRUE(read.reports.empty());
    const auto& layers = read.arrays.DxfLayers;
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].Name, "Wall");  // letter case makes another layer
    EXPECT_EQ(layers[0].color, 3);
    EXPECT_EQ(layers[0].ltype, "DASHDOT");
    EXPECT_EQ(layers[0].code70, 4);
    EXPECT_EQ(layers[1].Name, "WALL");
    EXPECT_EQ(layers[1].color, -5);        // switched off
    EXPECT_EQ(layers[2].Name, "Nowhere");  // added on first use
    EXPECT_EQ(layers[2].color, 7);
    EXPECT_TRUE(layers[2].visible);

    const auto& lines = read.arrays.DxfLines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].color, 3);
    EXPECT_EQ(read.arrays.Name(lines[0].ltype), "HIDDEN2");
    // The minus sign of a switched-off layer passes to its entities, so code that draws by this
    // colour has to expect negative values.
    EXPECT_EQ(lines[1].color, -5);
    // This LINE has no group 6, which reads as BYLAYER.
    EXPECT_EQ(read.arrays.Name(lines[1].ltype), "BYLAYER");
    EXPECT_EQ(read.arrays.DxfCircles.at(0).color, 1);  // its own colour stays
    EXPECT_EQ(read.arrays.DxfArcs.at(0).color, 7);
    EXPECT_EQ(LayerColor(read.arrays, "WALL"), -5);
}

// Layers appear in the order in which entities first resolve them: A from the first LINE, then 0
// from the second, which has no group 8. The POINT's layer B is not added.
TEST(DxfReadLayers, WithoutLayerTableLayersComeFromTheEntities) {
    const auto read =
        ReadDxfText("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nA\n  0\nLINE\n  0\nPOINT\n  8\nB\n  0\nENDSEC\n");
    const auto& layers = read.arrays.DxfLayers;
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].Name, "A");
    EXPECT_EQ(layers[1].Name, "0");  // the default layer of a LINE; a POINT resolves nothing
    EXPECT_EQ(read.arrays.DxfLines.at(0).color, 7);
    EXPECT_EQ(read.arrays.DxfLines.at(1).color, 7);
}

TEST(DxfReadLayers, LayerColorAddsAnUnknownLayerOnce) {
    DxfRecordArrays arrays;
    EXPECT_EQ(LayerColor(arrays, "new"), 7);
    // Changing the stored colour shows that the next call finds this record: a second layer added
    // with the default would give 7, not 4.
    arrays.DxfLayers[0].color = 4;
    EXPECT_EQ(LayerColor(arrays, "new"), 4);
    EXPECT_EQ(LayerColor(arrays, "New"), 7);
    EXPECT_EQ(arrays.DxfLayers.size(), 2u);
}

// A block with a LINE, an LWPOLYLINE, an INSERT, a 3DFACE and a POINT, then entities.
constexpr std::string_view kBlockAndEntities = R"(  0
SECTION
  2
BLOCKS
  0
BLOCK
  2
DOOR
  8
0
  6
byBlock
 10
5.0
 20
6.0
 30
0.0
  0
LINE
 10
1.0
 11
2.0
  0
LWPOLYLINE
 70
     1
 10
0.0
 20
0.0
 10
1.0
 20
0.0
  0
INSERT
  2
OTHER
  0
3DFACE
 10
0.0
  0
POINT
 10
9.0
  0
ENDBLK
  0
ENDSEC
  0
SECTION
  2
ENTITIES
  0
INSERT
  2
DOOR
 10
100.0
 20
200.0
 41
2.0
 50
90.0
  0
3DFACE
 10
0.0
 11
1.0
 12
1.0
 22
1.0
 13
0.0
 23
1.0
  0
LINE
 10
3.0
  0
ENDSEC
)";

// The same kinds of entity occur inside the block DOOR and after it, so a record kept in the wrong
// place changes a count. The block's name reaches its entities through bname, which is empty for a
// LINE of the ENTITIES section.
TEST(DxfReadBlocks, BlockEntitiesGoToTheBlockArrays) {
    const auto read = ReadDxfText(kBlockAndEntities);
    const auto& a = read.arrays;
    ASSERT_EQ(a.DxfBlocks.size(), 1u);
    EXPECT_EQ(a.DxfBlocks[0].name, "DOOR");
    EXPECT_EQ(a.DxfBlocks[0].ltype, "BYBLOCK");
    EXPECT_EQ(a.DxfBlocks[0].base.x, 5.0L);
    EXPECT_EQ(a.DxfBlocks[0].base.y, 6.0L);

    ASSERT_EQ(a.BlockLines.size(), 1u);
    EXPECT_EQ(a.Name(a.BlockLines[0].bname), "DOOR");
    EXPECT_EQ(a.BlockLines[0].ed.x, 2.0L);
    ASSERT_EQ(a.BlockPolylines.size(), 1u);
    EXPECT_EQ(a.Name(a.BlockPolylines[0].bname), "DOOR");
    // Each group 10 of the LWPOLYLINE opens a vertex, and the block's polyline has two. None may
    // reach DxfVertices, where the ihand values refer to DxfPolylines.
    EXPECT_EQ(a.BlockVertices.size(), 2u);
    EXPECT_TRUE(a.DxfVertices.empty());
    EXPECT_EQ(a.DxfPoints.size(), 1u);  // points of blocks and entities share one array

    ASSERT_EQ(a.DxfInserts.size(), 1u);  // the INSERT and 3DFACE of the block are not kept
    EXPECT_EQ(a.Name(a.DxfInserts[0].name), "DOOR");
    EXPECT_EQ(a.DxfInserts[0].base.y, 200.0L);
    EXPECT_EQ(a.DxfInserts[0].scale.x, 2.0L);
    // The INSERT gives group 41 but no 42: a scale that is left out is 1, not 0 and not a copy of
    // x.
    EXPECT_EQ(a.DxfInserts[0].scale.y, 1.0L);
    EXPECT_EQ(a.DxfInserts[0].rotate, 90.0);
    ASSERT_EQ(a.DxfFaces.size(), 1u);
    // Groups 10 to 13 are the four corners, so 12 and 22 fill pt[2], and 13 and 23 fill pt[3].
    EXPECT_EQ(a.DxfFaces[0].count, 4);
    EXPECT_EQ(a.DxfFaces[0].pt[2].y, 1.0L);
    EXPECT_EQ(a.DxfFaces[0].pt[3].y, 1.0L);
    ASSERT_EQ(a.DxfLines.size(), 1u);
    EXPECT_EQ(a.Name(a.DxfLines[0].bname), "");
    EXPECT_EQ(a.DxfLines[0].st.x, 3.0L);
}

// The last entity of a block or section ends at ENDBLK or ENDSEC like any other: its colour
// is resolved.
TEST(DxfReadBlocks, LastEntityOfABlockOrSectionIsEnded) {
    const auto read = ReadDxfText(kBlockAndEntities);
    // Neither LINE has a group 8 or 62, so 7 is the colour of the default layer 0.
    EXPECT_EQ(read.arrays.DxfLines.at(0).color, 7);
    EXPECT_EQ(read.arrays.BlockLines.at(0).color, 7);
    // An empty TEXT is dropped when it ends. No other entity follows this one, so ENDSEC has to
    // end it.
    const auto texts = ReadDxfText("  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  1\n\n  0\nENDSEC\n");
    EXPECT_TRUE(texts.arrays.DxfTexts.empty());
}

// Group 10 starts a new vertex, and the 20 and 42 after it belong to that vertex. The first
// polyline has three groups 10 and gives vertices 0 to 2, and the second adds vertex 3.
TEST(DxfReadPolylines, ClosedLwPolylineWithThreeVertices) {
    const auto read = ReadDxfText(R"(  0
SECTION
  2
ENTITIES
  0
LWPOLYLINE
  8
P
 90
        3
 70
     1
 38
12.5
 10
0.0
 20
0.0
 42
0.5
 10
10.0
 20
0.0
 10
10.0
 20
5.0
 42
-1.0
  0
LWPOLYLINE
 10
7.0
 20
8.0
  0
ENDSEC
)");
    const auto& a = read.arrays;
    ASSERT_EQ(a.DxfPolylines.size(), 2u);
    EXPECT_EQ(a.DxfPolylines[0].code70, 1);
    EXPECT_EQ(a.DxfPolylines[0].Koudo, 12.5);
    // For a polyline ihand is its own index, and each vertex repeats it. This is what ties a
    // vertex to its polyline, since the vertices of both stand in one array.
    EXPECT_EQ(a.DxfPolylines[0].ihand, 0);
    EXPECT_EQ(a.DxfPolylines[0].color, 7);
    EXPECT_EQ(a.DxfPolylines[1].ihand, 1);
    ASSERT_EQ(a.DxfVertices.size(), 4u);
    // The second vertex has no group 42. Its 0.0 shows that the 0.5 of the vertex before it does
    // not carry over.
    const double bulges[] = {0.5, 0.0, -1.0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a.DxfVertices[i].ihand, 0);
        EXPECT_EQ(a.DxfVertices[i].code10.z, 0.0L);  // the elevation is not applied
        EXPECT_EQ(a.DxfVertices[i].code42, bulges[i]);
    }
    EXPECT_EQ(a.DxfVertices[2].code10.x, 10.0L);
    EXPECT_EQ(a.DxfVertices[2].code10.y, 5.0L);
    EXPECT_EQ(a.DxfVertices[3].ihand, 1);
    EXPECT_EQ(a.DxfVertices[3].code10.y, 8.0L);
}

// The POLYLINE has a point of its own, with height 7.0, which is not a vertex. Each VERTEX names
// another layer than the POLYLINE, and the LINE after SEQEND shows where the vertex list ends.
constexpr std::string_view kPolylineWithVertices = R"(  0
SECTION
  2
ENTITIES
  0
POLYLINE
  8
OUTLINE
 66
     1
 10
0.0
 20
0.0
 30
7.0
 70
     1
  0
VERTEX
  8
OTHER
 10
1.0
 20
2.0
 42
0.25
 70
    32
  0
VERTEX
  8
OTHER
 10
3.0
 20
4.0
 30
5.0
  0
SEQEND
  8
OUTLINE
  0
LINE
 10
9.0
 20
9.0
  0
ENDSEC
)";

TEST(DxfReadPolylines, PolylineKeepsItsHeaderAndVertexPositions) {
    const auto read = ReadDxfText(kPolylineWithVertices);
    const auto& a = read.arrays;
    ASSERT_EQ(a.DxfPolylines.size(), 1u);
    EXPECT_EQ(a.Name(a.DxfPolylines[0].layer), "OUTLINE");
    // The first VERTEX has a group 70 of 32, which must not overwrite the 1 of the POLYLINE.
    EXPECT_EQ(a.DxfPolylines[0].code70, 1);
    // Two, not three: the point of the POLYLINE itself is not counted.
    ASSERT_EQ(a.DxfVertices.size(), 2u);
    EXPECT_EQ(a.DxfVertices[0].code10.x, 1.0L);
    EXPECT_EQ(a.DxfVertices[0].code10.y, 2.0L);
    // This VERTEX has no group 30, so z is 0 and not the 7.0 of the POLYLINE.
    EXPECT_EQ(a.DxfVertices[0].code10.z, 0.0L);
    EXPECT_EQ(a.DxfVertices[0].code42, 0.25);
    EXPECT_EQ(a.DxfVertices[1].code10.z, 5.0L);
    EXPECT_EQ(a.DxfLines.size(), 1u);
    for (const auto& layer : a.DxfLayers) {
        EXPECT_NE(layer.Name, "OTHER");  // the layer of a VERTEX is not read
    }
}

// A file that leaves SEQEND out: the next entity ends the vertex list instead of adding its
// own points to the polyline.
TEST(DxfReadPolylines, EntityAfterVerticesWithoutSeqendEndsTheList) {
    std::string text(kPolylineWithVertices);
    const std::string_view seqend = "  0\nSEQEND\n  8\nOUTLINE\n";
    // The searched text must match the drawing above exactly. If it is not found, erase throws
    // out_of_range and the test fails instead of running on an unchanged drawing.
    text.erase(text.find(seqend), seqend.size());
    const auto read = ReadDxfText(text);
    ASSERT_TRUE(read.reports.empty());
    EXPECT_EQ(read.arrays.DxfVertices.size(), 2u);
    ASSERT_EQ(read.arrays.DxfLines.size(), 1u);
    // The 9.0 went to the LINE, whose points use the same group codes as a vertex.
    EXPECT_EQ(read.arrays.DxfLines[0].st.x, 9.0L);
}

// White space counts here. The empty line after the first group 1 is its value, and without it
// every later pair would shift. The chunks end in a space that the joined text needs, so an editor
// that trims line ends would break the test.
constexpr std::string_view kTexts = R"(  0
SECTION
  2
ENTITIES
  0
TEXT
  1

 10
1.0
  0
TEXT
  1
kept
 73
     1
 74
     2
  0
MTEXT
  3
first chunk, 
  3
second chunk, 
  1
end
  0
ATTRIB
  1
tag value
  0
TEXT
  3
only a chunk
  0
ENDSEC
)";

TEST(DxfReadTexts, EmptyTextsAreDroppedAndChunksJoined) {
    const auto read = ReadDxfText(kTexts);
    const auto& texts = read.arrays.DxfTexts;
    // Five texts go in and the empty one is dropped. TEXT, MTEXT and ATTRIB share this array in
    // file order, and mtflag tells an MTEXT from a TEXT.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].str, "kept");
    EXPECT_EQ(texts[0].code73, 2);  // 73 and 74 share a field; the last one wins
    EXPECT_FALSE(texts[0].mtflag);
    // No group 41 is given, so this is the default.
    EXPECT_EQ(texts[0].code41, 1.0);
    // An MTEXT longer than 250 characters comes as group 3 chunks before the group 1 that ends it.
    EXPECT_EQ(texts[1].str, "first chunk, second chunk, end");
    EXPECT_TRUE(texts[1].mtflag);
    EXPECT_EQ(texts[2].str, "tag value");
    // A group 3 without a closing group 1 still counts as text, so the record is not dropped as
    // empty.
    EXPECT_EQ(texts[3].str, "only a chunk");
}

// The header names the code page ANSI_932 although the strings are UTF-8, so the two encodings
// would give different results.
constexpr std::string_view kUtf8Drawing =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1021\n"
    "  9\n$DWGCODEPAGE\n  3\nANSI_932\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n\xE5\xB9\xB3\xE9\x9D\xA2\n"
    "  1\n15\xC2\xB0\n  0\nENDSEC\n";

// The version wins over $DWGCODEPAGE: from AC1021 on the bytes of names and texts come through
// unchanged.
TEST(DxfReadEncoding, FilesFromAc1021OnAreUtf8) {
    const auto read = ReadDxfText(kUtf8Drawing);
    ASSERT_EQ(read.arrays.DxfTexts.size(), 1u);
    EXPECT_EQ(read.arrays.Name(read.arrays.DxfTexts[0].layer), "\xE5\xB9\xB3\xE9\x9D\xA2");  // 平面
    EXPECT_EQ(read.arrays.DxfTexts[0].str, "15\xC2\xB0");
    EXPECT_EQ(read.arrays.DxfLayers.at(0).Name, "\xE5\xB9\xB3\xE9\x9D\xA2");
}

// An AC1015 file in Shift-JIS, as a Japanese CAD writes it (Windows reads in its own code page).
TEST(DxfReadEncoding, OlderFilesAreReadInTheirCodePage) {
    // Where the system's own code page is used, the result would depend on the machine and not on
    // the ANSI_932 of the file.
    if (platform::kHasAnsiCodePage) {
        GTEST_SKIP() << "this system reads older files in its own ANSI code page";
    }
    // The literal is split before "a" because a hex escape takes every hex digit that follows:
    // \x7Da would be one escape, not a brace and a letter. The expected linetype is split before
    // "A" for the same reason.
    const auto read = ReadDxfText(
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"
        "  9\n$DWGCODEPAGE\n  3\nANSI_932\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n\x95\xBD\x96\xCA\n"
        "  1\n\x95\xBD\x96\xCA\x90\x7D\n  0\nLINE\n  8\n\x95\xBD\x96\xCA\n"
        "  6\n\x90\x7D"
        "a\n  0\nENDSEC\n");
    ASSERT_EQ(read.arrays.DxfTexts.size(), 1u);
    // The six bytes are three two-byte characters, which become nine bytes of UTF-8.
    EXPECT_EQ(read.arrays.DxfTexts[0].str, "\xE5\xB9\xB3\xE9\x9D\xA2\xE5\x9B\xB3");  // 平面図
    EXPECT_EQ(read.arrays.Name(read.arrays.DxfTexts[0].layer), "\xE5\xB9\xB3\xE9\x9D\xA2");
    // The second byte of 図 is '}': upper-casing works on the decoded text, not on the bytes.
    EXPECT_EQ(read.arrays.Name(read.arrays.DxfLines.at(0).ltype),
              "\xE5\x9B\xB3"
              "A");
    EXPECT_EQ(read.arrays.DxfLayers.size(), 1u);  // the TEXT and the LINE name the same layer
}

// The text opens with TABLE and has no SECTION around it, and its views are still read. The name
// in group 2 after TABLE decides which records count, so the LAYER entry inside the LTYPE table
// adds no layer.
TEST(DxfReadTables, ViewTableEntries) {
    const auto read = ReadDxfText(R"(  0
TABLE
  2
VIEW
  0
VIEW
  2
FRONT
 10
1.5
 20
2.5
 40
10.0
 41
20.0
 70
     1
  0
VIEW
  2
TOP
  0
ENDTAB
  0
TABLE
  2
LTYPE
  0
LAYER
  2
NOT A LAYER
  0
ENDTAB
)");
    const auto& views = read.arrays.DxfViews;
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].name, "FRONT");
    EXPECT_EQ(views[0].center.x, 1.5L);
    EXPECT_EQ(views[0].center.y, 2.5L);
    // For a view, group 40 is the height and 41 the width.
    EXPECT_EQ(views[0].height, 10.0);
    EXPECT_EQ(views[0].width, 20.0);
    EXPECT_EQ(views[0].code70, 1);
    // This view has only a name and is the last of its table, so it is ENDTAB that follows it and
    // not another VIEW.
    EXPECT_EQ(views[1].name, "TOP");
    ASSERT_EQ(read.arrays.DxfLayers.size(), 1u);  // only the fallback layer
    EXPECT_EQ(read.arrays.DxfLayers[0].Name, "0");
}

// A file with CR LF line ends reads like the same text in memory with LF.
TEST(DxfReadFiles, CrLfFileReadsLikeLfText) {
    TempFolder dir("reader");
    std::string crlf;
    // Only the line ends change, so the counts below are those of the block test above.
    for (const char c : kBlockAndEntities) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const auto fromFile = ReadDxfFile(dir.Write("crlf.dxf", crlf));
    ASSERT_TRUE(fromFile.reports.empty());
    EXPECT_EQ(fromFile.arrays.BlockLines.size(), 1u);
    EXPECT_EQ(fromFile.arrays.DxfFaces.size(), 1u);
    ASSERT_EQ(fromFile.arrays.DxfInserts.size(), 1u);
    // A CR left on the value line would make this "DOOR\r".
    EXPECT_EQ(fromFile.arrays.Name(fromFile.arrays.DxfInserts[0].name), "DOOR");
    EXPECT_EQ(fromFile.arrays.DxfBlocks.at(0).name, "DOOR");
}

// A drawing large enough that a second thread readies its arrays' pages while they are filled
// keeps every record, in order, and its arrays at their size.
TEST(DxfReadFiles, LargeDrawingKeepsEveryRecord) {
    constexpr int kLines = 40000;  // 12 MB of line records
    std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < kLines; ++i) {
        const std::string n = std::to_string(i);
        // For i = 20000 the line runs from (20000.5, -20000) to (20000, 1000). The 1E3 puts a
        // number with an exponent in every record.
        text += "  0\nLINE\n  8\nWALL\n 10\n" + n + ".5\n 20\n-" + n + "\n 11\n" + n + "\n 21\n1E3\n";
    }
    text += "  0\nENDSEC\n  0\nEOF\n";
    TempFolder dir("reader");
    const auto read = ReadDxfFile(dir.Write("large.dxf", text));
    ASSERT_TRUE(read.reports.empty());
    const auto& lines = read.arrays.DxfLines;
    ASSERT_EQ(lines.size(), std::size_t{kLines});
    EXPECT_EQ(lines.capacity(), lines.size());
    // The first, middle and last records are enough to show a shift: each holds values made from
    // its own index, so a lost or swapped record changes what is found there.
    for (const int i : {0, kLines / 2, kLines - 1}) {
        EXPECT_EQ(lines[std::size_t(i)].st.x, i + 0.5L) << i;
        EXPECT_EQ(lines[std::size_t(i)].st.y, -i) << i;
        EXPECT_EQ(lines[std::size_t(i)].ed.x, i) << i;
        EXPECT_EQ(lines[std::size_t(i)].ed.y, 1000) << i;
        EXPECT_EQ(read.arrays.Name(lines[std::size_t(i)].layer), "WALL") << i;
    }
}

// $EXTMIN follows $INSBASE with the same groups 10, 20 and 30. Its -9000 must not replace the base
// point, and neither may the 3.0 of the LINE, so the variable named in group 9 decides where a
// point goes.
TEST(DxfReadHeader, KeepsTheBasePointOfTheHeaderAndNoOtherPoint) {
    const std::string header =
        "  0\nSECTION\n  2\nHEADER\n  9\n$INSBASE\n 10\n1500.5\n 20\n-250.0\n 30\n7.0\n"
        "  9\n$EXTMIN\n 10\n-9000.0\n 20\n-9000.0\n 30\n-9000.0\n  0\nENDSEC\n";
    const std::string entities = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n3.0\n 20\n4.0\n  0\nENDSEC\n";
    const auto read = ReadDxfText(header + entities + "  0\nEOF\n");
    ASSERT_TRUE(read.arrays.InsBase.has_value());
    EXPECT_EQ(read.arrays.InsBase->x, 1500.5);
    EXPECT_EQ(read.arrays.InsBase->y, -250.0);
    EXPECT_EQ(read.arrays.InsBase->z, 7.0);
    ASSERT_EQ(read.arrays.DxfLines.size(), 1u);
    EXPECT_EQ(read.arrays.DxfLines[0].st.x, 3.0);

    // Without a HEADER the base point stays empty, which callers can tell from a base point at 0,
    // 0, 0.
    EXPECT_FALSE(ReadDxfText(entities).arrays.InsBase.has_value());
    // A coordinate that is not a number gives one report, where the sound drawings of these tests
    // give none.
    const auto broken = ReadDxfText("  0\nSECTION\n  2\nHEADER\n  9\n$INSBASE\n 10\nabc\n  0\nENDSEC\n");
    EXPECT_EQ(broken.reports.size(), 1u);
}

}  // namespace
