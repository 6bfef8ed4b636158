// Entities inside a block body or the ENTITIES section: their start at a keyword, their fields,
// their end at the next group 0, and the vertices of LWPOLYLINE and POLYLINE.
#include "DxfReadState.h"

namespace {

// The open record is found anew from entityInBlock and entityIndex for each pair. An index stays
// right when the array grows and moves its records, which a kept pointer or reference would not.
TAcadLineBlk& OpenLine(DxfReadState& s) {
    return (s.entityInBlock ? s.arrays.BlockLines : s.arrays.DxfLines)[s.entityIndex];
}
TCircleBlk& OpenCircle(DxfReadState& s) {
    return (s.entityInBlock ? s.arrays.BlockCircles : s.arrays.DxfCircles)[s.entityIndex];
}
TArcBlk& OpenArc(DxfReadState& s) { return (s.entityInBlock ? s.arrays.BlockArcs : s.arrays.DxfArcs)[s.entityIndex]; }
TLwpBlk& OpenPolyline(DxfReadState& s) {
    return (s.entityInBlock ? s.arrays.BlockPolylines : s.arrays.DxfPolylines)[s.entityIndex];
}
std::vector<TTextBlk>& TextArray(DxfReadState& s) { return s.entityInBlock ? s.arrays.BlockTexts : s.arrays.DxfTexts; }
TEllipseBlk& OpenEllipse(DxfReadState& s) {
    return (s.entityInBlock ? s.arrays.BlockEllipses : s.arrays.DxfEllipses)[s.entityIndex];
}

// Sets x, y or z of point for the groups base, base + 10, base + 20.
bool ApplyPointGroup(TAcadPoint& point, std::int32_t base, std::int32_t code, std::string_view value) {
    if (code == base) {
        point.x = DxfPointValue(value);
    } else if (code == base + 10) {
        point.y = DxfPointValue(value);
    } else if (code == base + 20) {
        point.z = DxfPointValue(value);
    } else {
        return false;
    }
    return true;
}

void ApplyLineField(DxfReadState& s, std::int32_t code, std::string_view value) {
    TAcadLineBlk& line = OpenLine(s);
    switch (code) {
    case 8: DecodeDxfText(s, value, line.layer); break;
    case 6: DecodeDxfLinetype(s, value, line.ltype); break;
    case 62: line.color = DxfInt16Value(value); break;
    case 39: line.atsumi = DxfDoubleValue(value); break;
    default:
        // The chain stops at the first point that takes the code. Group 21 fails against base 10
        // (10, 20, 30), then matches base 11 as 11 + 10 and sets ed.y; a code that no base takes
        // is ignored.
        ApplyPointGroup(line.st, 10, code, value) || ApplyPointGroup(line.ed, 11, code, value) ||
            ApplyPointGroup(line.code210, 210, code, value);
        break;
    }
}

// CIRCLE and ARC share their fields but for the two angles of an arc.
template <typename Round>
bool ApplyRoundField(DxfReadState& s, Round& round, std::int32_t code, std::string_view value) {
    switch (code) {
    case 8: DecodeDxfText(s, value, round.layer); break;
    case 6: DecodeDxfLinetype(s, value, round.ltype); break;
    case 62: round.color = DxfInt16Value(value); break;
    case 40: round.hankei = DxfDoubleValue(value); break;
    case 67: round.code67 = DxfInt16Value(value); break;
    case 39: round.atsumi = DxfDoubleValue(value); break;
    default: return ApplyPointGroup(round.center, 10, code, value) || ApplyPointGroup(round.code210, 210, code, value);
    }
    return true;
}

void ApplyArcField(DxfReadState& s, std::int32_t code, std::string_view value) {
    TArcBlk& arc = OpenArc(s);
    if (code == 50) {
        arc.st = DxfDoubleValue(value);
    } else if (code == 51) {
        arc.ed = DxfDoubleValue(value);
    } else {
        ApplyRoundField(s, arc, code, value);
    }
}

// The header groups that LWPOLYLINE and POLYLINE share.
void ApplyPolylineHeaderField(DxfReadState& s, TLwpBlk& polyline, std::int32_t code, std::string_view value) {
    switch (code) {
    case 8: DecodeDxfText(s, value, polyline.layer); break;
    case 6: DecodeDxfLinetype(s, value, polyline.ltype); break;
    case 38: polyline.Koudo = DxfDoubleValue(value); break;
    case 39: polyline.atsumi = DxfDoubleValue(value); break;
    case 62:
        // A colour after the first vertex replaces the one resolved there.
        polyline.color = DxfInt16Value(value);
        // Suppose 256 was turned into the layer's colour at the first vertex, which set byLayer. A
        // later colour 1 must clear the mark again, while a later 256 gets it back when the record
        // is next resolved.
        polyline.byLayer = false;
        break;
    case 67: polyline.code67 = DxfInt16Value(value); break;
    case 70: polyline.code70 = DxfInt16Value(value); break;
    case 71: polyline.code71 = DxfInt16Value(value); break;
    case 72: polyline.code72 = DxfInt16Value(value); break;
    case 73: polyline.code73 = DxfInt16Value(value); break;
    case 74: polyline.code74 = DxfInt16Value(value); break;
    default: ApplyPointGroup(polyline.code210, 210, code, value); break;
    }
}

// Vertices of many polylines lie one after another in a shared array, so each carries the ihand of
// its polyline. The new vertex starts with its x alone; y, z and bulge come with later groups
// through ApplyVertexGroup.
void StartVertex(DxfReadState& s, bool inBlock, std::int32_t owner, std::string_view x) {
    auto& vertices = inBlock ? s.arrays.BlockVertices : s.arrays.DxfVertices;
    TLwpEle& vertex = vertices.emplace_back();
    vertex.ihand = owner;
    vertex.code10.x = DxfPointValue(x);
    // The array's address and an index are kept, not the vertex's address: the next emplace_back
    // may move the vertices but not the vector itself.
    s.lastVertexArray = &vertices;
    s.lastVertex = vertices.size() - 1;
}

// Groups 20, 30 and 42 belong to the vertex started last; before any vertex they are malformed.
bool ApplyVertexGroup(DxfReadState& s, std::int32_t code, std::string_view value) {
    // The codes are checked before the vertex is looked for, so a header group ahead of the first
    // vertex returns false and does not throw.
    if (code != 20 && code != 30 && code != 42) {
        return false;
    }
    if (s.lastVertexArray == nullptr) {
        throw DxfMalformedPair{};
    }
    TLwpEle& vertex = (*s.lastVertexArray)[s.lastVertex];
    if (code == 20) {
        vertex.code10.y = DxfPointValue(value);
    } else if (code == 30) {
        vertex.code10.z = DxfPointValue(value);
    } else {
        vertex.code42 = DxfDoubleValue(value);
    }
    return true;
}

void ApplyLwPolylineField(DxfReadState& s, std::int32_t code, std::string_view value) {
    TLwpBlk& polyline = OpenPolyline(s);
    if (code == 10) {
        // Each group 10 starts a vertex, and the colour is settled with the layer and colour read
        // up to here. EndEntity does it again, for a polyline without vertices or with a later
        // colour group.
        ResolveOwnLayerColor(s, polyline);
        StartVertex(s, s.entityInBlock, polyline.ihand, value);
    } else if (!ApplyVertexGroup(s, code, value)) {
        ApplyPolylineHeaderField(s, polyline, code, value);
    }
}

// A POLYLINE's own point (10, 20, 30) means nothing here; its vertices come as VERTEX entities.
void ApplyPolylineHeaderOnlyField(DxfReadState& s, std::int32_t code, std::string_view value) {
    // Passing group 10 on to StartVertex, as ApplyLwPolylineField does, would add the header's
    // point as a false first vertex.
    if (code == 10 || code == 20 || code == 30 || code == 42) {
        return;
    }
    ApplyPolylineHeaderField(s, OpenPolyline(s), code, value);
}

// Group 3 chunks come before the group 1 that ends a long text. A repeated group 1 replaces
// only what the previous group 1 added.
void ApplyTextString(DxfReadState& s, TTextBlk& text, std::int32_t code, std::string_view value) {
    std::string decoded;
    DecodeDxfText(s, value, decoded);
    if (code == 1) {
        // With group 3 "AB" textChunksEnd is 2; group 1 "CD" gives "ABCD", and another group 1
        // "EF" cuts back to "AB" and gives "ABEF". Without a group 3 the length is still 0 from
        // StartEntity, so the whole string is replaced.
        text.str.resize(s.textChunksEnd);
        text.str += decoded;
    } else {
        text.str += decoded;
        s.textChunksEnd = text.str.size();
    }
}

void ApplyTextField(DxfReadState& s, std::int32_t code, std::string_view value) {
    TTextBlk& text = TextArray(s)[s.entityIndex];
    switch (code) {
    case 1:
    case 3: ApplyTextString(s, text, code, value); break;
    case 8: DecodeDxfText(s, value, text.layer); break;
    case 62: text.color = DxfInt16Value(value); break;
    case 40: text.code40 = DxfDoubleValue(value); break;
    case 41: text.code41 = DxfDoubleValue(value); break;
    case 50: text.code50 = DxfDoubleValue(value); break;
    case 72: text.code72 = DxfInt16Value(value); break;
    case 73:
    // Both codes fill code73, so the one read last stands.
    case 74: text.code73 = DxfInt16Value(value); break;
    case 70: text.code70 = DxfInt16Value(value); break;
    case 71: text.code71 = DxfInt16Value(value); break;
    case 67: text.code67 = DxfInt16Value(value); break;
    default: ApplyPointGroup(text.pt10, 10, code, value) || ApplyPointGroup(text.pt11, 11, code, value); break;
    }
}

void ApplyInsertField(DxfReadState& s, std::int32_t code, std::string_view value) {
    TInsertBlk& insert = s.arrays.DxfInserts[s.entityIndex];
    switch (code) {
    case 2: DecodeDxfText(s, value, insert.name); break;
    case 8: DecodeDxfText(s, value, insert.layer); break;
    case 6: DecodeDxfLinetype(s, value, insert.ltype); break;
    case 41: insert.scale.x = DxfPointValue(value); break;
    case 42: insert.scale.y = DxfPointValue(value); break;
    case 43: insert.scale.z = DxfPointValue(value); break;
    case 62: insert.color = DxfInt16Value(value); break;
    case 50: insert.rotate = DxfDoubleValue(value); break;
    case 66: insert.code66 = DxfInt16Value(value); break;
    case 67: insert.code67 = DxfInt16Value(value); break;
    default: ApplyPointGroup(insert.base, 10, code, value); break;
    }
}

void ApplyFaceField(DxfReadState& s, std::int32_t code, std::string_view value) {
    TFaceBlk& face = s.arrays.DxfFaces[s.entityIndex];
    switch (code) {
    case 8: DecodeDxfText(s, value, face.layer); break;
    case 6: DecodeDxfLinetype(s, value, face.ltype); break;
    case 62: face.color = DxfInt16Value(value); break;
    case 67: face.code67 = DxfInt16Value(value); break;
    case 70: face.code70 = DxfInt16Value(value); break;
    default:
        // Corner n takes the codes 10 + n, 20 + n and 30 + n. Group 22 is refused by corners 0 and
        // 1 and becomes pt[2].y, and the loop ends there, since no two corners share a code.
        for (std::int32_t corner = 0; corner < 4; ++corner) {
            if (ApplyPointGroup(face.pt[static_cast<std::size_t>(corner)], 10 + corner, code, value)) {
                break;
            }
        }
        // Only the fourth corner's x, group 13, sets the count to 4; a face without it keeps the
        // count that its record started with.
        if (code == 13) {
            face.count = 4;
        }
        break;
    }
}

void ApplyEllipseField(DxfReadState& s, std::int32_t code, std::string_view value) {
    TEllipseBlk& ellipse = OpenEllipse(s);
    switch (code) {
    case 8: DecodeDxfText(s, value, ellipse.layer); break;
    case 6: DecodeDxfLinetype(s, value, ellipse.ltype); break;
    case 62: ellipse.color = DxfInt16Value(value); break;
    case 40: ellipse.henpei = DxfDoubleValue(value); break;
    case 41: ellipse.kaisi = DxfDoubleValue(value); break;
    case 42: ellipse.owari = DxfDoubleValue(value); break;
    default:
        ApplyPointGroup(ellipse.center, 10, code, value) || ApplyPointGroup(ellipse.endpoint, 11, code, value) ||
            ApplyPointGroup(ellipse.code210, 210, code, value);
        break;
    }
}

void ApplyPointEntityField(DxfReadState& s, std::int32_t code, std::string_view value) {
    TPointEnt& point = s.arrays.DxfPoints[s.entityIndex];
    if (code == 8) {
        DecodeDxfText(s, value, point.layer);
    } else {
        ApplyPointGroup(point.pt, 10, code, value);
    }
}

void ApplyEntityField(DxfReadState& s, std::int32_t code, std::string_view value) {
    switch (s.entity) {
    case DxfEntityKind::Line: ApplyLineField(s, code, value); break;
    case DxfEntityKind::Circle: ApplyRoundField(s, OpenCircle(s), code, value); break;
    case DxfEntityKind::Arc: ApplyArcField(s, code, value); break;
    case DxfEntityKind::LwPolyline: ApplyLwPolylineField(s, code, value); break;
    case DxfEntityKind::PolylineHeader: ApplyPolylineHeaderOnlyField(s, code, value); break;
    case DxfEntityKind::Text: ApplyTextField(s, code, value); break;
    case DxfEntityKind::Insert: ApplyInsertField(s, code, value); break;
    case DxfEntityKind::Face: ApplyFaceField(s, code, value); break;
    case DxfEntityKind::Ellipse: ApplyEllipseField(s, code, value); break;
    case DxfEntityKind::Point: ApplyPointEntityField(s, code, value); break;
    case DxfEntityKind::None: break;
    }
}

// At the group 0 after an entity: BYLAYER colours take the layer's colour, an empty text is
// dropped, and a POLYLINE header followed by VERTEX opens its vertex list.
void EndEntity(DxfReadState& s, std::string_view keyword) {
    // The colour is resolved at the end because group 62 may come before group 8, and the layer
    // must be known first.
    switch (s.entity) {
    case DxfEntityKind::Line: ResolveOwnLayerColor(s, OpenLine(s)); break;
    case DxfEntityKind::Circle: ResolveOwnLayerColor(s, OpenCircle(s)); break;
    case DxfEntityKind::Arc: ResolveOwnLayerColor(s, OpenArc(s)); break;
    case DxfEntityKind::LwPolyline: ResolveOwnLayerColor(s, OpenPolyline(s)); break;
    case DxfEntityKind::PolylineHeader: {
        TLwpBlk& header = OpenPolyline(s);
        ResolveOwnLayerColor(s, header);
        // Only the keyword right after the header opens the list. Its owner and array choice are
        // copied, because the header is no longer the open entity once this call ends.
        if (keyword == "VERTEX") {
            s.vertexListOpen = true;
            s.vertexListInBlock = s.entityInBlock;
            s.vertexListOwner = header.ihand;
        }
        break;
    }
    case DxfEntityKind::Text: {
        auto& texts = TextArray(s);
        if (texts[s.entityIndex].str.empty()) {
            // The open text is the last of its array, as nothing was appended there since
            // StartRecord, so the erase shifts no other record.
            texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(s.entityIndex));
        } else {
            ResolveDxfLayerColor(s, texts[s.entityIndex].color, texts[s.entityIndex].layer);
        }
        break;
    }
    case DxfEntityKind::Insert: {
        TInsertBlk& insert = s.arrays.DxfInserts[s.entityIndex];
        ResolveDxfLayerColor(s, insert.color, insert.layer);
        break;
    }
    case DxfEntityKind::Face: {
        TFaceBlk& face = s.arrays.DxfFaces[s.entityIndex];
        ResolveDxfLayerColor(s, face.color, face.layer);
        break;
    }
    case DxfEntityKind::Ellipse: ResolveDxfLayerColor(s, OpenEllipse(s).color, OpenEllipse(s).layer); break;
    case DxfEntityKind::Point:
    case DxfEntityKind::None: break;
    }
    // With no entity open, the fields after a keyword that StartEntity does not know are ignored,
    // not written into the record just ended.
    s.entity = DxfEntityKind::None;
}

