/*
 * Writes selected entities as DXF text, with the tables, blocks and dictionaries that go with
 * them. PlanFile first collects the layers, linetypes and blocks and reserves the handles of the
 * block records. The section writers then share that FilePlan and draw further handles from it, so
 * no two records get the same one. Tables and body go into separate PairWriters, and the header is
 * built last because it holds the next free handle, yet it comes first in the result. Every real
 * number passes through FormatDxfReal.
 */
#include "cadsim/Dxf2000Writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "AsciiCase.h"
#include "dxf/DxfPairWriter.h"
#include "DxfTextEncoder.h"
#include "cadsim/EntityFigure.h"

namespace {

// Handles of the tables and dictionaries; records and entities count up from kFirstHandle.
constexpr unsigned kBlockRecordTable = 0x1, kLayerTable = 0x2, kStyleTable = 0x3, kLtypeTable = 0x5, kViewTable = 0x6,
                   kUcsTable = 0x7, kVportTable = 0x8, kAppidTable = 0x9, kDimstyleTable = 0xA, kRootDictionary = 0xC,
                   kGroupDictionary = 0xD, kStandardStyle = 0x11, kAcadAppid = 0x12, kDimstyleStandard = 0x1D,
                   kActiveVport = 0x1E;
// Has to stay above every fixed handle; the highest of those is 0x1E.
constexpr unsigned kFirstHandle = 0x20;

std::string Hex(unsigned handle) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", handle);
    return text;
}

// Puts out pairs of group code and value. Strings are encoded here and reals formatted to the
// chosen decimals, so the code below deals in plain values.
class PairWriter {
public:
    explicit PairWriter(int decimals) : decimals_(decimals) {}

    void Text(int code, const std::string& value) { pairs_.Text(code, encoder_.Encode(value)); }
    void Int(int code, int value) { pairs_.Int(code, value); }
    void Real(int code, double value) { pairs_.Text(code, FormatDxfReal(value, decimals_)); }
    // A point at code 10 gives 10, 20 and 30; one at 11 gives 11, 21 and 31.
    void Point(int code, const SimPoint& p) {
        Real(code, p.x);
        Real(code + 10, p.y);
        Real(code + 20, p.z);
    }
    void Point2(int code, double x, double y) {
        Real(code, x);
        Real(code + 10, y);
    }
    void Handle(int code, unsigned handle) { pairs_.Text(code, Hex(handle)); }
    const std::string& Result() const { return pairs_.Result(); }

private:
    int decimals_;
    DxfTextEncoder encoder_;
    DxfPairWriter pairs_;
};

// What the file names besides the entities: layers, linetypes and blocks, with their handles.
struct FilePlan {
    std::vector<SimLayer> layers;
    std::vector<std::string> ltypes;  // after ByBlock, ByLayer and Continuous
    // Pointers into the drawing's own blocks, so those must stay in place while the plan is used.
    std::vector<const SimBlock*> blocks;
    unsigned nextHandle = kFirstHandle;
    unsigned modelRecord = 0, paperRecord = 0;
    // Runs parallel to blocks: entry i is the record handle of blocks[i].
    std::vector<unsigned> blockRecords;

    unsigned NewHandle() { return nextHandle++; }
};

bool IsStandardLtype(const std::string& name) {
    std::string n = UpperAscii(name);
    return n == "BYLAYER" || n == "BYBLOCK" || n == "CONTINUOUS";
}

// Keeps the first spelling only: after "Hidden", "HIDDEN" adds nothing. The three standard names
// are left out because WriteLtypes puts them in itself.
void AddLtype(FilePlan& plan, const std::string& name) {
    if (name.empty() || IsStandardLtype(name)) return;
    auto same = [&](const std::string& other) { return UpperAscii(other) == UpperAscii(name); };
    if (std::none_of(plan.ltypes.begin(), plan.ltypes.end(), same)) plan.ltypes.push_back(name);
}

void AddLayer(FilePlan& plan, const std::string& name) {
    auto same = [&](const SimLayer& layer) { return layer.name == name; };
    // A layer that an entity names but the drawing lacks still needs a table record, so it gets
    // colour 7 and a continuous line.
    if (std::none_of(plan.layers.begin(), plan.layers.end(), same)) plan.layers.push_back({name, 7, "CONTINUOUS"});
}

