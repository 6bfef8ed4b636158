// Image1's lines straight from the input sets: one pass that projects, frames and keeps the
// visible lines' picture coordinates, for the mode that is shown. Both points of a line go
// through the same operations side by side in one register pair, which gives the bits of
// the one-point projections.
#include <algorithm>
#include <cstdint>

#include "ProjectionTrig.h"
#include "SideBySide.h"
#include "projection/PictureLines.h"

namespace {

using Pair = double __attribute__((vector_size(16)));  // lane 0 the start point, lane 1 the end point

Pair Both(double v) { return Pair{v, v}; }

// A line's two points in the picture; not kept when the perspective cuts all of it.
struct PicturePoints {
    Pair x, y;
    bool kept = true;
    bool cut = false;  // the section took some or all of it
};

// The box folded per lane: starts in one lane, ends in the other. Folding the lanes at the end
// gives the values of the box folded in set order (which of two equal zeros is kept may differ,
// which no picture can show).
struct PairBox {
    Pair minX, minY, maxX, maxY;

    explicit PairBox(const PicturePoints& first)
        : minX(Both(first.x[0])), minY(Both(first.y[0])), maxX(Both(first.x[1])), maxY(Both(first.y[1])) {}
    void Add(const PicturePoints& p) {
        minX = p.x < minX ? p.x : minX;
        maxX = maxX < p.x ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = maxY < p.y ? p.y : maxY;
    }
    LineSetBox Fold() const {
        LineSetBox box(Tacline{{minX[0], minY[0], 0}, {maxX[0], maxY[0], 0}, 0});
        box.Add(Tacline{{minX[1], minY[1], 0}, {maxX[1], maxY[1], 0}, 0});
        return box;
    }
};

struct PerspectivePairs {
    const LineProjector& projector;
    Pair cosPan, sinPan, cosSwing, sinSwing, cameraX, cameraY, cameraZ;

    explicit PerspectivePairs(const LineProjector& projector)
        : projector(projector),
          cosPan(Both(projector.perspective.cosPan)),
          sinPan(Both(projector.perspective.sinPan)),
          cosSwing(Both(projector.perspective.cosSwing)),
          sinSwing(Both(projector.perspective.sinSwing)),
          cameraX(Both(projector.camera.x)),
          cameraY(Both(projector.camera.y)),
          cameraZ(Both(projector.camera.z)) {}

    // PerspectiveTrig::Project, operation for operation, for a line not nearer than the
    // section distance anywhere; the rare other line is cut one point at a time.
    PicturePoints Project(const Tacline& line) const {
        const Pair dx = Pair{line.stpt.x, line.edpt.x} - cameraX;
        const Pair dy = Pair{line.stpt.y, line.edpt.y} - cameraY;
        const Pair dz = Pair{line.stpt.z, line.edpt.z} - cameraZ;
        const Pair along = dx * cosPan + dy * sinPan;
        const Pair right = dx * sinPan - dy * cosPan;
        const Pair depth = along * cosSwing + dz * sinSwing;
        if (depth[0] < projector.near || depth[1] < projector.near) return Cut(line);
        return {right / depth, (along * sinSwing + dz * cosSwing) / depth};
    }
    PicturePoints Cut(const Tacline& line) const {
        const std::optional<Tacline> seen = projector.Perspective(line);
        if (!seen) return {Pair{}, Pair{}, false, true};
        return {Pair{seen->stpt.x, seen->edpt.x}, Pair{seen->stpt.y, seen->edpt.y}, true, true};
    }
    static Tacline Computed(const Tacline& line, const PicturePoints& p) {
        return LineFrom(line, {p.x[0], p.y[0], 0}, {p.x[1], p.y[1], 0});
    }
};

// The parallel picture: the camera plays no part, and nothing is cut.
struct ParallelPairs {
    const LineProjector& projector;

    PicturePoints Project(const Tacline& line) const {
        const Tacline p = projector.Parallel(line);
        return {Pair{p.stpt.x, p.edpt.x}, Pair{p.stpt.y, p.edpt.y}};
    }
    // Projected again for the depth, which the picture does not need; only a recompute that
    // keeps the set comes here.
    Tacline Computed(const Tacline& line, const PicturePoints&) const { return projector.Parallel(line); }
};

// Bit m set when lines of men m are shown; men outside 0..2 are never shown.
std::uint32_t VisibleMask(const ViewSettings& view) {
    return std::uint32_t(view.visible[0]) | std::uint32_t(view.visible[1]) << 1 | std::uint32_t(view.visible[2]) << 2;
}

bool IsShown(std::int32_t men, std::uint32_t mask) {
    const auto m = static_cast<std::uint32_t>(men);
    return m < 3 && ((mask >> m) & 1) != 0;
}

// Calls f for the input lines [begin, end) of the concatenation right, left, plan.
template <class F>
void ForEachInputLine(const Scene& scene, std::size_t begin, std::size_t end, const F& f) {
    std::size_t offset = 0;
    for (const TLineSet* input : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines}) {
        const std::size_t from = std::clamp(begin, offset, offset + input->size()) - offset;
        const std::size_t to = std::clamp(end, offset, offset + input->size()) - offset;
        for (std::size_t i = from; i < to; ++i) f((*input)[i]);
        offset += input->size();
    }
}

PairBox Merged(PairBox a, const PairBox& b) {
    a.minX = b.minX < a.minX ? b.minX : a.minX;
    a.maxX = a.maxX < b.maxX ? b.maxX : a.maxX;
    a.minY = b.minY < a.minY ? b.minY : a.minY;
    a.maxY = a.maxY < b.maxY ? b.maxY : a.maxY;
    return a;
}