// The VERTEX entities of a POLYLINE: only their position and bulge are kept. The list ends at
// SEQEND, or at any other entity when a file leaves SEQEND out.
void ApplyVertexListPair(DxfReadState& s, std::int32_t code, std::string_view value) {
    if (code == 0) {
        // EndEntity opened the list during this same group 0, so the first VERTEX comes through
        // here too and keeps it open. Its later group 10 adds the vertex, so a VERTEX without one
        // adds nothing.
        s.vertexListOpen = value == "VERTEX";
    } else if (code == 10) {
        StartVertex(s, s.vertexListInBlock, s.vertexListOwner, value);
    } else {
        ApplyVertexGroup(s, code, value);
    }
}

// The record starts with its default values and is filled by later pairs through entityIndex. The
// returned reference holds only until the same array grows again.
template <typename Record>
Record& StartRecord(DxfReadState& s, DxfEntityKind kind, std::vector<Record>& array) {
    Record& record = array.emplace_back();
    s.entity = kind;
    s.entityIndex = array.size() - 1;
    return record;
}

// Records kept inside a block body know their block by name.
template <typename Record>
Record& StartBlockableRecord(DxfReadState& s, DxfEntityKind kind, std::vector<Record>& inBlock,
                             std::vector<Record>& inEntities) {
    Record& record = StartRecord(s, kind, s.entityInBlock ? inBlock : inEntities);
    if (s.entityInBlock) {
        record.bname = s.blockName;
    }
    return record;
}

