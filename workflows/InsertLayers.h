#pragma once
// The layers of an insert that keeps its lines' layers and colours: the name of each layer
// that a written line names, in the file's code page, and the LAYER table of those layers.
#include <optional>
#include <string>
#include <vector>

#include "dxf/DxfRecords.h"
#include "scene/Scene.h"

struct InsertLineStyle {
    const std::string& layer;
    int colour;
};

class InsertLayers {
public:
    // written: the lines that the file will hold (those that the view shows).
    InsertLayers(const Scene& scene, const TLineSet& written, const ViewSettings& view);

    // A line's layer and its own colour (256 BYLAYER, 0 BYBLOCK). A layer whose name the file
    // cannot carry (a character that its code page lacks, a control character) gives its lines
    // to layer "0" in the colour that they have, so that they look as they would.
    InsertLineStyle StyleOf(const Tacline& line) const;

    // Every layer that a written line is on, in the order of the scene's table.
    std::vector<TLayer> Table() const;

private:
    const Scene& scene_;
    std::vector<std::optional<std::string>> fileNames_;  // by scene layer; none when not carried
    std::vector<bool> used_;                             // by scene layer, layer "0" for the fallback
};
