#pragma once
// Rotations and the two projections of the scene. Angles of the rotations in radians,
// pan and swing in degrees.
#include <stdexcept>

#include "Scene.h"

// C++ does not trap a floating-point division by zero; the places where the picture
// would divide by zero raise this instead, and the general error report shows it.
class ZeroDivideError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

cadpt RotateZ(const cadpt& p, double a);
cadpt RotateX(const cadpt& p, double a);
cadpt ProjectParallel(const cadpt& p, double pan, double swing);
// Throws ZeroDivideError for a point at depth 0.
cadpt ProjectPerspective(const cadpt& p, const cadpt& camera, double pan, double swing);

// Rebuilds ParallelLines and PerspLines from the three input sets (the first three steps of
// Toushi). On depth 0 it throws, leaving the outputs partly rebuilt.
void RecomputeProjections(Scene& scene, const ViewSettings& view);
