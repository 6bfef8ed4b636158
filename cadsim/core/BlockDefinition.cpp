/*
 * Merges one drawing into another as a named block: an existing block of that name is replaced in
 * its place in the list, while for inner blocks and layers the receiving drawing's definitions
 * win.
 */
#include "BlockDefinition.h"

#include <algorithm>
#include <filesystem>

void DefineBlockFromFile(SimDrawing& drawing, const std::string& name, const SimDrawing& file) {
    SimBlock block{name, {}, {}};
    std::copy_if(file.entities.begin(), file.entities.end(), std::back_inserter(block.entities),
                 [](const SimEntity& entity) { return !entity.paperSpace; });
    auto same = std::find_if(drawing.blocks.begin(), drawing.blocks.end(),
                             [&](const SimBlock& existing) { return existing.name == name; });
    if (same != drawing.blocks.end()) {
        *same = std::move(block);
    } else {
        drawing.blocks.push_back(std::move(block));
    }
    for (const SimBlock& inner : file.blocks) {
        if (!FindBlock(drawing, inner.name)) drawing.blocks.push_back(inner);
    }
    for (const SimLayer& layer : file.layers) {
        if (!FindLayer(drawing, layer.name)) drawing.layers.push_back(layer);
    }
}

// Only the last extension goes: dir/a.b.dxf gives a.b.
std::string BlockNameOfPath(const std::string& path) { return std::filesystem::path(path).stem().string(); }
