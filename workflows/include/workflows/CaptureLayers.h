#pragma once
// Where the lines of a capture come from, kept in the scene: the layers that a read's lines
// name go into the scene's layer table (found by exact name, or added with the colour that the
// read's LAYER table gives them, so that a layer keeps the colour of the drawing that first
// named it), and each line keeps its entity's own colour.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "dxf/DxfRecords.h"
#include "scene/Scene.h"

class CaptureLayerMap {
public:
    // layers: the scene's table, added to as lines name new layers; arrays: the read.
    CaptureLayerMap(std::vector<SceneLayer>& layers, const DxfRecordArrays& arrays);

    // The scene layer of a layer name of the read. A line's layer index has 16 bits: once the
    // scene holds kMostSceneLayers layers, lines of further layers go to layer "0".
    std::uint16_t operator()(TDxfName layer);

private:
    std::vector<SceneLayer>& layers_;
    const DxfRecordArrays& arrays_;
    std::unordered_map<std::string, std::uint16_t> sceneIndex_;
    std::unordered_map<std::string_view, std::int16_t> readColour_;  // the first entry of a name
    std::vector<std::int32_t> byName_;                               // by name index; -1 not yet
};

// The entity's own colour of a read line: 256 where it took its layer's, 0 for BYBLOCK, else
// 1..255; a number that is no colour (from a damaged file) counts as BYLAYER.
std::int16_t OwnColour(const TAcadLineBlk& line);

// A layer colour as a file may give it: 1..255, negative when the layer is off; any other
// number becomes 7, the colour a layer has when the drawing names none.
std::int16_t LayerColourOrDefault(std::int16_t colour);
