/*
 * Closes small gaps between plane segments by moving ends onto nearby ends or onto the inside of
 * nearby segments. SnapEnds builds a tree of the segments' boxes once, then snaps the ends one
 * after another in place, so later ends see where earlier ones went. Points met on an inside are
 * only noted per segment during that pass, and the cutting comes last. This keeps the indices
 * valid that the tree, the segments and the splits share.
 */
#include "EndSnapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

double Distance(PlanePoint p, PlanePoint q) { return std::hypot(p.u - q.u, p.v - q.v); }

// Where on s (0 at a, 1 at b) the point nearest p lies.
double NearestParameter(const PlaneSegment& s, PlanePoint p) {
    // The dot product over the squared length gives the share along s, so s must have a length.
    // From (0, 0) to (10, 0), the point (4, 1) gives 40 / 100 = 0.4, while (12, 1) gives 1.2,
    // which is clamped to 1, the end b.
    const double du = s.b.u - s.a.u, dv = s.b.v - s.a.v;
    const double length2 = du * du + dv * dv;
    return std::clamp(((p.u - s.a.u) * du + (p.v - s.a.v) * dv) / length2, 0.0, 1.0);
}

PlanePoint At(const PlaneSegment& s, double t) { return {s.a.u + t * (s.b.u - s.a.u), s.a.v + t * (s.b.v - s.a.v)}; }

// The reentrant call needs the context to free the tree, so the context must outlive it.
struct TreeRelease {
    GEOSContextHandle_t context;
    void operator()(GEOSSTRtree* tree) const { GEOSSTRtree_destroy_r(context, tree); }
};

// The segments' boxes in GEOS's tree, to find the few near an end.
class SegmentTree {
public:
    SegmentTree(const GeosContext& context, const std::vector<PlaneSegment>& segments, double reach)
        : context_(context), tree_(GEOSSTRtree_create_r(context.get(), 10), TreeRelease{context.get()}), reach_(reach) {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const PlaneSegment& s = segments[i];
            boxes_.push_back(
                Box(std::min(s.a.u, s.b.u), std::min(s.a.v, s.b.v), std::max(s.a.u, s.b.u), std::max(s.a.v, s.b.v)));
            // The tree holds one pointer per item, and the index itself is packed into it. Segment
            // 0 thus travels as a null pointer, which Found turns back into 0.
            GEOSSTRtree_insert_r(context.get(), tree_.get(), boxes_.back().get(),
                                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)));
        }
    }

    // The segments whose boxes come within reach of p.
    const std::vector<std::size_t>& Near(PlanePoint p) {
        // One buffer serves all queries, so a result holds only until the next call.
        found_.clear();
        const GeometryPtr box = Box(p.u - reach_, p.v - reach_, p.u + reach_, p.v + reach_);
        // The first query builds the tree, and it takes no inserts after that; the constructor has
        // made them all.
        GEOSSTRtree_query_r(context_.get(), tree_.get(), box.get(), &SegmentTree::Found, &found_);
        return found_;
    }

private:
    GeometryPtr Box(double minU, double minV, double maxU, double maxV) const {
        return Own(context_, GEOSGeom_createRectangle_r(context_.get(), minU, minV, maxU, maxV));
    }
    static void Found(void* item, void* found) {
        static_cast<std::vector<std::size_t>*>(found)->push_back(reinterpret_cast<std::uintptr_t>(item));
    }

    const GeosContext& context_;
    std::unique_ptr<GEOSSTRtree, TreeRelease> tree_;
    std::vector<GeometryPtr> boxes_;  // the tree keeps pointers into them
    double reach_;
    std::vector<std::size_t> found_;
};

// The point is kept beside t so that the cut has exactly the coordinates given to the end that met
// it. It also stays put if an end of the split segment moves later, so the pieces may bend a
// little but still share the point.
struct Split {
    double t;  // along the split segment
    PlanePoint point;
};

