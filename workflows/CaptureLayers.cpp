/*
 * Maps the layer names of a read drawing to indexes in the scene's layer list, adding layers as
 * lines first use them. Each answer is kept in byName_, where -1 means not yet looked up, so later
 * lines on that layer skip the search by name. A layer the scene already has keeps its colour.
 */
#include "workflows/CaptureLayers.h"

#include <cstdlib>

CaptureLayerMap::CaptureLayerMap(std::vector<SceneLayer>& layers, const DxfRecordArrays& arrays)
    : layers_(layers), arrays_(arrays), byName_(arrays.DxfNames.size(), -1) {
    for (std::size_t i = 0; i < layers.size(); ++i)
        sceneIndex_.emplace(layers[i].name, static_cast<std::uint16_t>(i));
    for (const TLayer& layer : arrays.DxfLayers) readColour_.emplace(layer.Name, layer.color);
}

std::uint16_t CaptureLayerMap::operator()(TDxfName layer) {
    // Not range-checked: the name must come from the same read as arrays_.
    std::int32_t& mapped = byName_[static_cast<std::size_t>(layer)];
    if (mapped >= 0) return static_cast<std::uint16_t>(mapped);
    const std::string_view name = arrays_.Name(layer);
    if (const auto found = sceneIndex_.find(std::string(name)); found != sceneIndex_.end()) {
        mapped = found->second;
    } else if (layers_.size() < kMostSceneLayers) {
        // The reader names every layer that an entity uses; 7 stands for a read made by hand.
        const auto colour = readColour_.find(name);
        layers_.push_back({std::string(name), LayerColourOrDefault(colour == readColour_.end() ? 7 : colour->second)});
        mapped = static_cast<std::int32_t>(layers_.size() - 1);
        sceneIndex_.emplace(std::string(name), static_cast<std::uint16_t>(mapped));
    } else {
        // With the list full, further new names fall to layer 0.
        mapped = 0;
    }
    return static_cast<std::uint16_t>(mapped);
}

std::int16_t OwnColour(const TAcadLineBlk& line) {
    if (line.byLayer || line.color < kColourByBlock || line.color > kColourByLayer) return kColourByLayer;
    return line.color;
}

// The sign is kept: -3 stays -3, while 0 and 256 become 7.
std::int16_t LayerColourOrDefault(std::int16_t colour) {
    const int magnitude = std::abs(colour);
    return magnitude >= 1 && magnitude <= 255 ? colour : std::int16_t{7};
}
