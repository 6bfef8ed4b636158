#include "dxf/DxfFlatten.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "DxfGeometry.h"
#include "platform/HugePages.h"

namespace {

constexpr long double kDegToRad = std::numbers::pi_v<long double> / 180;
constexpr long double kRadToDeg = 180 / std::numbers::pi_v<long double>;

constexpr std::int16_t kClosed = 1;
constexpr std::int16_t kPolyline3D = 8;
constexpr std::int16_t kPolygonMesh = 16;
constexpr std::int16_t kPolyfaceMesh = 64;

bool IsWorldZ(const TAcadPoint& n) { return n.x == 0 && n.y == 0 && n.z == 1; }

// The object frame of one 2-D polyline, for the ends of its straight segments.
class ObjectFrame {
public:
    explicit ObjectFrame(const TAcadPoint& code210) : mapped_(!IsWorldZ(code210)) {
        if (mapped_) axes_ = ObjectAxesOf(code210);
    }
    TAcadPoint World(const TAcadPoint& p) const { return mapped_ ? ObjectToWorld(p, axes_) : p; }

private:
    bool mapped_;
    TObjectAxes axes_;
};

// What the lines made from one source record share: everything but their points.
template <typename Source>
TAcadLineBlk LinePrototype(const Source& source) {
    TAcadLineBlk line;
    line.layer = source.layer;
    line.ltype = source.ltype;
    line.color = source.color;
    line.byLayer = source.byLayer;
    line.code210 = source.code210;
    return line;
}

// Polyline segments also keep the polyline's block and paper-space flag.
TAcadLineBlk SegmentPrototype(const TLwpBlk& polyline) {
    TAcadLineBlk line = LinePrototype(polyline);
    line.bname = polyline.bname;
    line.code67 = polyline.code67;
    return line;
}

// Copying a prototype is much cheaper than building each record from its fields, and a
// circle makes dozens of them.
void AppendLine(std::vector<TAcadLineBlk>& lines, const TAcadLineBlk& prototype, const TAcadPoint& st,
                const TAcadPoint& ed) {
    TAcadLineBlk& line = lines.emplace_back(prototype);
    line.st = st;
    line.ed = ed;
}

// Points of planar entities are given in the entity's object coordinate system; nearly
// all entities lie in the world XY plane, where that system is the world one and every
// point of a circle or arc has the z of its centre.
struct WorldPlane {
    static constexpr bool kFlat = true;
    TAcadPoint operator()(const TAcadPoint& p) const { return p; }
};
struct ObjectPlane {
    static constexpr bool kFlat = false;
    TObjectAxes axes;
    TAcadPoint operator()(const TAcadPoint& p) const { return ObjectToWorld(p, axes); }
};

template <typename Chain>
void InWorldFrame(const TAcadPoint& code210, Chain chain) {
    if (IsWorldZ(code210)) {
        chain(WorldPlane{});
    } else {
        chain(ObjectPlane{ObjectAxesOf(code210)});
    }
}

// A chain of chords: each line starts where the one before it ended. The next line is
// appended before its start is computed, so that the point goes from the registers into
// both lines. In a flat chain the lines take z from their prototype.
template <typename Plane>
class ChordChain {
public:
    ChordChain(std::vector<TAcadLineBlk>& lines, TAcadLineBlk prototype, const TAcadPoint& start)
        : lines_(lines), prototype_(std::move(prototype)) {
        if constexpr (Plane::kFlat) prototype_.st.z = prototype_.ed.z = start.z;
        Set(lines_.emplace_back(prototype_).st, start);
    }

    template <typename ComputePoint>
    void Through(ComputePoint point) {
        TAcadLineBlk& next = lines_.emplace_back(prototype_);
        TAcadLineBlk& line = lines_[lines_.size() - 2];
        const TAcadPoint p = point();
        Set(line.ed, p);
        Set(next.st, p);
    }

    void End(const TAcadPoint& p) { Set(lines_.back().ed, p); }

private:
    static void Set(TAcadPoint& to, const TAcadPoint& p) {
        to.x = p.x;
        to.y = p.y;
        if constexpr (!Plane::kFlat) to.z = p.z;
    }