void AddBlockOf(const SimDrawing& drawing, const SimEntity& entity, FilePlan& plan) {
    const auto* insert = std::get_if<SimInsert>(&entity.shape);
    if (!insert) return;
    const SimBlock* block = FindBlock(drawing, insert->block);
    if (!block || std::find(plan.blocks.begin(), plan.blocks.end(), block) != plan.blocks.end()) return;
    // Added before its contents are walked, so a block that inserts itself, directly or through
    // another, is found by the test above and the recursion ends.
    plan.blocks.push_back(block);
    for (const SimEntity& inner : block->entities) AddBlockOf(drawing, inner, plan);
}

void AddNames(const SimEntity& entity, FilePlan& plan) {
    AddLayer(plan, entity.layer);
    AddLtype(plan, entity.ltype);
}

// Each step relies on the one before: the blocks have to be complete before the names inside them
// are gathered, and the layers before their linetypes are. The ids in selected must be valid
// indices into drawing.entities.
FilePlan PlanFile(const SimDrawing& drawing, const SelectionSet& selected) {
    FilePlan plan;
    plan.layers = drawing.layers;
    // The BLOCK and ENDBLK markers are written on layer 0, whether or not the drawing has it.
    AddLayer(plan, "0");
    for (std::size_t id : selected) AddBlockOf(drawing, drawing.entities[id], plan);
    for (std::size_t id : selected) AddNames(drawing.entities[id], plan);
    for (const SimBlock* block : plan.blocks) {
        for (const SimEntity& entity : block->entities) AddNames(entity, plan);
    }
    for (const SimLayer& layer : plan.layers) AddLtype(plan, layer.ltype);
    // Record handles are fixed now, since both the BLOCK_RECORD table and the owner codes in the
    // body refer to them. With two blocks they are 20 to 23 hexadecimal, and the linetypes start
    // at 24.
    plan.modelRecord = plan.NewHandle();
    plan.paperRecord = plan.NewHandle();
    for (std::size_t i = 0; i < plan.blocks.size(); ++i) plan.blockRecords.push_back(plan.NewHandle());
    return plan;
}

// Linetype names as the table spells them.
std::string LtypeName(const std::string& name) {
    std::string n = UpperAscii(name);
    if (n == "BYLAYER") return "ByLayer";
    if (n == "BYBLOCK") return "ByBlock";
    if (n == "CONTINUOUS") return "Continuous";
    return name;
}

// Writes one entity at a time: Write picks the WriteShape overload for the shape held, Start puts
// out the pairs common to all kinds, and the overload adds its own. It holds references, so the
// PairWriter and the FilePlan must outlive it.
class EntityWriter {
public:
    EntityWriter(PairWriter& out, FilePlan& plan) : out_(out), plan_(plan) {}

    void Write(const SimEntity& entity, unsigned owner) {
        std::visit([&](const auto& shape) { WriteShape(entity, shape, owner); }, entity.shape);
    }

private:
    // Returns the new handle so that a polyline can be named as the owner of its vertices.
    // Optional pairs are left out when they equal the DXF default: model space, linetype ByLayer
    // and colour 256.
    unsigned Start(const char* kind, const SimEntity& entity, unsigned owner, const char* subclass) {
        unsigned handle = plan_.NewHandle();
        out_.Text(0, kind);
        out_.Handle(5, handle);
        out_.Handle(330, owner);
        out_.Text(100, "AcDbEntity");
        if (entity.paperSpace) out_.Int(67, 1);
        out_.Text(8, entity.layer);
        if (UpperAscii(entity.ltype) != "BYLAYER") out_.Text(6, LtypeName(entity.ltype));
        if (entity.color != 256) out_.Int(62, entity.color);
        out_.Text(100, subclass);
        return handle;
    }
    void Normal(const SimEntity& entity) {
        if (!(entity.normal == SimPoint{0, 0, 1})) out_.Point(210, entity.normal);
    }

