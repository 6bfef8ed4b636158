#include "InsertLayers.h"

#include <algorithm>
#include <cstdlib>

#include "platform/DrawingCodePage.h"

namespace {

const std::string kLayerZero = "0";

// A name in the file's code page, when the file can carry it: a line of its own, no more.
std::optional<std::string> FileName(const std::string& name) {
    std::optional<std::string> bytes = platform::DrawingCodePageFromUtf8(name);
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    if (!bytes || bytes->empty() || std::any_of(bytes->begin(), bytes->end(), isControl)) return std::nullopt;
    return bytes;
}

// The table always starts with layer "0"; a scene made by hand may lack it.
const SceneLayer& LayerAt(const Scene& scene, std::size_t i) {
    static const SceneLayer kZero{kLayerZero, 7};
    return i < scene.Layers.size() ? scene.Layers[i] : kZero;
}

std::size_t TableSize(const Scene& scene) { return std::max<std::size_t>(scene.Layers.size(), 1); }

}  // namespace

InsertLayers::InsertLayers(const Scene& scene, const TLineSet& written, const ViewSettings& view)
    : scene_(scene), fileNames_(TableSize(scene)), used_(TableSize(scene), false) {
    for (const Tacline& line : written) {
        // A line of a layer that the table lacks goes to layer "0".
        if (IsLineVisible(line, view)) used_[line.layer < used_.size() ? line.layer : 0] = true;
    }
    for (std::size_t i = 0; i < used_.size(); ++i) {
        if (!used_[i]) continue;
        fileNames_[i] = FileName(LayerAt(scene, i).name);
        if (!fileNames_[i]) used_[0] = true;
    }
    if (!fileNames_[0]) fileNames_[0] = kLayerZero;
}

InsertLineStyle InsertLayers::StyleOf(const Tacline& line) const {
    const std::size_t layer = line.layer < fileNames_.size() ? line.layer : 0;
    if (fileNames_[layer]) return {*fileNames_[layer], line.colour};
    // An off layer gives its colour as a negative number.
    const int colour = line.colour == kColourByLayer ? std::abs(int{LayerAt(scene_, layer).colour}) : line.colour;
    return {*fileNames_[0], colour};
}

std::vector<TLayer> InsertLayers::Table() const {
    std::vector<TLayer> table;
    for (std::size_t i = 0; i < used_.size(); ++i) {
        if (!used_[i] || !fileNames_[i]) continue;
        TLayer& layer = table.emplace_back();
        layer.Name = *fileNames_[i];
        layer.color = LayerAt(scene_, i).colour;
    }
    return table;
}
