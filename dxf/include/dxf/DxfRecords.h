/*
 * Holds the result of one DXF read as plain values: each record starts with defaults for what an
 * entity leaves out, and DxfRecordArrays collects the records in one vector per kind. The Block
 * vectors and the Dxf vectors share record types, so one routine can serve both sets. Vertices lie
 * apart from their polyline headers and are tied to them by ihand and by order. Flattening appends
 * to these same vectors: bulged polyline segments go to DxfArcs, straight segments, circles and
 * arcs to DxfLines, so polylines must be turned before arcs.
 */
#pragma once
// Entity records of a DXF file as the reader keeps them, and the arrays that hold them.
// Field names are the vocabulary of the old program and of DXF group codes; keep them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TAcadPoint {
    long double x = 0;
    long double y = 0;
    long double z = 0;
};

// Windows-style pen colour (0x00BBGGRR) and pen style; never read from a file.
using TColor = std::int32_t;
enum class TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

struct TLayer {
    std::string Name;
    std::int16_t color = 7;
    std::int16_t code70 = 0;
    std::string ltype = "CONTINUOUS";
    bool visible = true;
    std::string Comment;
};

struct TBlockBlk {
    std::string name;
    std::string layer;
    std::string ltype;
    TAcadPoint base;
    std::int16_t layindex = 0;
};

struct TAcadLineBlk {
    std::string bname;
    std::string layer = "0";
    std::string ltype = "BYLAYER";
    // 256 is DXF's colour number for BYLAYER, so an entity without a colour of its own follows its
    // layer. The value does not fit in one byte.
    std::int16_t color = 256;
    TAcadPoint st;
    TAcadPoint ed;
    TColor PenColor = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    std::int16_t code67 = 0;
    TAcadPoint code210{0, 0, 1};
    std::int16_t layindex = 0;
    double atsumi = 0;
    std::int16_t convtype = 0;
};

struct TCircleBlk {
    std::string bname;
    std::string layer = "0";
    std::string ltype = "BYLAYER";
    std::int16_t color = 256;
    // Given in the object frame of code210, not in world coordinates. With extrusion (1, 0, 0) a
    // centre of (0, 1000, 300) stands at world (300, 0, 1000): z is the distance of the plane
    // along the extrusion.
    TAcadPoint center;
    double hankei = 0;
    TColor PenColor = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    std::int16_t code67 = 0;
    TAcadPoint code210{0, 0, 1};
    std::int16_t layindex = 0;
    double atsumi = 0;
};

struct TArcBlk {
    std::string bname;
    std::string layer = "0";
    std::string ltype = "BYLAYER";
    std::int16_t color = 256;
    TAcadPoint center;
    double hankei = 0;
    // An st above ed means that the arc passes through 0 degrees: 350 to 10 spans 10 - 350 + 360 =
    // 20 degrees.
    double st = 0;  // start angle, degrees
    double ed = 0;  // end angle, degrees; the arc runs counter-clockwise from st to ed
    TColor PenColor = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    std::int16_t code67 = 0;
    TAcadPoint code210{0, 0, 1};
    std::int16_t layindex = 0;
    double atsumi = 0;
};

// Header of an LWPOLYLINE or POLYLINE; its vertices carry the same ihand.
struct TLwpBlk {
    std::string bname;
    std::string layer = "0";
    std::string ltype = "BYLAYER";
    std::int32_t ihand = 0;
    std::int16_t color = 256;
    std::int16_t code67 = 0;
    // Bit flags, to be tested by mask: 1 closed, 8 3D polyline, 16 polygon mesh, 64 polyface mesh.
    // A closed polygon mesh has 17.
    std::int16_t code70 = 0;
    std::int16_t code71 = 0;
    // In a polygon mesh code71 counts the rows and code72 the vertices of each row, stored row by
    // row. With 2 and 3, row 1 column 2 is vertex 1 * 3 + 2 = 5, counted from 0.
    std::int16_t code72 = 0;
    std::int16_t code73 = 0;
    std::int16_t code74 = 0;
    TAcadPoint code210{0, 0, 1};
    TColor PenColor = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    std::int16_t layindex = 0;
    double atsumi = 0;
    double Koudo = 0;
};