    void WriteShape(const SimEntity& e, const SimLine& line, unsigned owner) {
        Start("LINE", e, owner, "AcDbLine");
        out_.Point(10, line.st);
        out_.Point(11, line.ed);
        Normal(e);
    }
    void WriteShape(const SimEntity& e, const SimPolyline& polyline, unsigned owner) {
        if (IsPlanar(polyline)) {
            WriteLwpolyline(e, polyline, owner);
        } else {
            Write3dPolyline(e, polyline, owner);
        }
    }
    void WriteShape(const SimEntity& e, const SimCircle& circle, unsigned owner) {
        Start("CIRCLE", e, owner, "AcDbCircle");
        out_.Point(10, circle.center);
        out_.Real(40, circle.radius);
        Normal(e);
    }
    void WriteShape(const SimEntity& e, const SimArc& arc, unsigned owner) {
        Start("ARC", e, owner, "AcDbCircle");
        out_.Point(10, arc.center);
        out_.Real(40, arc.radius);
        Normal(e);
        // An arc is a circle with a second subclass part: centre, radius and normal belong before
        // this marker, the angles after it.
        out_.Text(100, "AcDbArc");
        out_.Real(50, arc.startDeg);
        out_.Real(51, arc.endDeg);
    }
    void WriteShape(const SimEntity& e, const SimText& text, unsigned owner) {
        if (text.multiline) return WriteMtext(e, text, owner);
        Start("TEXT", e, owner, "AcDbText");
        out_.Point(10, text.position);
        out_.Real(40, text.height);
        out_.Text(1, text.text);
        if (text.rotationDeg != 0) out_.Real(50, text.rotationDeg);
        if (text.widthFactor != 1) out_.Real(41, text.widthFactor);
        if (text.horizontalJustify != 0) out_.Int(72, text.horizontalJustify);
        // With either justification set, a reader places the text by point 11. For a horizontal 0
        // and a vertical 1, code 72 is left out yet the point is still written.
        if (text.horizontalJustify != 0 || text.verticalJustify != 0) out_.Point(11, text.alignment);
        // DXF has TEXT carry this marker twice; the vertical justification belongs to the second
        // part.
        out_.Text(100, "AcDbText");
        if (text.verticalJustify != 0) out_.Int(73, text.verticalJustify);
    }
    void WriteShape(const SimEntity& e, const SimInsert& insert, unsigned owner) {
        Start("INSERT", e, owner, "AcDbBlockReference");
        out_.Text(2, insert.block);
        out_.Point(10, insert.position);
        if (insert.scale.x != 1) out_.Real(41, insert.scale.x);
        if (insert.scale.y != 1) out_.Real(42, insert.scale.y);
        if (insert.scale.z != 1) out_.Real(43, insert.scale.z);
        if (insert.rotationDeg != 0) out_.Real(50, insert.rotationDeg);
    }

    // Heights are compared exactly. With no vertices all_of is true without calling the lambda, so
    // front() is never reached on an empty list.
    static bool IsPlanar(const SimPolyline& polyline) {
        return std::all_of(polyline.vertices.begin(), polyline.vertices.end(),
                           [&](const SimVertex& v) { return v.pt.z == polyline.vertices.front().pt.z; });
    }
    void WriteLwpolyline(const SimEntity& e, const SimPolyline& polyline, unsigned owner) {
        Start("LWPOLYLINE", e, owner, "AcDbPolyline");
        out_.Int(90, static_cast<int>(polyline.vertices.size()));
        out_.Int(70, polyline.closed ? 1 : 0);
        double z = polyline.vertices.empty() ? 0 : polyline.vertices.front().pt.z;
        // The vertices carry only x and y here, so the height moves to code 38: elevation 2 with
        // vertices at z 3 gives 5.
        if (polyline.elevation + z != 0) out_.Real(38, polyline.elevation + z);
        for (const SimVertex& v : polyline.vertices) {
            out_.Point2(10, v.pt.x, v.pt.y);
            if (v.bulge != 0) out_.Real(42, v.bulge);
        }
        Normal(e);
    }
    // Vertices at different heights only fit a 3-D polyline, which has no bulges.
    void Write3dPolyline(const SimEntity& e, const SimPolyline& polyline, unsigned owner) {
        unsigned handle = Start("POLYLINE", e, owner, "AcDb3dPolyline");
        out_.Int(66, 1);
        // DXF wants a point here, though the coordinates are in the VERTEX records.
        out_.Point(10, {});
        // 8 marks a 3-D polyline, so a closed one gets 9.
        out_.Int(70, 8 | (polyline.closed ? 1 : 0));
        for (const SimVertex& v : polyline.vertices) {
            Start("VERTEX", e, handle, "AcDbVertex");
            out_.Text(100, "AcDb3dPolylineVertex");
            // This kind has no common height to write, so the elevation goes into each vertex: z 3
            // with elevation 2 becomes 5.
            out_.Point(10, {v.pt.x, v.pt.y, v.pt.z + polyline.elevation});
            out_.Int(70, 32);
        }
        out_.Text(0, "SEQEND");
        out_.Handle(5, plan_.NewHandle());
        out_.Handle(330, handle);
        out_.Text(100, "AcDbEntity");
        out_.Text(8, e.layer);
    }
    void WriteMtext(const SimEntity& e, const SimText& text, unsigned owner) {
        Start("MTEXT", e, owner, "AcDbMText");
        out_.Point(10, text.position);
        out_.Real(40, text.height);
        out_.Int(71, 1);
        // Long texts go in chunks of 250 bytes, cut between characters, the last one as group 1.
        std::size_t at = 0;
        // 600 bytes of ASCII become chunks of 250 and 250 in code 3 and 100 in code 1; exactly 250
        // bytes go in code 1 alone.
        while (text.text.size() - at > 250) {
            // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back
            // towards that character's first byte. The lower limit of at + 1 leaves at least one
            // byte in each chunk, so the loop ends on malformed text too.
            std::size_t cut = at + 250;
            while (cut > at + 1 && (static_cast<unsigned char>(text.text[cut]) & 0xC0) == 0x80) --cut;
            out_.Text(3, text.text.substr(at, cut - at));
            at = cut;
        }
        out_.Text(1, text.text.substr(at));
        if (text.rotationDeg != 0) out_.Real(50, text.rotationDeg);
    }