void StartPolyline(DxfReadState& s, DxfEntityKind kind) {
    TLwpBlk& polyline = StartBlockableRecord(s, kind, s.arrays.BlockPolylines, s.arrays.DxfPolylines);
    // The number is the record's place in its own array, so block and ENTITIES polylines are each
    // counted from 0. The third polyline of ENTITIES gets 2, and its entries in DxfVertices carry
    // 2 as well.
    polyline.ihand = static_cast<std::int32_t>(s.entityIndex);
}

void StartEntity(DxfReadState& s, std::string_view keyword) {
    auto& a = s.arrays;
    // Fixed here for the whole entity, since the fields and EndEntity must find the array that the
    // record went into.
    s.entityInBlock = s.blockBodyOpen;
    // Left over from an earlier text, this length would make the first group 1 pad the new string
    // with null characters.
    s.textChunksEnd = 0;
    if (keyword == "LINE") {
        StartBlockableRecord(s, DxfEntityKind::Line, a.BlockLines, a.DxfLines);
    } else if (keyword == "LWPOLYLINE") {
        StartPolyline(s, DxfEntityKind::LwPolyline);
    } else if (keyword == "ARC") {
        StartBlockableRecord(s, DxfEntityKind::Arc, a.BlockArcs, a.DxfArcs);
    } else if (keyword == "CIRCLE") {
        StartBlockableRecord(s, DxfEntityKind::Circle, a.BlockCircles, a.DxfCircles);
    } else if (keyword == "POLYLINE") {
        StartPolyline(s, DxfEntityKind::PolylineHeader);
    } else if (keyword == "TEXT" || keyword == "ATTRIB" || keyword == "MTEXT") {
        StartBlockableRecord(s, DxfEntityKind::Text, a.BlockTexts, a.DxfTexts).mtflag = keyword == "MTEXT";
    } else if (keyword == "ELLIPSE") {
        StartRecord(s, DxfEntityKind::Ellipse, s.entityInBlock ? a.BlockEllipses : a.DxfEllipses);
    } else if (keyword == "POINT") {
        // Tested ahead of the entityInBlock return, so a point inside a block is kept too, in the
        // same array as the others.
        StartRecord(s, DxfEntityKind::Point, a.DxfPoints);
    } else if (s.entityInBlock) {
        // The kind stays None, so the fields that follow are ignored.
        return;  // block definitions keep no INSERT or 3DFACE
    } else if (keyword == "INSERT") {
        StartRecord(s, DxfEntityKind::Insert, a.DxfInserts);
    } else if (keyword == "3DFACE") {
        StartRecord(s, DxfEntityKind::Face, a.DxfFaces);
    }
}

}  // namespace

// One group 0 can end an entity, go to the vertex list and start the next entity, in that order.
// After POLYLINE, the keyword VERTEX ends the header and opens the list, the list keeps itself
// open, and StartEntity finds no match. A LINE instead of a further VERTEX closes the list and
// starts its record in the same pair.
void ApplyDxfEntityPair(DxfReadState& state, std::int32_t code, std::string_view value) {
    if (state.entity != DxfEntityKind::None) {
        if (code == 0) {
            EndEntity(state, value);
        } else {
            ApplyEntityField(state, code, value);
        }
    }
    // An open list and an open entity never meet on a field: the list opens as the header ends,
    // and a keyword that starts an entity closes it first.
    if (state.vertexListOpen) {
        ApplyVertexListPair(state, code, value);
    }
    if (code == 0) {
        StartEntity(state, value);
    }
}

// ENDBLK and ENDSEC may not reach ApplyDxfEntityPair, as the body or section is shut first, so the
// open entity is ended here. With none open, just the list mark is cleared.
void CloseDxfEntity(DxfReadState& state, std::string_view keyword) {
    if (state.entity != DxfEntityKind::None) {
        EndEntity(state, keyword);
    }
    state.vertexListOpen = false;
}
