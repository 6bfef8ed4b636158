/*
 * Builds a SimDrawing from the record arrays of a DXF read. Layers go in first, because an
 * entity's colour is compared with its layer's; then the blocks, each gathering the records that
 * bear its name; last the drawing's own entities. Small functions turn one record into one entity,
 * sharing Entity and CurveEntity for the common properties, while AddAll and AddPolylines run over
 * whole arrays, with or without a block name as filter.
 */
#include "cadsim/DrawingFromDxf.h"

#include <map>
#include <utility>

#include "AsciiCase.h"

namespace {

SimPoint Point(const TAcadPoint& p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
}

// What every record's conversion needs: the drawing so far and the names of the read.
struct Source {
    // Refers to the drawing still being built, so a lookup sees the layers added after this Source
    // was made.
    const SimDrawing& drawing;
    const DxfRecordArrays& arrays;
    std::string Name(TDxfName name) const { return std::string(arrays.Name(name)); }
};

// The reader turns "by layer" into the layer's colour; turning it back keeps such entities
// following their layer when the drawing is written again.
std::int16_t ColourOf(const SimDrawing& drawing, const std::string& layer, std::int16_t colour) {
    const SimLayer* owner = FindLayer(drawing, layer);
    // On a layer of colour 3, an entity of colour 3 gets 256 (by layer) and one of colour 5 keeps
    // 5. An entity whose layer is not found keeps its colour.
    return owner && owner->color == colour ? std::int16_t{256} : colour;
}

template <typename Record>
SimEntity Entity(const Source& source, const Record& record, SimShape shape) {
    SimEntity entity;
    entity.layer = source.Name(record.layer);
    entity.color = ColourOf(source.drawing, entity.layer, record.color);
    entity.paperSpace = record.code67 == 1;
    entity.shape = std::move(shape);
    return entity;
}

// For records that also carry a line type and a normal. Texts and inserts go through Entity alone,
// so their normal stays at its default.
template <typename Record>
SimEntity CurveEntity(const Source& source, const Record& record, SimShape shape) {
    SimEntity entity = Entity(source, record, std::move(shape));
    entity.ltype = source.Name(record.ltype);
    entity.normal = Point(record.code210);
    return entity;
}

SimEntity FromLine(const Source& source, const TAcadLineBlk& line) {
    return CurveEntity(source, line, SimLine{Point(line.st), Point(line.ed)});
}

SimEntity FromCircle(const Source& source, const TCircleBlk& circle) {
    return CurveEntity(source, circle, SimCircle{Point(circle.center), circle.hankei});
}

SimEntity FromArc(const Source& source, const TArcBlk& arc) {
    return CurveEntity(source, arc, SimArc{Point(arc.center), arc.hankei, arc.st, arc.ed});
}

SimEntity FromText(const Source& source, const TTextBlk& text) {
    SimText shape;
    shape.position = Point(text.pt10);
    shape.alignment = Point(text.pt11);
    shape.height = text.code40;
    shape.widthFactor = text.code41;
    shape.rotationDeg = text.code50;
    shape.horizontalJustify = text.code72;
    shape.verticalJustify = text.code73;
    shape.multiline = text.mtflag;
    shape.text = text.str;
    return Entity(source, text, shape);
}

SimEntity FromInsert(const Source& source, const TInsertBlk& insert) {
    SimEntity entity = Entity(
        source, insert, SimInsert{source.Name(insert.name), Point(insert.base), Point(insert.scale), insert.rotate});
    entity.ltype = source.Name(insert.ltype);
    return entity;
}

using VertexRuns = std::map<std::int32_t, std::vector<SimVertex>>;

// A vertex finds its polyline through the ihand that both carry. Each run keeps the order of the
// array, which is the order along the outline.
VertexRuns VerticesByOwner(const std::vector<TLwpEle>& vertices) {
    VertexRuns runs;
    for (const TLwpEle& vertex : vertices) runs[vertex.ihand].push_back({Point(vertex.code10), vertex.code42});
    return runs;
}

// Meshes (flags 16 and 64) are surfaces, not outlines: a 2-D drawing has none, and their
// face records would read as vertices at the origin.
bool IsMesh(const TLwpBlk& polyline) { return (polyline.code70 & (16 | 64)) != 0; }

void AddPolylines(const Source& source, const std::vector<TLwpBlk>& polylines, const std::vector<TLwpEle>& vertices,
                  const std::string* blockName, std::vector<SimEntity>& into) {
    VertexRuns runs = VerticesByOwner(vertices);
    for (const TLwpBlk& polyline : polylines) {
        // A null blockName means no filter, as for the drawing's own polylines.
        if (IsMesh(polyline) || (blockName && source.arrays.Name(polyline.bname) != *blockName)) continue;
        // A polyline without vertices gets an empty run from the map and is still added. Bit 1 of
        // code70 marks a closed outline: 129 (128 + 1) is closed, 128 is open.
        SimPolyline shape{runs[polyline.ihand], (polyline.code70 & 1) != 0, polyline.Koudo};
        into.push_back(CurveEntity(source, polyline, std::move(shape)));
    }
}

// With a null blockName every record is converted; otherwise only those whose block name equals it
// exactly, case included. Results are appended, so into keeps what it already held.
template <typename Record, typename Convert>
void AddAll(const Source& source, const std::vector<Record>& records, const std::string* blockName, Convert convert,
            std::vector<SimEntity>& into) {
    for (const Record& record : records) {
        if (!blockName || source.arrays.Name(record.bname) == *blockName) into.push_back(convert(source, record));
    }
}

// Entities end up grouped by kind, lines first and inserts last, not in the order in which the
// kinds were mixed in the file.
void AddEntities(const Source& source, std::vector<SimEntity>& into) {
    const DxfRecordArrays& a = source.arrays;
    AddAll(source, a.DxfLines, nullptr, FromLine, into);
    AddPolylines(source, a.DxfPolylines, a.DxfVertices, nullptr, into);
    AddAll(source, a.DxfCircles, nullptr, FromCircle, into);
    AddAll(source, a.DxfArcs, nullptr, FromArc, into);
    AddAll(source, a.DxfTexts, nullptr, FromText, into);
    for (const TInsertBlk& insert : a.DxfInserts) into.push_back(FromInsert(source, insert));
}

bool IsLayoutBlock(const std::string& name) {
    std::string n = UpperAscii(name);
    // rfind from position 0 tests the beginning only, so numbered layouts such as *Paper_Space0
    // match too.
    return n.rfind("*MODEL_SPACE", 0) == 0 || n.rfind("*PAPER_SPACE", 0) == 0;
}

SimBlock BlockOf(const Source& source, const TBlockBlk& header) {
    const DxfRecordArrays& a = source.arrays;
    SimBlock block{header.name, Point(header.base), {}};
    // Points into header, which outlives the calls below; the Block arrays hold the records of all
    // blocks together, and this name picks out those of one.
    const std::string* name = &header.name;
    AddAll(source, a.BlockLines, name, FromLine, block.entities);
    AddPolylines(source, a.BlockPolylines, a.BlockVertices, name, block.entities);
    AddAll(source, a.BlockCircles, name, FromCircle, block.entities);
    AddAll(source, a.BlockArcs, name, FromArc, block.entities);
    AddAll(source, a.BlockTexts, name, FromText, block.entities);
    return block;
}

}  // namespace

SimDrawing DrawingFromDxf(const DxfRecordArrays& arrays) {
    SimDrawing drawing;
    const Source source{drawing, arrays};
    for (const TLayer& layer : arrays.DxfLayers) drawing.layers.push_back({layer.Name, layer.color, layer.ltype});
    for (const TBlockBlk& header : arrays.DxfBlocks) {
        // Layout blocks stand for the drawing's own spaces, not for something to insert. Of
        // several headers with one name, the first is kept and the later ones are skipped.
        if (!IsLayoutBlock(header.name) && !FindBlock(drawing, header.name)) {
            drawing.blocks.push_back(BlockOf(source, header));
        }
    }
    AddEntities(source, drawing.entities);
    return drawing;
}
