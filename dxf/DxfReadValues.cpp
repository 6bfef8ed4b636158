// Field values of one pair: numbers, text, linetype names and BYLAYER colours.
#include <algorithm>

#include "DxfNumber.h"
#include "DxfReadState.h"

// Turns the value line of a pair into a field: numbers are parsed or refused, text goes through
// the state's decoder, and names are interned so that fields hold a TDxfName. The memos in
// DxfReadState carry the last name and layer lookups from one pair to the next.
double DxfPointValue(std::string_view value) {
    if (const auto number = ParseDxfLongDouble(value)) {
        return static_cast<double>(*number);
    }
    // ApplyPairs catches this, reports the pair and stops reading; what earlier pairs stored is
    // kept.
    throw DxfMalformedPair{};
}

double DxfDoubleValue(std::string_view value) {
    if (const auto number = ParseDxfDouble(value)) {
        return *number;
    }
    throw DxfMalformedPair{};
}

std::int16_t DxfInt16Value(std::string_view value) {
    if (const auto number = ParseDxfInt16(value)) {
        return *number;
    }
    throw DxfMalformedPair{};
}

void DecodeDxfText(DxfReadState& state, std::string_view value, std::string& field) {
    state.decoder.Decode(value, field);
}

void DecodeDxfLinetype(DxfReadState& state, std::string_view value, std::string& field) {
    state.decoder.Decode(value, field);
    // Only a to z change, so "ByLayer" becomes "BYLAYER" while bytes of other characters stay as
    // decoded.
    std::transform(field.begin(), field.end(), field.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
}

namespace {

template <typename Decode>
void DecodeDxfName(DxfReadState& state, DxfNameMemo& memo, std::string_view value, TDxfName& field, Decode decode) {
    // A value equal to the previous raw one skips both decoding and interning.
    if (!memo.valid || memo.raw != value) {
        std::string text;
        decode(state, value, text);
        memo.name = state.arrays.DxfNames.Intern(text);
        memo.raw.assign(value);
        memo.valid = true;
    }
    field = memo.name;
}

}  // namespace

void DecodeDxfText(DxfReadState& state, std::string_view value, TDxfName& field) {
    DecodeDxfName(state, state.nameMemo, value, field,
                  [](DxfReadState& s, std::string_view v, std::string& text) { DecodeDxfText(s, v, text); });
}

void DecodeDxfLinetype(DxfReadState& state, std::string_view value, TDxfName& field) {
    // Linetypes need their own memo: the same raw value gives a different name here, in capitals.
    DecodeDxfName(state, state.linetypeMemo, value, field,
                  [](DxfReadState& s, std::string_view v, std::string& text) { DecodeDxfLinetype(s, v, text); });
}

// Linear search where the first match wins; an unknown name is appended, so even a lookup can grow
// the array and move its layers.
std::size_t DxfLayerIndex(DxfRecordArrays& arrays, std::string_view name) {
    auto& layers = arrays.DxfLayers;
    const auto found =
        std::find_if(layers.begin(), layers.end(), [&](const TLayer& layer) { return layer.Name == name; });
    if (found != layers.end()) {
        return static_cast<std::size_t>(found - layers.begin());
    }
    TLayer added;
    added.Name.assign(name);
    layers.push_back(std::move(added));
    return layers.size() - 1;
}

void ResolveDxfLayerColor(DxfReadState& state, std::int16_t& color, TDxfName layer) {
    // 256 stands for BYLAYER; other colours stay as they are.
    if (color != 256) {
        return;
    }
    const auto& layers = state.arrays.DxfLayers;
    // The bounds test comes first and also forces a lookup while there are no layers.
    if (state.lastColorLayer >= layers.size() || state.lastColorName != layer) {
        state.lastColorLayer = DxfLayerIndex(state.arrays, state.arrays.Name(layer));
        state.lastColorName = layer;
    }
    color = layers[state.lastColorLayer].color;
}
