#pragma once
// What one read keeps while it applies the pairs of a DXF file: a set of independent marks
// (the header seen, the open table and entry, the BLOCKS and ENTITIES sections, the open block
// header and body, the open entity, the open POLYLINE vertex list). Internal to the reader.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "dxf/DxfRecords.h"
#include "dxf/DxfTextDecode.h"

// A pair that cannot be applied; the read stops at it and reports it. Like every error of the
// reader it is a std::exception, so that one that ever escaped the reader would still reach the
// window's general report.
struct DxfMalformedPair : std::runtime_error {
    DxfMalformedPair() : std::runtime_error("DXF ファイルに不正なグループコードと値の組があります") {}
};

// A file that fails while it is read (a folder, an input/output error); it reads as no file.
struct DxfUnreadableFile : std::runtime_error {
    DxfUnreadableFile() : std::runtime_error("DXF ファイルを読めません") {}
};

enum class DxfTableKind : std::uint8_t { Unnamed, Layer, View, Other };

enum class DxfEntityKind : std::uint8_t {
    None,
    Line,
    Circle,
    Arc,
    LwPolyline,
    PolylineHeader,
    Text,
    Insert,
    Face,
    Ellipse,
    Point
};

// The name that the same raw value gave last time: entities mostly repeat their neighbours'
// layer and linetype, and comparing the raw text is cheaper than decoding and looking it up.
struct DxfNameMemo {
    std::string raw;
    TDxfName name = kDxfNoName;
    bool valid = false;
};

struct DxfReadState {
    explicit DxfReadState(DxfRecordArrays& records) : arrays(records) {}

    DxfRecordArrays& arrays;
    DxfTextDecoder decoder;

    bool headerSeen = false;
    bool versionAnnounced = false;
    bool codePageAnnounced = false;
    std::string version;
    bool insBaseOpen = false;  // the pairs after $INSBASE, up to the next variable

    bool tableOpen = false;
    DxfTableKind tableKind = DxfTableKind::Unnamed;
    bool layerEntryOpen = false;
    std::size_t layerEntry = 0;
    bool viewEntryOpen = false;
    std::size_t viewEntry = 0;

    bool blocksSection = false;
    bool blockHeaderOpen = false;  // the header is the last of DxfBlocks
    bool blockBodyOpen = false;
    bool entitiesSection = false;
    TDxfName blockName = kDxfNoName;  // of the block header started last

    DxfEntityKind entity = DxfEntityKind::None;
    bool entityInBlock = false;
    std::size_t entityIndex = 0;
    std::size_t textChunksEnd = 0;  // length of the group 3 chunks at the front of the open text

    bool vertexListOpen = false;
    bool vertexListInBlock = false;
    std::int32_t vertexListOwner = 0;
    std::vector<TLwpEle>* lastVertexArray = nullptr;  // where the vertex started last went
    std::size_t lastVertex = 0;

    // The layer that the last colour came from; entities mostly share a few layers.
    static constexpr std::size_t kNoLayer = static_cast<std::size_t>(-1);
    std::size_t lastColorLayer = kNoLayer;
    TDxfName lastColorName = kDxfNoName;

    DxfNameMemo nameMemo, linetypeMemo;
    // A raw value decodes differently once the text encoding changes.
    void ForgetNameMemos() { nameMemo.valid = linetypeMemo.valid = false; }
};

// How many records of each kind a text will give, from a quick first pass over its pairs, so
// that the arrays are allocated once at their size: records take more memory than their text,
// and growing an array copies it.
struct DxfRecordCounts {
    std::size_t layers = 0, views = 0, blocks = 0, inserts = 0, faces = 0, points = 0;
    // [0] in the ENTITIES section, [1] inside block definitions
    std::size_t lines[2]{}, circles[2]{}, arcs[2]{}, polylines[2]{}, vertices[2]{}, texts[2]{}, ellipses[2]{};
};
class DxfTextPairReader;
DxfRecordCounts CountDxfRecords(DxfTextPairReader& pairs);
void ReserveDxfRecords(DxfRecordArrays& arrays, const DxfRecordCounts& counts);

// Every array of the records, for what is done to each of them alike.
inline auto EveryRecordArray(DxfRecordArrays& a) {
    return std::tie(a.DxfLayers, a.DxfViews, a.DxfBlocks, a.BlockLines, a.BlockCircles, a.BlockArcs, a.BlockPolylines,
                    a.BlockVertices, a.BlockTexts, a.BlockEllipses, a.DxfLines, a.DxfCircles, a.DxfArcs, a.DxfPolylines,
                    a.DxfVertices, a.DxfTexts, a.DxfInserts, a.DxfFaces, a.DxfEllipses, a.DxfPoints);
}

// Applies one pair (group code, value line) to the state and the record arrays.
void ApplyDxfPair(DxfReadState& state, std::int32_t code, std::string_view value);

// The entity part of a pair: only while a block body or the ENTITIES section is open.
void ApplyDxfEntityPair(DxfReadState& state, std::int32_t code, std::string_view value);

// Ends the open entity and closes a POLYLINE vertex list, as the end of a block or section does.
void CloseDxfEntity(DxfReadState& state, std::string_view keyword);

// Field values; a value that is not a number throws DxfMalformedPair.
// A coordinate is converted in extended precision and rounded once to the double it is kept in.
double DxfPointValue(std::string_view value);
double DxfDoubleValue(std::string_view value);
std::int16_t DxfInt16Value(std::string_view value);

// Decoded text, and the same upper-cased (a to z only) for linetype names.
void DecodeDxfText(DxfReadState& state, std::string_view value, std::string& field);
void DecodeDxfLinetype(DxfReadState& state, std::string_view value, std::string& field);
// The same as names of the read's name table.
void DecodeDxfText(DxfReadState& state, std::string_view value, TDxfName& field);
void DecodeDxfLinetype(DxfReadState& state, std::string_view value, TDxfName& field);

// Index of the first layer named exactly name; an unknown name is added with colour 7.
std::size_t DxfLayerIndex(DxfRecordArrays& arrays, std::string_view name);

// The colour of a BYLAYER (256) colour field: that of the named layer, see LayerColor.
void ResolveDxfLayerColor(DxfReadState& state, std::int16_t& color, TDxfName layer);
// The same for a record that keeps whether its own colour was BYLAYER.
template <typename Record>
void ResolveOwnLayerColor(DxfReadState& state, Record& record) {
    if (record.color == 256) record.byLayer = true;
    ResolveDxfLayerColor(state, record.color, record.layer);
}
