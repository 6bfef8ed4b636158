// The sizing pass: counts entity keywords and vertices with the same notion of block bodies
// and sections as the reading itself, but without reading any value. A count that comes out
// wrong only costs an array a reallocation, never a record.
#include "DxfNumber.h"
#include "DxfReadState.h"
#include "DxfTextPairs.h"

namespace {

struct SizingMarks {
    bool blocksSection = false;
    bool blockHeaderOpen = false;
    bool blockBodyOpen = false;
    bool entitiesSection = false;
    bool polylineOpen = false;     // a POLYLINE whose VERTEX entities may follow
    bool takesVertices = false;    // an LWPOLYLINE, or a VERTEX of an open POLYLINE
    int place = 0;                 // 1 inside a block body
};

void CountEntity(DxfRecordCounts& counts, SizingMarks& marks, std::string_view keyword)
{
    const int place = marks.blockBodyOpen ? 1 : 0;
    const bool vertexOfPolyline = marks.polylineOpen && keyword == "VERTEX";
    marks.takesVertices = vertexOfPolyline;
    marks.polylineOpen = vertexOfPolyline;
    if (vertexOfPolyline) {
        return;
    }
    marks.place = place;
    if (keyword == "LINE") {
        ++counts.lines[place];
    } else if (keyword == "LWPOLYLINE") {
        ++counts.polylines[place];
        marks.takesVertices = true;
    } else if (keyword == "POLYLINE") {
        ++counts.polylines[place];
        marks.polylineOpen = true;
    } else if (keyword == "ARC") {
        ++counts.arcs[place];
    } else if (keyword == "CIRCLE") {
        ++counts.circles[place];
    } else if (keyword == "TEXT" || keyword == "ATTRIB" || keyword == "MTEXT") {
        ++counts.texts[place];
    } else if (keyword == "ELLIPSE") {
        ++counts.ellipses[place];
    } else if (keyword == "POINT") {
        ++counts.points;
    } else if (keyword == "INSERT" && place == 0) {
        ++counts.inserts;
    } else if (keyword == "3DFACE" && place == 0) {
        ++counts.faces;
    }
}

void CountGroupZero(DxfRecordCounts& counts, SizingMarks& marks, std::string_view value)
{
    if (value == "LAYER") {
        ++counts.layers;
    } else if (value == "VIEW") {
        ++counts.views;
    } else if (value == "ENDBLK") {
        marks.blockBodyOpen = false;
    } else if (value == "ENDSEC") {
        marks.blocksSection = marks.entitiesSection = marks.blockBodyOpen = false;
    }
    if (marks.blockHeaderOpen) {
        marks.blockHeaderOpen = false;
        marks.blockBodyOpen = true;
    }
    marks.takesVertices = false;
    if (marks.blockBodyOpen || marks.entitiesSection) {
        CountEntity(counts, marks, value);
    }
    if (marks.blocksSection && value == "BLOCK") {
        ++counts.blocks;
        marks.blockHeaderOpen = true;
    }
}

}  // namespace

DxfRecordCounts CountDxfRecords(DxfTextPairReader& pairs)
{
    DxfRecordCounts counts;
    SizingMarks marks;
    DxfTextPair pair;
    while (pairs.Next(pair)) {
        const auto code = ParseDxfGroupCode(pair.codeLine);
        if (!code) {
            break;
        }
        if (*code == 0) {
            CountGroupZero(counts, marks, pair.valueLine);
        } else if (*code == 10 && marks.takesVertices) {
            ++counts.vertices[marks.place];
        } else if (*code == 2 && pair.valueLine == "BLOCKS") {
            marks.blocksSection = true;
        } else if (*code == 2 && pair.valueLine == "ENTITIES") {
            marks.entitiesSection = true;
        }
    }
    return counts;
}

void ReserveDxfRecords(DxfRecordArrays& arrays, const DxfRecordCounts& counts)
{
    arrays.DxfLayers.reserve(counts.layers);
    arrays.DxfViews.reserve(counts.views);
    arrays.DxfBlocks.reserve(counts.blocks);
    arrays.DxfInserts.reserve(counts.inserts);
    arrays.DxfFaces.reserve(counts.faces);
    arrays.DxfPoints.reserve(counts.points);
    arrays.DxfLines.reserve(counts.lines[0]);
    arrays.BlockLines.reserve(counts.lines[1]);
    arrays.DxfCircles.reserve(counts.circles[0]);
    arrays.BlockCircles.reserve(counts.circles[1]);
    arrays.DxfArcs.reserve(counts.arcs[0]);
    arrays.BlockArcs.reserve(counts.arcs[1]);
    arrays.DxfPolylines.reserve(counts.polylines[0]);
    arrays.BlockPolylines.reserve(counts.polylines[1]);
    arrays.DxfVertices.reserve(counts.vertices[0]);
    arrays.BlockVertices.reserve(counts.vertices[1]);
    arrays.DxfTexts.reserve(counts.texts[0]);
    arrays.BlockTexts.reserve(counts.texts[1]);
    arrays.DxfEllipses.reserve(counts.ellipses[0]);
    arrays.BlockEllipses.reserve(counts.ellipses[1]);
}