// The methods are const yet change the segments' splits and ends, as both vectors are held by
// reference. Neither may change its size while ends are being snapped.
struct Snapping {
    std::vector<PlaneSegment>& segments;
    std::vector<std::vector<Split>>& splits;
    double tolerance;

    // The nearest other end within the tolerance; none when an end is there already.
    std::optional<PlanePoint> EndToMeet(std::size_t self, PlanePoint p, const std::vector<std::size_t>& near) const {
        std::optional<PlanePoint> best;
        // Starting at the tolerance and comparing with <= lets a gap of exactly the tolerance
        // close.
        double bestDistance = tolerance;
        for (std::size_t j : near) {
            // A segment shorter than the tolerance would otherwise fold onto its own other end.
            if (j == self) continue;
            for (PlanePoint q : {segments[j].a, segments[j].b}) {
                const double d = Distance(p, q);
                if (d == 0) return std::nullopt;
                if (d <= bestDistance) best = q, bestDistance = d;
            }
        }
        return best;
    }

    // The nearest inside point of another segment within the tolerance, where it is split.
    bool MeetInside(std::size_t self, PlanePoint& p, const std::vector<std::size_t>& near) const {
        // The segment itself is skipped below, so its own index can stand for "none found".
        std::size_t bestSegment = self;
        Split best{};
        double bestDistance = tolerance;
        for (std::size_t j : near) {
            if (j == self) continue;
            const double t = NearestParameter(segments[j], p);
            const PlanePoint foot = At(segments[j], t);
            const double d = Distance(p, foot);
            // A foot at t 0 or 1 is an end, which is EndToMeet's matter. A distance of 0 counts
            // here: an end that already lies on the line still has to split it.
            if (t > 0 && t < 1 && d <= bestDistance) bestSegment = j, best = {t, foot}, bestDistance = d;
        }
        if (bestSegment == self) return false;
        splits[bestSegment].push_back(best);
        p = best.point;
        return true;
    }

    void SnapEnd(std::size_t self, PlanePoint& p, SegmentTree& tree) const {
        const std::vector<std::size_t>& near = tree.Near(p);
        if (const auto q = EndToMeet(self, p, near)) {
            p = *q;
            return;
        }
        MeetInside(self, p, near);
    }
};

std::vector<PlaneSegment> SplitAtPoints(const std::vector<PlaneSegment>& segments,
                                        std::vector<std::vector<Split>>& splits) {
    std::vector<PlaneSegment> out;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        std::vector<Split>& at = splits[i];
        // Splits come in the order in which ends met the segment, but the pieces must run from a
        // to b. Splits at 0.7, 0.3 and 0.3 of a segment from 0 to 10 give 0 to 3, 3 to 7 and 7 to
        // 10; the repeated point makes no piece.
        std::sort(at.begin(), at.end(), [](const Split& x, const Split& y) { return x.t < y.t; });
        PlanePoint from = segments[i].a;
        const auto add = [&](PlanePoint to) {
            if (to.u != from.u || to.v != from.v) out.push_back({from, to});
            from = to;
        };
        for (const Split& split : at) add(split.point);
        add(segments[i].b);
    }
    return out;
}

}  // namespace

std::vector<PlaneSegment> SnapEnds(const GeosContext& context, std::vector<PlaneSegment> segments, double tolerance) {
    // This must come before the tree is built, as erasing shifts the indices stored there.
    std::erase_if(segments, [](const PlaneSegment& s) { return s.a.u == s.b.u && s.a.v == s.b.v; });
    // Ends move by at most the tolerance, so twice it around an end finds what it may meet.
    SegmentTree tree(context, segments, 2 * tolerance);
    std::vector<std::vector<Split>> splits(segments.size());
    const Snapping snapping{segments, splits, tolerance};
    for (std::size_t i = 0; i < segments.size(); ++i) {
        snapping.SnapEnd(i, segments[i].a, tree);
        snapping.SnapEnd(i, segments[i].b, tree);
    }
    return SplitAtPoints(segments, splits);
}