    std::vector<TAcadLineBlk>& lines_;
    TAcadLineBlk prototype_;
};

TArcBlk PolylineArc(const TLwpBlk& polyline, const TLwpEle& from, const TLwpEle& to) {
    const TBulgeArc bulge = BulgeArc(from.code10, to.code10, from.code42);
    TArcBlk arc;
    arc.bname = polyline.bname;
    arc.layer = polyline.layer;
    arc.ltype = polyline.ltype;
    arc.color = polyline.color;
    arc.byLayer = polyline.byLayer;
    arc.code67 = polyline.code67;
    arc.center = bulge.center;
    arc.hankei = bulge.radius;
    arc.st = static_cast<double>(bulge.start * kRadToDeg);
    arc.ed = static_cast<double>(bulge.end * kRadToDeg);
    arc.code210 = polyline.code210;
    arc.atsumi = 0;
    return arc;
}

// The vertices of one polyline form one run; scanning resumes where the last run ended.
std::vector<TLwpEle> CollectVertices(const std::vector<TLwpEle>& vertices, std::int32_t ihand, std::size_t& position) {
    std::vector<TLwpEle> run;
    for (std::size_t i = position; i < vertices.size(); ++i) {
        if (vertices[i].ihand == ihand) {
            run.push_back(vertices[i]);
        } else if (!run.empty()) {
            position = i;
            break;
        }
    }
    return run;
}

// Only the chains along M (columns k, k + N, k + 2N, ...) are drawn.
void MeshColumns(DxfRecordArrays& arrays, const TLwpBlk& mesh, const std::vector<TLwpEle>& v) {
    const TAcadLineBlk prototype = SegmentPrototype(mesh);
    const std::ptrdiff_t m = mesh.code71;
    const std::ptrdiff_t n = mesh.code72;
    const auto count = static_cast<std::ptrdiff_t>(v.size());
    for (std::ptrdiff_t k = 0; k < n && k < count; ++k) {
        TAcadPoint c = v[k].code10;
        for (std::ptrdiff_t w = 1; w < m; ++w) {
            const std::ptrdiff_t j = k + w * n;
            if (j >= count) continue;
            AppendLine(arrays.DxfLines, prototype, c, v[j].code10);
            c = v[j].code10;
        }
        if (mesh.code70 & kClosed) AppendLine(arrays.DxfLines, prototype, c, v[k].code10);
    }
}

void PolylineSegments(DxfRecordArrays& arrays, const TLwpBlk& polyline, std::vector<TLwpEle> v) {
    // 3-D polylines hold world points; 2-D ones hold object points.
    const ObjectFrame frame(polyline.code210);
    const bool planar = !(polyline.code70 & kPolyline3D);
    const TAcadLineBlk prototype = SegmentPrototype(polyline);
    if ((polyline.code70 & kClosed) && !v.empty()) v.push_back(v.front());
    for (std::size_t k = 0; k + 1 < v.size(); ++k) {
        if (v[k].code42 == 0) {
            const TAcadPoint st = planar ? frame.World(v[k].code10) : v[k].code10;
            const TAcadPoint ed = planar ? frame.World(v[k + 1].code10) : v[k + 1].code10;
            AppendLine(arrays.DxfLines, prototype, st, ed);
        } else {
            // Stays in object coordinates with the polyline's extrusion; ArcToLines maps it.
            arrays.DxfArcs.push_back(PolylineArc(polyline, v[k], v[k + 1]));
        }
    }
}

// Chord steps of an arc: sweep / step to the nearest whole number, halves to even. Taken
// in degrees, so sweeps that are whole multiples of the step divide exactly. No steps (a
// single line from start to end) for a sweep that rounds below one step, and for a NaN or
// infinite angle from a damaged file, which must not reach the integer conversion.
// std::rint rounds as nearbyint does but is one instruction; nearbyint saves and restores
// the whole floating-point environment on every call.
std::ptrdiff_t ArcChordSteps(const TArcBlk& arc, double step) {
    long double sweep = static_cast<long double>(arc.ed) - arc.st;
    if (sweep < 0) sweep += 360;
    const long double n = std::rint(sweep / step);
    return std::isfinite(n) && n > 0 ? static_cast<std::ptrdiff_t>(n) : 0;
}

// The chain of a circle ends with a line from the 360-degree point back to the start,
// hence n + 1 lines. 360 / step - 0.5 taken in degrees is exact for the usual steps
// (35.5 for 10, rounding to 36 as halves go to even), where radians would leave it to
// the rounding of pi.
std::ptrdiff_t CircleChordSteps(double step) { return static_cast<std::ptrdiff_t>(std::rint(360.0L / step - 0.5L)); }

std::size_t CircleLineCount(const DxfRecordArrays& arrays, double step) {
    return arrays.DxfCircles.size() * static_cast<std::size_t>(CircleChordSteps(step) + 1);
}

std::size_t ArcLineCount(const DxfRecordArrays& arrays, double step) {
    std::size_t count = 0;
    for (const TArcBlk& arc : arrays.DxfArcs) count += static_cast<std::size_t>(ArcChordSteps(arc, step) + 1);
    return count;
}

// Reserving exactly what comes keeps the array at its exact size without a second move.
void ReserveMore(std::vector<TAcadLineBlk>& lines, std::size_t more) {
    if (lines.capacity() - lines.size() >= more) return;
    lines.reserve(lines.size() + more);
    AdviseHugePages(lines.data() + lines.size(), (lines.capacity() - lines.size()) * sizeof(TAcadLineBlk));
}

// The chord angles are the same for every circle: alpha_1 = step, alpha_(i+1) = alpha_i +
// step, a running sum of doubles as the chord angles have always been made.
std::vector<TDirection> CircleDirections(double step) {
    const std::ptrdiff_t n = CircleChordSteps(step);
    std::vector<TDirection> directions;
    double alpha = step;
    for (std::ptrdiff_t i = 1; i <= n; ++i, alpha += step) {
        directions.push_back(DirectionOf(static_cast<double>(alpha * kDegToRad)));
    }
    return directions;
}

void AppendCircleLines(DxfRecordArrays& arrays, double step) {
    const std::vector<TDirection> directions = CircleDirections(step);
    for (const TCircleBlk& circle : arrays.DxfCircles) {
        InWorldFrame(circle.code210, [&](auto world) {
            const TAcadPoint first = world(PolarPoint(circle.center, circle.hankei, TDirection{}));
            ChordChain<decltype(world)> chain(arrays.DxfLines, LinePrototype(circle), first);
            for (const TDirection& direction : directions) {
                chain.Through([&] { return world(PolarPoint(circle.center, circle.hankei, direction)); });
            }
            chain.End(first);
        });
    }
}

void AppendArcLines(DxfRecordArrays& arrays, double step) {
    for (const TArcBlk& arc : arrays.DxfArcs) {
        const std::ptrdiff_t n = ArcChordSteps(arc, step);
        InWorldFrame(arc.code210, [&](auto world) {
            const auto s = static_cast<double>(arc.st * kDegToRad);
            ChordChain<decltype(world)> chain(arrays.DxfLines, LinePrototype(arc),
                                              world(PolarPoint(arc.center, arc.hankei, s)));
            double beta = arc.st + step;
            for (std::ptrdiff_t i = 1; i <= n; ++i, beta += step) {
                const auto b = static_cast<double>(beta * kDegToRad);
                chain.Through([&] { return world(PolarPoint(arc.center, arc.hankei, b)); });
            }
            const auto e = static_cast<double>(arc.ed * kDegToRad);
            chain.End(world(PolarPoint(arc.center, arc.hankei, e)));
        });
    }
}

// A polyline makes at most one straight segment a vertex (a closed one too), and a mesh at
// most one column line a vertex; bulged segments go to the arcs instead.
std::size_t PolylineLineBound(const DxfRecordArrays& arrays) { return arrays.DxfVertices.size(); }

void AppendPolylineLines(DxfRecordArrays& arrays) {
    std::size_t position = 0;
    for (const TLwpBlk& polyline : arrays.DxfPolylines) {
        std::vector<TLwpEle> v = CollectVertices(arrays.DxfVertices, polyline.ihand, position);
        if (polyline.code70 & kPolygonMesh) {
            MeshColumns(arrays, polyline, v);
        } else if (!(polyline.code70 & kPolyfaceMesh)) {
            PolylineSegments(arrays, polyline, std::move(v));
        }
    }
}

}  // namespace

