#include "PlaneOutlines.h"

#include "EndSnapping.h"
#include "GeosContext.h"

namespace {

GeometryPtr Lines(const GeosContext& context, const std::vector<PlaneSegment>& segments) {
    GEOSContextHandle_t c = context.get();
    std::vector<GEOSGeometry*> lines;
    lines.reserve(segments.size());
    for (const PlaneSegment& s : segments) {
        GEOSCoordSequence* points = GEOSCoordSeq_create_r(c, 2, 2);
        GEOSCoordSeq_setXY_r(c, points, 0, s.a.u, s.a.v);
        GEOSCoordSeq_setXY_r(c, points, 1, s.b.u, s.b.v);
        lines.push_back(GEOSGeom_createLineString_r(c, points));
    }
    // The collection takes the lines over.
    return Own(context,
               GEOSGeom_createCollection_r(c, GEOS_MULTILINESTRING, lines.data(), static_cast<unsigned>(lines.size())));
}

PlaneRing ExteriorRing(const GeosContext& context, const GEOSGeometry* polygon) {
    GEOSContextHandle_t c = context.get();
    const GEOSCoordSequence* points = GEOSGeom_getCoordSeq_r(c, GEOSGetExteriorRing_r(c, polygon));
    unsigned size = 0;
    GEOSCoordSeq_getSize_r(c, points, &size);
    PlaneRing ring;
    for (unsigned i = 0; i + 1 < size; ++i) {  // the last point closes the ring
        PlanePoint p;
        GEOSCoordSeq_getXY_r(c, points, i, &p.u, &p.v);
        ring.push_back(p);
    }
    return ring;
}

}  // namespace

// Noded and dissolved by a union of the lines, their faces found by polygonizing, and the faces
// joined, which fills every hole (a hole is a face too): what is left are the outer
// boundaries, one per connected group. The faces share their edges exactly, which the union of
// a coverage needs, and it is many times faster than the general union (the fallback).
std::vector<PlaneRing> OuterBoundaries(const std::vector<PlaneSegment>& segments, double tolerance) {
    const GeosContext context;
    GEOSContextHandle_t c = context.get();
    const GeometryPtr lines = Lines(context, SnapEnds(context, segments, tolerance));
    if (!lines) return {};
    const GeometryPtr noded = Own(context, GEOSUnaryUnion_r(c, lines.get()));
    if (!noded) return {};
    const GEOSGeometry* const linework[] = {noded.get()};
    const GeometryPtr faces = Own(context, GEOSPolygonize_r(c, linework, 1));
    if (!faces) return {};
    GeometryPtr joined = Own(context, GEOSCoverageUnion_r(c, faces.get()));
    if (!joined) joined = Own(context, GEOSUnaryUnion_r(c, faces.get()));  // no coverage after all
    if (!joined) return {};
    std::vector<PlaneRing> rings;
    const int count = GEOSGetNumGeometries_r(c, joined.get());
    for (int i = 0; i < count; ++i) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(c, joined.get(), i);
        if (GEOSGeomTypeId_r(c, part) == GEOS_POLYGON && !GEOSisEmpty_r(c, part))
            rings.push_back(ExteriorRing(context, part));
    }
    return rings;
}