struct TLwpEle {
    std::int32_t ihand = 0;
    TAcadPoint code10;
    // Tangent of a quarter of the included angle, positive when counter-clockwise: 0 is straight,
    // 1 a half circle. The last vertex's bulge matters only in a closed polyline.
    double code42 = 0;  // bulge of the segment that starts here
};

struct TTextBlk {
    std::string bname;
    std::string layer;
    std::int16_t color = 256;
    TAcadPoint pt10;
    TAcadPoint pt11;
    double code40 = 0;
    double code41 = 1.0;
    double code50 = 0;
    std::int16_t code72 = 0;
    std::int16_t code73 = 0;
    std::int16_t code70 = 0;
    std::int16_t code71 = 0;
    std::string str;
    bool mtflag = false;
    TColor PenColor = 0;
    std::int16_t code67 = 0;
    TAcadPoint code210{0, 0, 1};
    std::int16_t layindex = 0;
};

struct TInsertBlk {
    std::string name;
    std::string layer = "0";
    std::string ltype = "BYLAYER";
    TAcadPoint base;
    TAcadPoint scale{1, 1, 1};
    std::int16_t color = 256;
    double rotate = 0;
    std::int16_t code66 = 0;
    TColor PenColor = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    std::int16_t code67 = 0;
    TAcadPoint code210;
    std::int16_t layindex = 0;
};

struct TFaceBlk {
    std::string bname;
    std::string layer = "0";
    std::string ltype = "BYLAYER";
    std::int16_t color = 256;
    std::array<TAcadPoint, 4> pt{};
    TColor PenColor = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    std::int16_t code67 = 0;
    std::int16_t code70 = 0;
    std::int16_t count = 3;
    std::int16_t layindex = 0;
};

struct TEllipseBlk {
    std::string bname;
    std::string layer = "0";
    std::string ltype = "BYLAYER";
    std::int16_t color = 256;
    TAcadPoint center;
    TAcadPoint endpoint;
    double henpei = 0;
    double kaisi = 0;
    double owari = 0;
    TAcadPoint code210{0, 0, 1};
    std::int16_t layindex = 0;
};

struct TViewTbl {
    std::string name;
    TAcadPoint center;
    double height = 0;
    double width = 0;
    std::int16_t code70 = 0;
};

struct TPointEnt {
    std::string layer = "0";
    TAcadPoint pt;
};

// Every record array of one read. The caller owns it; DxfRead empties it first.
struct DxfRecordArrays {
    // Holds at least the fallback layer "0" after a read. LayerColor may append here, so a
    // reference to an element may not outlive such a call.
    std::vector<TLayer> DxfLayers;
    std::vector<TViewTbl> DxfViews;
    std::vector<TBlockBlk> DxfBlocks;
    std::vector<TAcadLineBlk> BlockLines;
    std::vector<TCircleBlk> BlockCircles;
    std::vector<TArcBlk> BlockArcs;
    std::vector<TLwpBlk> BlockPolylines;
    std::vector<TLwpEle> BlockVertices;
    std::vector<TTextBlk> BlockTexts;
    std::vector<TEllipseBlk> BlockEllipses;
    std::vector<TAcadLineBlk> DxfLines;
    std::vector<TCircleBlk> DxfCircles;
    std::vector<TArcBlk> DxfArcs;
    std::vector<TLwpBlk> DxfPolylines;
    std::vector<TLwpEle> DxfVertices;
    std::vector<TTextBlk> DxfTexts;
    std::vector<TInsertBlk> DxfInserts;
    std::vector<TFaceBlk> DxfFaces;
    std::vector<TEllipseBlk> DxfEllipses;
    std::vector<TPointEnt> DxfPoints;
};
