// The steps of one pair outside the entities, in the order in which they apply: version, code
// page and base point, LAYER table, VIEW table, tables, section ends, block header, entities,
// block start, sections. One pair can close one thing and open another.
#include "DxfReadState.h"

namespace {

void ApplyInsBasePair(DxfReadState& s, std::int32_t code, std::string_view value) {
    // Group 9 names the next header variable and group 0 leaves the header, so either closes the
    // base point. $INSBASE itself creates InsBase at once, and a coordinate that does not come
    // keeps its initial value.
    if (code == 0 || code == 9) {
        s.insBaseOpen = code == 9 && value == "$INSBASE";
        if (s.insBaseOpen) s.arrays.InsBase.emplace();
        return;
    }
    if (!s.insBaseOpen) return;
    switch (code) {
    case 10: s.arrays.InsBase->x = DxfPointValue(value); break;
    case 20: s.arrays.InsBase->y = DxfPointValue(value); break;
    case 30: s.arrays.InsBase->z = DxfPointValue(value); break;
    default: break;
    }
}

void ApplyHeaderPair(DxfReadState& s, std::int32_t code, std::string_view value) {
    if (code == 2 && value == "HEADER") {
        s.headerSeen = true;
    }
    if (!s.headerSeen) {
        return;
    }
    if (s.version.empty()) {
        if (code == 9 && value == "$ACADVER") {
            s.versionAnnounced = true;
        } else if (code == 1 && s.versionAnnounced) {
            s.version = value;
            // Versions are compared as text: "AC1032" passes, while "AC1015" fails at its fifth
            // character.
            if (s.version >= "AC1021") {
                s.decoder.UseUtf8();
                s.ForgetNameMemos();
            }
        }
    }
    if (code == 9 && value == "$DWGCODEPAGE") {
        s.codePageAnnounced = true;
    } else if (code == 3 && s.codePageAnnounced) {
        s.decoder.UseCodePage(value);
        s.ForgetNameMemos();
        // Long texts use group 3 too, and their pairs also come through here. Without this reset
        // the next one would be taken for a code page.
        s.codePageAnnounced = false;
    }
    ApplyInsBasePair(s, code, value);
}

void ApplyLayerTablePair(DxfReadState& s, std::int32_t code, std::string_view value) {
    // Closing runs before opening, so a group 0 LAYER that follows another layer ends the old
    // entry and starts the new one. In the other order it would shut the entry it had just opened.
    if (s.layerEntryOpen) {
        TLayer& layer = s.arrays.DxfLayers[s.layerEntry];
        switch (code) {
        case 0: s.layerEntryOpen = false; break;
        case 2:
            DecodeDxfText(s, value, layer.Name);
            // Colours are looked up by layer name, so the remembered index may no longer fit once
            // a name changes.
            s.lastColorLayer = DxfReadState::kNoLayer;
            break;
        case 6: DecodeDxfLinetype(s, value, layer.ltype); break;
        case 70: layer.code70 = DxfInt16Value(value); break;
        case 62: layer.color = DxfInt16Value(value); break;
        default: break;
        }
    }
    if (code == 0 && s.tableOpen && s.tableKind == DxfTableKind::Layer && value == "LAYER") {
        s.arrays.DxfLayers.emplace_back();
        s.layerEntryOpen = true;
        s.layerEntry = s.arrays.DxfLayers.size() - 1;
    }
}

void ApplyViewTablePair(DxfReadState& s, std::int32_t code, std::string_view value) {
    // Group 0 alone does not close a view entry: the next VIEW replaces it and ENDTAB ends it.
    if (code == 0 && s.tableOpen && s.tableKind == DxfTableKind::View && value == "VIEW") {
        s.arrays.DxfViews.emplace_back();
        s.viewEntryOpen = true;
        s.viewEntry = s.arrays.DxfViews.size() - 1;
    }
    if (!s.viewEntryOpen) {
        return;
    }
    TViewTbl& view = s.arrays.DxfViews[s.viewEntry];
    switch (code) {
    case 2: DecodeDxfText(s, value, view.name); break;
    case 10: view.center.x = DxfPointValue(value); break;
    case 20: view.center.y = DxfPointValue(value); break;
    case 40: view.height = DxfDoubleValue(value); break;
    case 41: view.width = DxfDoubleValue(value); break;
    case 70: view.code70 = DxfInt16Value(value); break;
    default: break;
    }
}

void ApplyTablePair(DxfReadState& s, std::int32_t code, std::string_view value) {
    if (code == 0 && value == "TABLE") {
        s.tableOpen = true;
        s.tableKind = DxfTableKind::Unnamed;
    } else if (code == 2 && s.tableOpen && s.tableKind == DxfTableKind::Unnamed) {
        // Just the first group 2 after TABLE names the table; later ones name its entries. For 0
        // TABLE, 2 LAYER, 0 LAYER, 2 WALL the kind is Layer from the second pair on, so the third
        // can open an entry and the fourth names it.
        s.tableKind = value == "LAYER"  ? DxfTableKind::Layer
                      : value == "VIEW" ? DxfTableKind::View
                                        : DxfTableKind::Other;
    } else if (code == 0 && value == "ENDTAB") {
        s.tableOpen = false;
        s.tableKind = DxfTableKind::Unnamed;
        s.layerEntryOpen = false;
        s.viewEntryOpen = false;
    }
}

// The entity open at the end of a block or section ends there too, so that its colour is
// resolved and an empty text dropped like any other.
void ApplySectionEnd(DxfReadState& s, std::int32_t code, std::string_view value) {
    if (code != 0) {
        return;
    }
    if (value == "ENDBLK") {
        CloseDxfEntity(s, value);
        s.blockBodyOpen = false;
    } else if (value == "ENDSEC") {
        CloseDxfEntity(s, value);
        s.blocksSection = false;
        s.entitiesSection = false;
        // A body whose ENDBLK is missing ends with its section, so that it does not claim the
        // entities of the next one.
        s.blockBodyOpen = false;
    }
}

void ApplyBlockHeaderPair(DxfReadState& s, std::int32_t code, std::string_view value) {
    if (!s.blockHeaderOpen) {
        return;
    }
    TBlockBlk& block = s.arrays.DxfBlocks.back();
    switch (code) {
    case 0:
        s.blockHeaderOpen = false;
        // The group 0 that ends the header can also be the keyword of the block's first entity,
        // and ApplyDxfPair hands it on to the entity step afterwards.
        s.blockBodyOpen = true;
        break;
    case 2:
        DecodeDxfText(s, value, block.name);
        s.blockName = s.arrays.DxfNames.Intern(block.name);
        break;
    case 8: DecodeDxfText(s, value, block.layer); break;
    case 6: DecodeDxfLinetype(s, value, block.ltype); break;
    case 10: block.base.x = DxfPointValue(value); break;
    case 20: block.base.y = DxfPointValue(value); break;
    case 30: block.base.z = DxfPointValue(value); break;
    default: break;
    }
}

void ApplyBlockStart(DxfReadState& s, std::int32_t code, std::string_view value) {
    if (code == 0 && s.blocksSection && value == "BLOCK") {
        s.arrays.DxfBlocks.emplace_back();
        s.blockHeaderOpen = true;
        // A block without a name must not pass the previous block's name on to its records.
        s.blockName = kDxfNoName;
    }
}

void ApplySectionStart(DxfReadState& s, std::int32_t code, std::string_view value) {
    if (code != 2) {
        return;
    }
    if (value == "BLOCKS") {
        s.blocksSection = true;
    } else if (value == "ENTITIES") {
        s.entitiesSection = true;
    }
}

// Most pairs are fields of an open entity, and no step before the entities reacts to them:
// the header and the tables only to groups 0, 1, 2, 3 and 9 while no table entry, block
// header or $INSBASE is open.
bool OnlyAnEntityField(const DxfReadState& s, std::int32_t code) {
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 9: return false;
    // Group 62 of an open LINE takes the short way, while inside an open LAYER entry it goes
    // through the full steps and sets the layer's colour.
    default: return !s.layerEntryOpen && !s.viewEntryOpen && !s.blockHeaderOpen && !s.insBaseOpen;
    }
}

}  // namespace

void ApplyDxfPair(DxfReadState& state, std::int32_t code, std::string_view value) {
    if (OnlyAnEntityField(state, code)) {
        if (state.blockBodyOpen || state.entitiesSection) {
            ApplyDxfEntityPair(state, code, value);
        }
        return;
    }
    ApplyHeaderPair(state, code, value);
    ApplyLayerTablePair(state, code, value);
    ApplyViewTablePair(state, code, value);
    ApplyTablePair(state, code, value);
    ApplySectionEnd(state, code, value);
    ApplyBlockHeaderPair(state, code, value);
    // Asked after the steps above, as they may just have opened or shut the body with this same
    // pair.
    if (state.blockBodyOpen || state.entitiesSection) {
        ApplyDxfEntityPair(state, code, value);
    }
    // Block start comes after ApplyBlockHeaderPair, which would otherwise take the same group 0
    // BLOCK as the end of the header it opened.
    ApplyBlockStart(state, code, value);
    ApplySectionStart(state, code, value);
}
