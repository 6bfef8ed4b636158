#include <algorithm>

#include "PanelIndex.h"
#include "PanelShadow.h"
#include "Sight.h"
#include "hiddenlines/HiddenLines.h"

namespace {

// Hidden parts closer than this (in the line's parameter) are one, and visible parts shorter
// than it are none: what two panels meeting at an edge leave between them is rounding.
constexpr double kParameterGap = 1e-9;

bool IsShown(std::int32_t men, const ViewSettings& view) { return men >= 0 && men <= 2 && view.visible[men]; }

PictureBox BoxOf(const Tacline& line) {
    return {std::min(line.stpt.x, line.edpt.x), std::min(line.stpt.y, line.edpt.y), std::max(line.stpt.x, line.edpt.x),
            std::max(line.stpt.y, line.edpt.y)};
}

// The complement in [0, 1] of the hidden parts.
void AddVisibleSpans(std::size_t line, std::vector<Interval>& hidden, std::vector<VisibleSpan>& spans) {
    std::sort(hidden.begin(), hidden.end(), [](const Interval& a, const Interval& b) { return a.from < b.from; });
    double from = 0;
    for (const Interval& part : hidden) {
        if (part.from - from > kParameterGap) spans.push_back({line, from, part.from});
        from = std::max(from, part.to);
    }
    if (1 - from > kParameterGap) spans.push_back({line, from, 1});
}

struct SpanFinder {
    const ViewSettings& view;
    const Sight& sight;
    const std::vector<PanelShape>& shapes;
    PanelIndex& index;
    std::vector<VisibleSpan>& spans;
    std::vector<Interval> hidden;

    void Line(std::size_t k, const Tacline& line, const Tacline& picture) {
        if (!IsShown(line.men, view)) return;
        hidden.clear();
        const auto shadow = [&](std::uint32_t i) { AddShadow(line.stpt, line.edpt, shapes[i], sight, hidden); };
        const bool inFront = sight.parallel || (sight.Depth(line.stpt) > 0 && sight.Depth(line.edpt) > 0);
        if (inFront)
            index.ForEachNear(BoxOf(picture), shadow);
        else
            index.ForEach(shadow);
        if (hidden.empty())
            spans.push_back({k, 0, 1});
        else
            AddVisibleSpans(k, hidden, spans);
    }
};

}  // namespace

void FindVisibleSpans(const Scene& scene, const ViewSettings& view, const std::vector<Panel>& panels,
                      const TLineSet& picture, std::vector<VisibleSpan>& spans) {
    spans.clear();
    const Sight sight(scene, view);
    std::vector<PanelShape> shapes;
    for (const Panel& panel : panels)
        if (IsShown(panel.men, view)) shapes.push_back(ShapeOf(panel));
    PanelIndex index(shapes, sight);
    SpanFinder finder{view, sight, shapes, index, spans, {}};
    std::size_t k = 0;
    for (const TLineSet* input : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines})
        for (const Tacline& line : *input) {
            finder.Line(k, line, picture[k]);
            ++k;
        }
}