// One part: the input lines [begin, end). Every line is written (one wholly cut as cut away)
// and the end moves on only for a visible one, so that which lines are hidden costs no
// branch. The box and the end live in locals: through the references they would go to memory
// with every line (a written line may alias them), and the two parts' boxes can share a cache
// line.
template <class Projector>
struct PartProjection {
    const Scene& scene;
    const Projector& projector;
    std::uint32_t mask;
    Tacline* computedLines;  // the computed set, or null

    void operator()(std::size_t begin, std::size_t end, PictureLine* out, PairBox& box, std::size_t& count,
                    bool& cut) const {
        PictureLine* const first = out;
        PictureLine* next = out;
        PairBox partBox = box;
        bool partCut = false;
        Tacline* keep = computedLines ? computedLines + begin : nullptr;
        ForEachInputLine(scene, begin, end, [&](const Tacline& line) {
            const PicturePoints p = projector.Project(line);
            partCut |= p.cut;
            if (!p.kept) {
                if (keep) *keep++ = CutAwayLine();
                return;
            }
            partBox.Add(p);
            if (keep) *keep++ = projector.Computed(line, p);
            *next = {p.x[0], p.y[0], p.x[1], p.y[1]};
            next += IsShown(line.men, mask);
        });
        box = partBox;
        count = static_cast<std::size_t>(next - first);
        cut = partCut;
    }
};

// The box of the first line not wholly cut; nullopt when every line is.
template <class Projector>
std::optional<PairBox> FirstBox(const Scene& scene, const Projector& projector) {
    for (const TLineSet* input : {&scene.RightLines, &scene.LeftLines, &scene.PlanLines})
        for (const Tacline& line : *input)
            if (const PicturePoints p = projector.Project(line); p.kept) return PairBox(p);
    return std::nullopt;
}

template <class Projector>
void ProjectLines(const Scene& scene, const Projector& projector, std::uint32_t mask, PictureLines& picture,
                  TLineSet* computedSet) {
    const std::size_t n = InputLineCount(scene);
    const std::size_t split = n >= PictureLines::kTwoPartLines ? n / 2 : n;
    picture.Prepare(n, split);
    const std::optional<PairBox> start = FirstBox(scene, projector);
    if (!start) {
        if (computedSet) std::fill(computedSet->begin(), computedSet->end(), CutAwayLine());
        return;
    }
    PairBox boxes[2] = {*start, *start};
    std::size_t counts[2] = {0, 0};
    bool cut[2] = {false, false};
    const PartProjection<Projector> part{scene, projector, mask, computedSet ? computedSet->data() : nullptr};
    const auto first = [&] { part(0, split, picture.PartStart(0), boxes[0], counts[0], cut[0]); };
    if (split < n)
        picture.SecondPartThread().RunSideBySide(
            first, [&] { part(split, n, picture.PartStart(1), boxes[1], counts[1], cut[1]); });
    else
        first();
    picture.box = Merged(boxes[0], boxes[1]).Fold();
    picture.cut = cut[0] || cut[1];
    RequireFinitePicture(*picture.box);
    picture.SetPartCount(0, counts[0]);
    picture.SetPartCount(1, counts[1]);
}

}  // namespace

// Out of line, where the thread's class is complete.
PictureLines::PictureLines() = default;
PictureLines::PictureLines(PictureLines&&) noexcept = default;
PictureLines& PictureLines::operator=(PictureLines&&) noexcept = default;
PictureLines::~PictureLines() = default;

SecondThread& PictureLines::SecondPartThread() {
    if (!secondThread_) secondThread_ = std::make_unique<SecondThread>();
    return *secondThread_;
}

void PictureLines::Prepare(std::size_t n, std::size_t split) {
    if (n > capacity_) {
        lines_ = std::make_unique_for_overwrite<PictureLine[]>(n);
        capacity_ = n;
    }
    split_ = split;
    counts_[0] = counts_[1] = 0;
    box.reset();
    cut = false;
}

void ProjectPicture(const Scene& scene, const ViewSettings& view, PictureLines& picture, TLineSet* computedSet,
                    const PictureOptions& options) {
    picture.Prepare(0, 0);
    // Resized, not emptied first: every entry is written over, and emptying would clear them all.
    if (computedSet) computedSet->resize(InputLineCount(scene));
    if (InputLineCount(scene) == 0) return;
    const LineProjector projector(scene, view, options);
    const std::uint32_t mask = VisibleMask(view);
    if (view.parallel)
        ProjectLines(scene, ParallelPairs{projector}, mask, picture, computedSet);
    else
        ProjectLines(scene, PerspectivePairs(projector), mask, picture, computedSet);
}

void CollectPicture(const TLineSet& lines, const ViewSettings& view, PictureLines& picture) {
    picture.Prepare(lines.size(), lines.size());
    PictureLine* const first = picture.PartStart(0);
    PictureLine* out = first;
    const auto firstKept = std::find_if_not(lines.begin(), lines.end(), IsCutAway);
    if (firstKept != lines.end()) {
        LineSetBox box(*firstKept);
        const std::uint32_t mask = VisibleMask(view);
        for (const Tacline& p : lines) {
            if (!IsCutAway(p)) box.Add(p);
            *out = {p.stpt.x, p.stpt.y, p.edpt.x, p.edpt.y};
            out += IsShown(p.men, mask);
        }
        picture.box = box;
    }
    picture.SetPartCount(0, static_cast<std::size_t>(out - first));
}
