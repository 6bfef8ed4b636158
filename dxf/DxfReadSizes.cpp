// The sizing pass: counts entity keywords and vertices with the same notion of block bodies
// and sections as the reading itself, but without reading any value. A count that comes out
// wrong only costs an array a reallocation, never a record.
#include <cstdint>

#include "platform/HugePages.h"
#include "DxfReadState.h"
#include "DxfTextPairs.h"

namespace {

// Where the sizing pass stands in the text, as far as counting needs it: the flags that open and
// close blocks and sections, plus what the next group 10 means.
struct SizingMarks {
    bool blocksSection = false;
    bool blockHeaderOpen = false;
    bool blockBodyOpen = false;
    bool entitiesSection = false;
    bool polylineOpen = false;   // a POLYLINE whose VERTEX entities may follow
    bool takesVertices = false;  // an LWPOLYLINE, or a VERTEX of an open POLYLINE
    int place = 0;               // 1 inside a block body
};

void CountEntity(DxfRecordCounts& counts, SizingMarks& marks, std::string_view keyword) {
    const int place = marks.blockBodyOpen ? 1 : 0;
    const bool vertexOfPolyline = marks.polylineOpen && keyword == "VERTEX";
    // Both marks follow the same test, so any keyword other than VERTEX ends the vertex run, and a
    // VERTEX with no POLYLINE before it counts nothing.
    marks.takesVertices = vertexOfPolyline;
    marks.polylineOpen = vertexOfPolyline;
    if (vertexOfPolyline) {
        return;
    }
    // A VERTEX returns before this line, so its coordinates are counted in the place of its
    // POLYLINE.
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
        // Inside a block the reading keeps no INSERT or 3DFACE, so none is counted there.
        ++counts.inserts;
    } else if (keyword == "3DFACE" && place == 0) {
        ++counts.faces;
    }
}

void CountGroupZero(DxfRecordCounts& counts, SizingMarks& marks, std::string_view value) {
    if (value == "LAYER") {
        ++counts.layers;
    } else if (value == "VIEW") {
        ++counts.views;
    } else if (value == "ENDBLK") {
        marks.blockBodyOpen = false;
    } else if (value == "ENDSEC") {
        marks.blocksSection = marks.entitiesSection = marks.blockBodyOpen = false;
    }
    // The first group 0 after BLOCK ends the block header and already belongs to the body, so a
    // LINE there is counted with place 1.
    if (marks.blockHeaderOpen) {
        marks.blockHeaderOpen = false;
        marks.blockBodyOpen = true;
    }
    // Cleared at each group 0; CountEntity sets it again when needed, so a group 10 outside block
    // bodies and ENTITIES counts no vertex.
    marks.takesVertices = false;
    if (marks.blockBodyOpen || marks.entitiesSection) {
        CountEntity(counts, marks, value);
    }
    // Tested last, since blockHeaderOpen must wait for the next group 0; set earlier, the BLOCK
    // keyword would close its own header.
    if (marks.blocksSection && value == "BLOCK") {
        ++counts.blocks;
        marks.blockHeaderOpen = true;
    }
}

// Only groups 0, 2 and 10 matter here; a malformed code line stops the reading itself anyway.
std::string_view CodeDigits(std::string_view line) {
    // Padded codes compare equal this way: "  0" becomes "0". A line of spaces only gives an empty
    // view, which matches no code.
    const auto first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

}  // namespace

DxfRecordCounts CountDxfRecords(DxfTextPairReader& pairs) {
    DxfRecordCounts counts;
    SizingMarks marks;
    DxfTextPair pair;
    while (pairs.Next(pair)) {
        const std::string_view code = CodeDigits(pair.codeLine);
        if (code == "0") {
            CountGroupZero(counts, marks, pair.valueLine);
        } else if (code == "10" && marks.takesVertices) {
            // Only group 10 is counted, as it is what starts a vertex: an LWPOLYLINE in ENTITIES
            // with four of them adds 4 to vertices[0].
            ++counts.vertices[marks.place];
        } else if (code == "2" && pair.valueLine == "BLOCKS") {
            marks.blocksSection = true;
        } else if (code == "2" && pair.valueLine == "ENTITIES") {
            marks.entitiesSection = true;
        }
    }
    return counts;
}

namespace {

template <typename Record>
void Reserve(std::vector<Record>& array, std::size_t count) {
    array.reserve(count);
    // The advice covers capacity, in bytes, because size leaves out the room reserved for records
    // still to come.
    AdviseHugePages(array.data(), array.capacity() * sizeof(Record));
}

}  // namespace

// Index 0 must go to the Dxf arrays and 1 to the Block arrays, matching the place that CountEntity
// counted under.
void ReserveDxfRecords(DxfRecordArrays& arrays, const DxfRecordCounts& counts) {
    Reserve(arrays.DxfLayers, counts.layers);
    Reserve(arrays.DxfViews, counts.views);
    Reserve(arrays.DxfBlocks, counts.blocks);
    Reserve(arrays.DxfInserts, counts.inserts);
    Reserve(arrays.DxfFaces, counts.faces);
    Reserve(arrays.DxfPoints, counts.points);
    Reserve(arrays.DxfLines, counts.lines[0]);
    Reserve(arrays.BlockLines, counts.lines[1]);
    Reserve(arrays.DxfCircles, counts.circles[0]);
    Reserve(arrays.BlockCircles, counts.circles[1]);
    Reserve(arrays.DxfArcs, counts.arcs[0]);
    Reserve(arrays.BlockArcs, counts.arcs[1]);
    Reserve(arrays.DxfPolylines, counts.polylines[0]);
    Reserve(arrays.BlockPolylines, counts.polylines[1]);
    Reserve(arrays.DxfVertices, counts.vertices[0]);
    Reserve(arrays.BlockVertices, counts.vertices[1]);
    Reserve(arrays.DxfTexts, counts.texts[0]);
    Reserve(arrays.BlockTexts, counts.texts[1]);
    Reserve(arrays.DxfEllipses, counts.ellipses[0]);
    Reserve(arrays.BlockEllipses, counts.ellipses[1]);
}
