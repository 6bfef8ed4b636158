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

// The hidden parts in order and joined where they meet or overlap.
void Join(std::vector<Interval>& hidden) {
    std::sort(hidden.begin(), hidden.end(), [](const Interval& a, const Interval& b) { return a.from < b.from; });
    std::size_t kept = 0;
    for (const Interval& part : hidden) {
        if (kept > 0 && part.from - hidden[kept - 1].to <= kParameterGap)
            hidden[kept - 1].to = std::max(hidden[kept - 1].to, part.to);
        else
            hidden[kept++] = part;
    }
    hidden.resize(kept);
}

bool HiddenWhole(const std::vector<Interval>& joined) {
    return joined.size() == 1 && joined[0].from <= kParameterGap && 1 - joined[0].to <= kParameterGap;
}

// The complement in [0, 1] of the joined hidden parts.
void AddVisibleSpans(std::size_t line, const std::vector<Interval>& joined, std::vector<VisibleSpan>& spans) {
    double from = 0;
    for (const Interval& part : joined) {
        if (part.from - from > kParameterGap) spans.push_back({line, from, part.from});
        from = part.to;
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
    ShadowScratch scratch;

    // picture: the line's computed line, the picture of its part at the section or beyond.
    void Line(std::size_t k, const Tacline& line, const Tacline& picture) {
        if (!IsShown(line.men, view)) return;
        const std::optional<Interval> seen = sight.Seen(line.stpt, line.edpt);
        if (!seen) return;  // nearer than the section all along
        hidden.clear();
        // What the section cuts away is hidden as if behind a panel, ending exactly at the cut.
        if (seen->from > 0) hidden.push_back({0, seen->from});
        if (seen->to < 1) hidden.push_back({seen->to, 1});
        // Done when the line is hidden whole.
        const auto shadow = [&](std::uint32_t i) {
            const std::size_t before = hidden.size();
            AddShadow(line.stpt, line.edpt, *seen, shapes[i], sight, scratch, hidden);
            if (hidden.size() == before) return false;
            Join(hidden);
            return HiddenWhole(hidden);
        };
        const double depth0 = sight.DepthOf(line.stpt), depth1 = sight.DepthOf(line.edpt);
        const double seenDepth0 = seen->from > 0 ? sight.near : depth0, seenDepth1 = seen->to < 1 ? sight.near : depth1;
        if (sight.parallel || (seenDepth0 > 0 && seenDepth1 > 0))
            index.ForEachNear(BoxOf(picture), std::max(depth0, depth1), shadow);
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
                      const TLineSet& picture, std::vector<VisibleSpan>& spans, std::optional<double> sectionDistance) {
    spans.clear();
    const Sight sight(scene, view, sectionDistance);
    std::vector<PanelShape> shapes;
    for (const Panel& panel : panels)
        if (IsShown(panel.men, view)) shapes.push_back(ShapeOf(panel, sight));
    PanelIndex index(shapes, sight);
    SpanFinder finder{view, sight, shapes, index, spans, {}, {}};
    std::size_t k = 0;
    for (const TLineSet* input : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines})
        for (const Tacline& line : *input) {
            finder.Line(k, line, picture[k]);
            ++k;
        }
}