    PairWriter& out_;
    FilePlan& plan_;
};

Extents ExtentsOfSelection(const SimDrawing& drawing, const SelectionSet& selected) {
    Extents all;
    for (std::size_t id : selected) {
        Extents one = ExtentsOf(FigureOf(drawing, drawing.entities[id]));
        // An entity with an empty figure has no box, and its corners must not widen the total.
        if (one.empty) continue;
        all.Add({one.minX, one.minY, 0});
        all.Add({one.maxX, one.maxY, 0});
    }
    return all;
}

void WriteHeader(PairWriter& out, const Extents& extents, unsigned handseed) {
    out.Text(0, "SECTION");
    out.Text(2, "HEADER");
    out.Text(9, "$ACADVER");
    out.Text(1, "AC1015");
    out.Text(9, "$ACADMAINTVER");
    out.Int(70, 6);
    out.Text(9, "$DWGCODEPAGE");
    out.Text(3, kDxfCodePage);
    out.Text(9, "$INSBASE");
    out.Point(10, {});
    out.Text(9, "$EXTMIN");
    out.Point(10, {extents.minX, extents.minY, 0});
    out.Text(9, "$EXTMAX");
    out.Point(10, {extents.maxX, extents.maxY, 0});
    // Must be above every handle in the file, so tables and body have to be finished before it is
    // known.
    out.Text(9, "$HANDSEED");
    out.Handle(5, handseed);
    out.Text(0, "ENDSEC");
}

// Opens a table; the caller writes as many records as count says and then ENDTAB. Owner 0 means
// that nothing owns the table.
void TableStart(PairWriter& out, const char* name, unsigned handle, int count) {
    out.Text(0, "TABLE");
    out.Text(2, name);
    out.Handle(5, handle);
    out.Text(330, "0");
    out.Text(100, "AcDbSymbolTable");
    out.Int(70, count);
}

void RecordStart(PairWriter& out, const char* kind, unsigned handle, unsigned table, const char* subclass) {
    out.Text(0, kind);
    out.Handle(5, handle);
    out.Handle(330, table);
    out.Text(100, "AcDbSymbolTableRecord");
    out.Text(100, subclass);
}

void WriteVports(PairWriter& out) {
    TableStart(out, "VPORT", kVportTable, 1);
    RecordStart(out, "VPORT", kActiveVport, kVportTable, "AcDbViewportTableRecord");
    out.Text(2, "*Active");
    out.Int(70, 0);
    out.Point2(10, 0, 0);
    out.Point2(11, 1, 1);
    out.Text(0, "ENDTAB");
}

void WriteLtypes(PairWriter& out, FilePlan& plan) {
    std::vector<std::pair<std::string, std::string>> all{
        {"ByBlock", ""}, {"ByLayer", ""}, {"Continuous", "Solid line"}};
    for (const std::string& name : plan.ltypes) all.push_back({name, ""});
    TableStart(out, "LTYPE", kLtypeTable, static_cast<int>(all.size()));
    for (const auto& [name, description] : all) {
        RecordStart(out, "LTYPE", plan.NewHandle(), kLtypeTable, "AcDbLinetypeTableRecord");
        out.Text(2, name);
        out.Int(70, 0);
        out.Text(3, description);
        out.Int(72, 65);
        // The plan keeps linetype names only, so each is written with no dash elements and a
        // pattern length of 0.
        out.Int(73, 0);
        out.Real(40, 0);
    }
    out.Text(0, "ENDTAB");
}