void PolylineToLines(DxfRecordArrays& arrays) {
    ReserveMore(arrays.DxfLines, PolylineLineBound(arrays));
    AppendPolylineLines(arrays);
    arrays.DxfLines.shrink_to_fit();
    arrays.DxfArcs.shrink_to_fit();
}

void CircleToLines(DxfRecordArrays& arrays, double step) {
    ReserveMore(arrays.DxfLines, CircleLineCount(arrays, step));
    AppendCircleLines(arrays, step);
    arrays.DxfLines.shrink_to_fit();
}

void ArcToLines(DxfRecordArrays& arrays, double step) {
    ReserveMore(arrays.DxfLines, ArcLineCount(arrays, step));
    AppendArcLines(arrays, step);
    arrays.DxfLines.shrink_to_fit();
}

void FlattenForCapture(DxfRecordArrays& arrays) {
    constexpr double kCaptureStep = 10;
    // Every move of the lines copies all of them, the file's own lines too: room for what
    // comes is made once, before the polylines, and the array is not shrunk afterwards (a
    // capture copies the lines out and drops the arrays). Only arcs of polyline bulges,
    // unknown until the polylines are split, may ask for a second move.
    const std::size_t chords = CircleLineCount(arrays, kCaptureStep) + ArcLineCount(arrays, kCaptureStep);
    if (!arrays.DxfPolylines.empty()) {
        ReserveMore(arrays.DxfLines, PolylineLineBound(arrays) + chords);
        AppendPolylineLines(arrays);
    }
    ReserveMore(arrays.DxfLines, CircleLineCount(arrays, kCaptureStep) + ArcLineCount(arrays, kCaptureStep));
    if (!arrays.DxfCircles.empty()) AppendCircleLines(arrays, kCaptureStep);
    if (!arrays.DxfArcs.empty()) AppendArcLines(arrays, kCaptureStep);
}
