#pragma once
// Entity records of a DXF file as the reader keeps them, and the arrays that hold them.
// Field names are the vocabulary of the old program and of DXF group codes; keep them.
//
// A drawing holds millions of records, so they are small and flat: the layer, linetype and
// block names of the entities are indices into the one name table of the read
// (DxfRecordArrays::Name gives the text), and fields are laid out largest first, so that no
// record carries padding between them. The byLayer flags of lines, circles, arcs and
// polylines take a byte of the padding at their end, so that no record grows.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Points keep doubles: the reader converts each coordinate in extended precision and rounds it
// once, which is the value that the capture's scene and every tool have always taken from it.
struct TAcadPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A layer, linetype or block name of one read: its index in the read's name table.
enum class TDxfName : std::uint32_t {};
// Every table starts with the names that records start with.
inline constexpr TDxfName kDxfNoName{0};     // ""
inline constexpr TDxfName kDxfLayerZero{1};  // "0"
inline constexpr TDxfName kDxfByLayer{2};    // "BYLAYER"

// Each distinct name once. Names keep their place when more are added and when the table moves.
class TDxfNameTable {
public:
    TDxfNameTable();
    TDxfNameTable(const TDxfNameTable& other);
    TDxfNameTable& operator=(const TDxfNameTable& other);
    TDxfNameTable(TDxfNameTable&&) = default;
    TDxfNameTable& operator=(TDxfNameTable&&) = default;

    // The name of text, added when it is new.
    TDxfName Intern(std::string_view text);
    std::string_view Text(TDxfName name) const { return names_[static_cast<std::size_t>(name)]; }
    std::size_t size() const { return names_.size(); }

private:
    void IndexAll();

    std::deque<std::string> names_;
    std::unordered_map<std::string_view, TDxfName> index_;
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
    TAcadPoint st;
    TAcadPoint ed;
    TAcadPoint code210{0, 0, 1};
    double atsumi = 0;
    TColor PenColor = 0;
    TDxfName bname = kDxfNoName;
    TDxfName layer = kDxfLayerZero;
    TDxfName ltype = kDxfByLayer;
    std::int16_t color = 256;
    std::int16_t code67 = 0;
    std::int16_t layindex = 0;
    std::int16_t convtype = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    bool byLayer = false;  // the entity's own colour was BYLAYER (256): color is its layer's
};

static_assert(sizeof(TAcadLineBlk) == 112, "a line record keeps its size");

struct TCircleBlk {
    TAcadPoint center;
    TAcadPoint code210{0, 0, 1};
    double hankei = 0;
    double atsumi = 0;
    TColor PenColor = 0;
    TDxfName bname = kDxfNoName;
    TDxfName layer = kDxfLayerZero;
    TDxfName ltype = kDxfByLayer;
    std::int16_t color = 256;
    std::int16_t code67 = 0;
    std::int16_t layindex = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    bool byLayer = false;  // the entity's own colour was BYLAYER (256): color is its layer's
};

struct TArcBlk {
    TAcadPoint center;
    TAcadPoint code210{0, 0, 1};
    double hankei = 0;
    double st = 0;  // start angle, degrees
    double ed = 0;  // end angle, degrees; the arc runs counter-clockwise from st to ed
    double atsumi = 0;
    TColor PenColor = 0;
    TDxfName bname = kDxfNoName;
    TDxfName layer = kDxfLayerZero;
    TDxfName ltype = kDxfByLayer;
    std::int16_t color = 256;
    std::int16_t code67 = 0;
    std::int16_t layindex = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    bool byLayer = false;  // the entity's own colour was BYLAYER (256): color is its layer's
};

// Header of an LWPOLYLINE or POLYLINE; its vertices carry the same ihand.
struct TLwpBlk {
    TAcadPoint code210{0, 0, 1};
    double atsumi = 0;
    double Koudo = 0;
    std::int32_t ihand = 0;
    TColor PenColor = 0;
    TDxfName bname = kDxfNoName;
    TDxfName layer = kDxfLayerZero;
    TDxfName ltype = kDxfByLayer;
    std::int16_t color = 256;
    std::int16_t code67 = 0;
    std::int16_t code70 = 0;
    std::int16_t code71 = 0;
    std::int16_t code72 = 0;
    std::int16_t code73 = 0;
    std::int16_t code74 = 0;
    std::int16_t layindex = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    bool byLayer = false;  // the entity's own colour was BYLAYER (256): color is its layer's
};

struct TLwpEle {
    std::int32_t ihand = 0;
    TAcadPoint code10;
    // Tangent of a quarter of the included angle, positive when counter-clockwise: 0 is straight,
    // 1 a half circle. The last vertex's bulge matters only in a closed polyline.
    double code42 = 0;  // bulge of the segment that starts here
};

struct TTextBlk {
    std::string str;
    TAcadPoint pt10;
    TAcadPoint pt11;
    TAcadPoint code210{0, 0, 1};
    double code40 = 0;
    double code41 = 1.0;
    double code50 = 0;
    TColor PenColor = 0;
    TDxfName bname = kDxfNoName;
    TDxfName layer = kDxfNoName;
    std::int16_t color = 256;
    std::int16_t code72 = 0;
    std::int16_t code73 = 0;
    std::int16_t code70 = 0;
    std::int16_t code71 = 0;
    std::int16_t code67 = 0;
    std::int16_t layindex = 0;
    bool mtflag = false;
};

struct TInsertBlk {
    TAcadPoint base;
    TAcadPoint scale{1, 1, 1};
    TAcadPoint code210;
    double rotate = 0;
    TColor PenColor = 0;
    TDxfName name = kDxfNoName;
    TDxfName layer = kDxfLayerZero;
    TDxfName ltype = kDxfByLayer;
    std::int16_t color = 256;
    std::int16_t code66 = 0;
    std::int16_t code67 = 0;
    std::int16_t layindex = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
};

struct TFaceBlk {
    std::array<TAcadPoint, 4> pt{};
    TColor PenColor = 0;
    TDxfName bname = kDxfNoName;
    TDxfName layer = kDxfLayerZero;
    TDxfName ltype = kDxfByLayer;
    std::int16_t color = 256;
    std::int16_t code67 = 0;
    std::int16_t code70 = 0;
    std::int16_t count = 3;
    std::int16_t layindex = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
};

struct TEllipseBlk {
    TAcadPoint center;
    TAcadPoint endpoint;
    TAcadPoint code210{0, 0, 1};
    double henpei = 0;
    double kaisi = 0;
    double owari = 0;
    TDxfName bname = kDxfNoName;
    TDxfName layer = kDxfLayerZero;
    TDxfName ltype = kDxfByLayer;
    std::int16_t color = 256;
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
    TAcadPoint pt;
    TDxfName layer = kDxfLayerZero;
};

// Every record array of one read. The caller owns it; DxfRead empties it first.
struct DxfRecordArrays {
    TDxfNameTable DxfNames;
    std::string_view Name(TDxfName name) const { return DxfNames.Text(name); }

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

    // The drawing's base point ($INSBASE of the header), when the file has one.
    std::optional<TAcadPoint> InsBase;
};