void WriteLayers(PairWriter& out, FilePlan& plan) {
    TableStart(out, "LAYER", kLayerTable, static_cast<int>(plan.layers.size()));
    for (const SimLayer& layer : plan.layers) {
        RecordStart(out, "LAYER", plan.NewHandle(), kLayerTable, "AcDbLayerTableRecord");
        out.Text(2, layer.name);
        out.Int(70, 0);
        out.Int(62, layer.color);
        // A layer may come with no linetype; PlanFile skipped the empty name, so the standard one
        // stands in.
        out.Text(6, LtypeName(layer.ltype.empty() ? "CONTINUOUS" : layer.ltype));
    }
    out.Text(0, "ENDTAB");
}

void WriteStyles(PairWriter& out) {
    TableStart(out, "STYLE", kStyleTable, 1);
    RecordStart(out, "STYLE", kStandardStyle, kStyleTable, "AcDbTextStyleTableRecord");
    out.Text(2, "Standard");
    out.Int(70, 0);
    out.Real(40, 0);
    out.Real(41, 1);
    out.Real(50, 0);
    out.Int(71, 0);
    out.Real(42, 2.5);
    out.Text(3, "txt");
    out.Text(4, "");
    out.Text(0, "ENDTAB");
}

void WriteSmallTables(PairWriter& out) {
    TableStart(out, "VIEW", kViewTable, 0);
    out.Text(0, "ENDTAB");
    TableStart(out, "UCS", kUcsTable, 0);
    out.Text(0, "ENDTAB");
    TableStart(out, "APPID", kAppidTable, 1);
    RecordStart(out, "APPID", kAcadAppid, kAppidTable, "AcDbRegAppTableRecord");
    out.Text(2, "ACAD");
    out.Int(70, 0);
    out.Text(0, "ENDTAB");
    TableStart(out, "DIMSTYLE", kDimstyleTable, 1);
    out.Text(100, "AcDbDimStyleTable");
    // RecordStart does not fit here: a DIMSTYLE record has its handle in code 105, not 5.
    out.Text(0, "DIMSTYLE");
    out.Handle(105, kDimstyleStandard);
    out.Handle(330, kDimstyleTable);
    out.Text(100, "AcDbSymbolTableRecord");
    out.Text(100, "AcDbDimStyleTableRecord");
    out.Text(2, "Standard");
    out.Int(70, 0);
    out.Text(0, "ENDTAB");
}

void WriteBlockRecords(PairWriter& out, const FilePlan& plan) {
    TableStart(out, "BLOCK_RECORD", kBlockRecordTable, static_cast<int>(plan.blocks.size() + 2));
    auto record = [&](const std::string& name, unsigned handle) {
        RecordStart(out, "BLOCK_RECORD", handle, kBlockRecordTable, "AcDbBlockTableRecord");
        out.Text(2, name);
    };
    record("*Model_Space", plan.modelRecord);
    record("*Paper_Space", plan.paperRecord);
    for (std::size_t i = 0; i < plan.blocks.size(); ++i) record(plan.blocks[i]->name, plan.blockRecords[i]);
    out.Text(0, "ENDTAB");
}

void BlockMarker(PairWriter& out, FilePlan& plan, const char* kind, unsigned record, bool paper, const char* subclass) {
    out.Text(0, kind);
    out.Handle(5, plan.NewHandle());
    out.Handle(330, record);
    out.Text(100, "AcDbEntity");
    if (paper) out.Int(67, 1);
    out.Text(8, "0");
    out.Text(100, subclass);
}

void WriteBlock(PairWriter& out, FilePlan& plan, const SimBlock& block, unsigned record, bool paper) {
    BlockMarker(out, plan, "BLOCK", record, paper, "AcDbBlockBegin");
    out.Text(2, block.name);
    out.Int(70, 0);
    out.Point(10, block.base);
    out.Text(3, block.name);
    out.Text(1, "");
    EntityWriter entities(out, plan);
    for (const SimEntity& entity : block.entities) entities.Write(entity, record);
    BlockMarker(out, plan, "ENDBLK", record, paper, "AcDbBlockEnd");
}

