/*
 * Finds blocks and layers by exact, case-sensitive name in a linear scan, where the first match
 * wins and null means none.
 */
#include "cadsim/SimDrawing.h"

#include <algorithm>

const SimBlock* FindBlock(const SimDrawing& drawing, const std::string& name) {
    auto it = std::find_if(drawing.blocks.begin(), drawing.blocks.end(),
                           [&](const SimBlock& block) { return block.name == name; });
    // Points into the drawing's own vector, so it must not be kept while blocks are added.
    return it == drawing.blocks.end() ? nullptr : &*it;
}

const SimLayer* FindLayer(const SimDrawing& drawing, const std::string& name) {
    auto it = std::find_if(drawing.layers.begin(), drawing.layers.end(),
                           [&](const SimLayer& layer) { return layer.name == name; });
    return it == drawing.layers.end() ? nullptr : &*it;
}
