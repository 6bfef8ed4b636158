// Field values of one pair: numbers, text, linetype names and BYLAYER colours.
#include <algorithm>

#include "DxfNumber.h"
#include "DxfReadState.h"

// Coordinates keep long double precision. Text that does not parse throws instead of giving 0,
// which makes ApplyPairs stop reading.
long double DxfPointValue(std::string_view value) {
    if (const auto number = ParseDxfLongDouble(value)) {
        return *number;
    }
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

// Only the letters a to z are raised, so "ByLayer" becomes "BYLAYER" while bytes outside ASCII
// stay as decoded, whatever the locale.
void DecodeDxfLinetype(DxfReadState& state, std::string_view value, std::string& field) {
    state.decoder.Decode(value, field);
    std::transform(field.begin(), field.end(), field.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
}

// Returns the first layer with exactly this name, case included. A missing one is appended with
// default values, so the index is valid in any case, but references to elements of DxfLayers may
// dangle afterwards.
std::size_t DxfLayerIndex(DxfRecordArrays& arrays, const std::string& name) {
    auto& layers = arrays.DxfLayers;
    const auto found =
        std::find_if(layers.begin(), layers.end(), [&](const TLayer& layer) { return layer.Name == name; });
    if (found != layers.end()) {
        return static_cast<std::size_t>(found - layers.begin());
    }
    TLayer added;
    added.Name = name;
    layers.push_back(std::move(added));
    return layers.size() - 1;
}

void ResolveDxfLayerColor(DxfReadState& state, std::int16_t& color, const std::string& layer) {
    if (color != 256) {
        return;
    }
    const auto& layers = state.arrays.DxfLayers;
    // Entities in a row often share a layer, so the last index is tried before searching. The
    // reference is to the vector, not to an element, and so survives an append.
    if (state.lastColorLayer >= layers.size() || layers[state.lastColorLayer].Name != layer) {
        state.lastColorLayer = DxfLayerIndex(state.arrays, layer);
    }
    color = layers[state.lastColorLayer].color;
}