void WriteBlocks(PairWriter& out, FilePlan& plan) {
    out.Text(0, "SECTION");
    out.Text(2, "BLOCKS");
    // Both layout blocks are written empty, as their entities go into the ENTITIES section.
    WriteBlock(out, plan, SimBlock{"*Model_Space", {}, {}}, plan.modelRecord, false);
    WriteBlock(out, plan, SimBlock{"*Paper_Space", {}, {}}, plan.paperRecord, true);
    for (std::size_t i = 0; i < plan.blocks.size(); ++i)
        WriteBlock(out, plan, *plan.blocks[i], plan.blockRecords[i], false);
    out.Text(0, "ENDSEC");
}

void WriteEntities(PairWriter& out, FilePlan& plan, const SimDrawing& drawing, const SelectionSet& selected) {
    out.Text(0, "SECTION");
    out.Text(2, "ENTITIES");
    EntityWriter entities(out, plan);
    for (std::size_t id : selected) {
        const SimEntity& entity = drawing.entities[id];
        // The owner has to agree with code 67, which Start writes from the same flag.
        entities.Write(entity, entity.paperSpace ? plan.paperRecord : plan.modelRecord);
    }
    out.Text(0, "ENDSEC");
}

void WriteObjects(PairWriter& out) {
    out.Text(0, "SECTION");
    out.Text(2, "OBJECTS");
    out.Text(0, "DICTIONARY");
    out.Handle(5, kRootDictionary);
    out.Text(330, "0");
    out.Text(100, "AcDbDictionary");
    out.Int(281, 1);
    // The root dictionary has this one entry, pointing to the empty group dictionary below; both
    // use fixed handles, so the plan is not needed.
    out.Text(3, "ACAD_GROUP");
    out.Handle(350, kGroupDictionary);
    out.Text(0, "DICTIONARY");
    out.Handle(5, kGroupDictionary);
    out.Handle(330, kRootDictionary);
    out.Text(100, "AcDbDictionary");
    out.Int(281, 1);
    out.Text(0, "ENDSEC");
}

// Trailing zeros go, but one digit stays after the point ("100.0"); the exponent is written
// with a capital E ("6.123233995736766E-17").
std::string RealCadForm(std::string number) {
    const std::size_t exponentAt = number.find('e');
    std::string exponent = exponentAt == std::string::npos ? "" : "E" + number.substr(exponentAt + 1);
    number.resize(std::min(exponentAt, number.size()));
    // "1e-05" has the mantissa "1", which becomes "1.0" and in the end "1.0E-05".
    if (number.find('.') == std::string::npos) number += ".0";
    while (number.ends_with('0') && !number.ends_with(".0")) number.pop_back();
    // Small negatives can round to this: -0.0000001 with 6 decimals is "-0.000000", trimmed to
    // "-0.0".
    if (number == "-0.0") number = "0.0";
    return number + exponent;
}

// 0.0001 is still written plainly and 0.00001 gets an exponent; 0 is excluded because it would
// pass the test for small sizes.
bool NeedsExponent(double value) {
    const double size = std::abs(value);
    return value != 0 && (size < 1e-4 || size >= 1e16);
}

}  // namespace

std::string FormatDxfReal(double value, int decimals) {
    // Large enough for the longest fixed form: a sign, 309 digits, a point and 15 decimals.
    char text[400];
    char* end = text;
    // Below 16 the number of decimals is fixed: with 4, a third gives "0.3333" and 2.5 gives
    // "2.5000", trimmed to "2.5". From 16 up, to_chars gets no precision and gives the shortest
    // text that reads back to the same double.
    if (decimals < 16) {
        end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    } else {
        const auto form = NeedsExponent(value) ? std::chars_format::scientific : std::chars_format::fixed;
        end = std::to_chars(text, text + sizeof text, value, form).ptr;
    }
    return RealCadForm(std::string(text, end));
}

std::string WriteDxf2000(const SimDrawing& drawing, const SelectionSet& entities, int decimals) {
    FilePlan plan = PlanFile(drawing, entities);
    PairWriter tables(decimals), body(decimals);
    tables.Text(0, "SECTION");
    tables.Text(2, "TABLES");
    WriteVports(tables);
    WriteLtypes(tables, plan);
    WriteLayers(tables, plan);
    WriteStyles(tables);
    WriteSmallTables(tables);
    WriteBlockRecords(tables, plan);
    tables.Text(0, "ENDSEC");
    WriteBlocks(body, plan);
    WriteEntities(body, plan, drawing, entities);
    WriteObjects(body);
    body.Text(0, "EOF");
    PairWriter header(decimals);
    WriteHeader(header, ExtentsOfSelection(drawing, entities), plan.nextHandle);
    return header.Result() + tables.Result() + body.Result();
}
