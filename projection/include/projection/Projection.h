#pragma once
// Rotations and the two projections of the scene. Angles of the rotations in radians,
// pan and swing in degrees.
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>

#include "projection/PictureOptions.h"
#include "scene/Scene.h"

// C++ does not trap a floating-point division by zero; the places where the picture
// would divide by zero raise this instead, and the general error report shows it (its
// sentence is made in usertexts/ from the divisor that was 0).
class ZeroDivideError : public std::runtime_error {
public:
    enum class Divisor { FigureSize, ViewScale, EyeDepth };
    explicit ZeroDivideError(Divisor divisor) : std::runtime_error("division by zero"), divisor_(divisor) {}
    Divisor divisor() const { return divisor_; }

private:
    Divisor divisor_;
};

// A picture point that is not a finite number (an angle that is none, or a point so close to
// the eye's depth that its division overflows), or a scale of the picture that is none. No
// such picture is drawn or inserted; the general error report shows it (its sentence is made
// in usertexts/).
class NonFinitePictureError : public std::runtime_error {
public:
    enum class Value { Point, Scale };
    explicit NonFinitePictureError(Value value)
        : std::runtime_error("a picture value is not a finite number"), value_(value) {}
    Value value() const { return value_; }

private:
    Value value_;
};

cadpt RotateZ(const cadpt& p, double a);
cadpt RotateX(const cadpt& p, double a);

// A rotation by one angle for many points: its cosine and sine taken once, the same result
// as RotateZ and RotateX by that angle.
struct AxisTurn {
    double c, s;
};
AxisTurn TurnBy(double a);
cadpt RotateZ(const cadpt& p, const AxisTurn& turn);
cadpt RotateX(const cadpt& p, const AxisTurn& turn);
cadpt ProjectParallel(const cadpt& p, double pan, double swing);
// Throws ZeroDivideError for a point at depth 0.
cadpt ProjectPerspective(const cadpt& p, const cadpt& camera, double pan, double swing);
// A line of the perspective that the section distance cuts away wholly keeps its place in the
// computed set (entry k is always input line k), as this: no view shows it, and no extent
// counts it.
inline constexpr std::int32_t kCutAwayMen = -1;
inline Tacline CutAwayLine() { return {{}, {}, kCutAwayMen}; }
inline bool IsCutAway(const Tacline& line) { return line.men == kCutAwayMen; }

// The perspective of a line cut at the section distance: the part whose depth along the view
// direction is below it is dropped, and nullopt when all of it is. A line at that depth or
// beyond gives the two points of ProjectPerspective.
std::optional<Tacline> ProjectPerspectiveLine(const Tacline& line, const cadpt& camera, double pan, double swing,
                                              const PictureOptions& options);

// The extent of a set in picture x and y: min from the first start point, max from the first
// end point, then every endpoint folded in, in set order.
struct LineSetBox {
    double minX, minY, maxX, maxY;

    explicit LineSetBox(const Tacline& first)
        : minX(first.stpt.x), minY(first.stpt.y), maxX(first.edpt.x), maxY(first.edpt.y) {}
    void Add(const Tacline& line) {
        Add(line.stpt);
        Add(line.edpt);
    }
    // An infinite point anywhere reaches the box, and so does NaN in the first point. From
    // finite input coordinates within a drawing's size the projections give finite points or
    // infinities, never NaN but for an angle that is no number, which makes the first NaN too.
    bool IsFinite() const {
        return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
    }

private:
    void Add(const cadpt& p) {
        minX = p.x < minX ? p.x : minX;
        maxX = maxX < p.x ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = maxY < p.y ? p.y : maxY;
    }
};

// Extents of the two computed sets, taken while they are built so that drawing need not read
// them twice. Empty when there are no lines (the perspective's also when every line is cut).
struct ProjectedExtents {
    std::optional<LineSetBox> parallel, persp;
};

// The lines of the three input sets together, and the first of them (right, left, plan); the
// scene must have one for FirstLine.
std::size_t InputLineCount(const Scene& scene);
const Tacline& FirstLine(const Scene& scene);

// Whether the section distance cuts some line of the scene in the perspective.
bool PerspectiveIsCut(const Scene& scene, const ViewSettings& view, const PictureOptions& options);

// The box of a computed set over its lines not cut away, folded in set order; empty when no
// line is left.
std::optional<LineSetBox> ExtentOf(const TLineSet& lines);

// Throws NonFinitePictureError when the box of a picture is not finite.
void RequireFinitePicture(const LineSetBox& box);

// Rebuilds ParallelLines and PerspLines from the three input sets (the first three steps of
// Toushi). PerspLines holds the lines cut at the section distance, in input order, and a cut-away
// line for one that is nearer all along; a set of the view's mode with a point that is not
// finite throws NonFinitePictureError.
ProjectedExtents RecomputeProjections(Scene& scene, const ViewSettings& view, const PictureOptions& options = {});
