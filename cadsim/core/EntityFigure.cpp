/*
 * Flattens entities into world-space strokes (point lists) and texts, and measures their extents.
 * AddFigure handles one entity by its shape; curves become chords in object coordinates and are
 * then turned into the world by the entity's normal. An insert calls AddFigure for the contents of
 * its block and places the result, so nested blocks are transformed from the innermost outwards.
 * The extents are taken from the finished figure, with each text counted as an estimated rotated
 * box.
 */
#include "cadsim/EntityFigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kStepDeg = 5;
constexpr int kMaxBlockDepth = 16;  // a block that inserts itself must not recurse for ever
constexpr double kDeg = std::numbers::pi / 180;

SimPoint Add(const SimPoint& a, const SimPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
SimPoint Scale(const SimPoint& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
SimPoint Cross(const SimPoint& a, const SimPoint& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector has no direction and yields the Z axis, which avoids a division by zero.
SimPoint Unit(const SimPoint& a) {
    double length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return length > 0 ? Scale(a, 1 / length) : SimPoint{0, 0, 1};
}

// Object coordinates of curves and polylines to world coordinates (the arbitrary-axis rule).
struct ObjectFrame {
    SimPoint ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1};
    explicit ObjectFrame(const SimPoint& normal) {
        if (normal == SimPoint{0, 0, 1}) return;
        az = Unit(normal);
        // Close to the Z axis the cross product with Z would be nearly zero, so Y is used instead.
        // For the normal (0,0,-1) this gives ax = (-1,0,0) and ay = (0,1,0), so (2,3,0) lands at
        // (-2,3,0).
        bool nearZ = std::abs(az.x) < 1.0 / 64 && std::abs(az.y) < 1.0 / 64;
        ax = Unit(Cross(nearZ ? SimPoint{0, 1, 0} : SimPoint{0, 0, 1}, az));
        ay = Cross(az, ax);
    }
    SimPoint World(const SimPoint& p) const { return Add(Add(Scale(ax, p.x), Scale(ay, p.y)), Scale(az, p.z)); }
};

// Points of an arc from startDeg over sweepDeg (negative: clockwise), the ends included.
std::vector<SimPoint> ArcPoints(const SimPoint& center, double radius, double startDeg, double sweepDeg) {
    std::vector<SimPoint> points;
    auto at = [&](double deg) {
        points.push_back(
            {center.x + radius * std::cos(deg * kDeg), center.y + radius * std::sin(deg * kDeg), center.z});
    };
    double endDeg = startDeg + sweepDeg;
    at(startDeg);
    if (sweepDeg > 0) {
        // Inner points lie on multiples of the step, not at the start plus steps, so an arc that
        // passes 0, 90, 180 or 270 degrees gets a point there and its extents in that plane are
        // not cut short. From 12 the first inner point is 15; from 10 it is also 15, so the start
        // is not repeated.
        for (double a = (std::floor(startDeg / kStepDeg) + 1) * kStepDeg; a < endDeg; a += kStepDeg) at(a);
    } else {
        for (double a = (std::ceil(startDeg / kStepDeg) - 1) * kStepDeg; a > endDeg; a -= kStepDeg) at(a);
    }
    at(endDeg);
    return points;
}

// The result is above 0 and at most 360. From 350 to 10, fmod gives -340 and the sweep is 20;
// equal angles give a full turn.
double ArcSweep(double startDeg, double endDeg) {
    double sweep = std::fmod(endDeg - startDeg, 360.0);
    if (sweep <= 0) sweep += 360;
    return sweep;
}

// The arc that a bulge puts between two polyline vertices, without its first point.
std::vector<SimPoint> BulgePoints(const SimPoint& p1, const SimPoint& p2, double bulge) {
    double dx = p2.x - p1.x, dy = p2.y - p1.y, chord = std::hypot(dx, dy);
    if (bulge == 0 || chord == 0) return {p2};
    // A bulge is the tangent of a quarter of the included angle, negative for clockwise. For bulge
    // 1 from (0,0) to (2,0) the angle is 180 degrees, the offset about 0, the center (1,0) and the
    // radius 1; the arc starts at 180 degrees and runs through (1,-1), to the right of the chord.
    double included = 4 * std::atan(bulge);
    double offset = chord / 2 / std::tan(included / 2);
    SimPoint center{(p1.x + p2.x) / 2 - dy / chord * offset, (p1.y + p2.y) / 2 + dx / chord * offset, p1.z};
    double radius = std::hypot(p1.x - center.x, p1.y - center.y);
    double startDeg = std::atan2(p1.y - center.y, p1.x - center.x) / kDeg;
    std::vector<SimPoint> points = ArcPoints(center, radius, startDeg, included / kDeg);
    points.erase(points.begin());
    // The computed end can differ from the vertex by rounding; the exact vertex keeps consecutive
    // segments joined.
    points.back() = p2;
    return points;
}

std::vector<SimPoint> InWorld(std::vector<SimPoint> points, const SimPoint& normal) {
    ObjectFrame frame(normal);
    for (SimPoint& p : points) p = frame.World(p);
    return points;
}

std::vector<SimPoint> PolylinePoints(const SimPolyline& polyline) {
    const auto& v = polyline.vertices;
    std::vector<SimPoint> points;
    if (v.empty()) return points;
    auto lifted = [&](SimPoint p) { return SimPoint{p.x, p.y, p.z + polyline.elevation}; };
    points.push_back(lifted(v[0].pt));
    // A closed polyline has one more segment, from the last vertex back to the first, which the
    // modulo below finds. In an open one the bulge of the last vertex is not used.
    std::size_t segments = polyline.closed ? v.size() : v.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        for (const SimPoint& p : BulgePoints(lifted(v[i].pt), lifted(v[(i + 1) % v.size()].pt), v[i].bulge)) {
            points.push_back(p);
        }
    }
    return points;
}

// Places block contents: scale about the block's base point, turn, move to the insertion point.
struct Placement {
    SimPoint base, scale{1, 1, 1}, position;
    double rotationDeg = 0;
    SimPoint Apply(const SimPoint& p) const {
        double x = (p.x - base.x) * scale.x, y = (p.y - base.y) * scale.y;
        double c = std::cos(rotationDeg * kDeg), s = std::sin(rotationDeg * kDeg);
        return {position.x + x * c - y * s, position.y + x * s + y * c, position.z + (p.z - base.z) * scale.z};
    }
};

void AddFigure(const SimDrawing& drawing, const SimEntity& entity, EntityFigure& into, int depth);

void AddInsert(const SimDrawing& drawing, const SimInsert& insert, EntityFigure& into, int depth) {
    const SimBlock* block = FindBlock(drawing, insert.block);
    if (!block || depth >= kMaxBlockDepth) return;
    // The contents are collected apart from into, because the placement must move only this
    // block's points and not the strokes already gathered there.
    EntityFigure inner;
    for (const SimEntity& entity : block->entities) AddFigure(drawing, entity, inner, depth + 1);
    Placement place{block->base, insert.scale, insert.position, insert.rotationDeg};
    for (auto& stroke : inner.strokes) {
        for (SimPoint& p : stroke) p = place.Apply(p);
        into.strokes.push_back(std::move(stroke));
    }
    for (WorldText& text : inner.texts) {
        text.position = place.Apply(text.position);
        // A mirrored insert has a negative scale, but a height must stay positive, so only the
        // size of the Y scale counts.
        text.height *= std::abs(insert.scale.y);
        text.rotationDeg += insert.rotationDeg;
        into.texts.push_back(std::move(text));
    }
}

void AddFigure(const SimDrawing& drawing, const SimEntity& entity, EntityFigure& into, int depth) {
    const SimShape& shape = entity.shape;
    if (const auto* line = std::get_if<SimLine>(&shape)) {
        into.strokes.push_back({line->st, line->ed});
    } else if (const auto* polyline = std::get_if<SimPolyline>(&shape)) {
        into.strokes.push_back(InWorld(PolylinePoints(*polyline), entity.normal));
    } else if (const auto* circle = std::get_if<SimCircle>(&shape)) {
        into.strokes.push_back(InWorld(ArcPoints(circle->center, circle->radius, 0, 360), entity.normal));
    } else if (const auto* arc = std::get_if<SimArc>(&shape)) {
        auto points = ArcPoints(arc->center, arc->radius, arc->startDeg, ArcSweep(arc->startDeg, arc->endDeg));
        into.strokes.push_back(InWorld(std::move(points), entity.normal));
    } else if (const auto* text = std::get_if<SimText>(&shape)) {
        into.texts.push_back({text->position, text->height, text->widthFactor, text->rotationDeg, text->text});
    } else if (const auto* insert = std::get_if<SimInsert>(&shape)) {
        AddInsert(drawing, *insert, into, depth);
    }
}

// Advance of a text in units of its height: narrow for ASCII, square for the rest (kana, kanji).
double TextAdvance(const std::string& text) {
    double advance = 0;
    for (unsigned char c : text) {
        if (c < 0x80)
            advance += 0.7;
        else if (c >= 0xC0)
            advance += 1.0;  // a lead byte: one wide character
    }
    return advance;
}

void AddTextBox(const WorldText& text, Extents& extents) {
    double width = TextAdvance(text.text) * text.height * text.widthFactor;
    double c = std::cos(text.rotationDeg * kDeg), s = std::sin(text.rotationDeg * kDeg);
    // The corners are offsets along and across the baseline, turned about the text's position,
    // which is taken as the lower left corner.
    for (auto [u, v] : {std::pair{0.0, 0.0}, {width, 0.0}, {width, text.height}, {0.0, text.height}}) {
        extents.Add({text.position.x + u * c - v * s, text.position.y + u * s + v * c, text.position.z});
    }
}

}  // namespace

void Extents::Add(const SimPoint& p) {
    // The first point sets both ends of each range, so the initial limits never enter the result.
    // Z is ignored.
    if (empty) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        empty = false;
        return;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
}

EntityFigure FigureOf(const SimDrawing& drawing, const SimEntity& entity) {
    EntityFigure figure;
    AddFigure(drawing, entity, figure, 0);
    return figure;
}

Extents ExtentsOf(const EntityFigure& figure) {
    Extents extents;
    for (const auto& stroke : figure.strokes) {
        for (const SimPoint& p : stroke) extents.Add(p);
    }
    for (const WorldText& text : figure.texts) AddTextBox(text, extents);
    return extents;
}

Extents DrawingExtents(const SimDrawing& drawing) {
    Extents all;
    for (const SimEntity& entity : drawing.entities) {
        if (entity.paperSpace) continue;
        Extents one = ExtentsOf(FigureOf(drawing, entity));
        // An entity without strokes or texts, such as an insert of an unknown block, has no limits
        // to merge.
        if (one.empty) continue;
        all.Add({one.minX, one.minY, 0});
        all.Add({one.maxX, one.maxY, 0});
    }
    return all;
}
