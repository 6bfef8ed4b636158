#pragma once
// A GEOS context of our own for one search (the reentrant C API: no global state), and owners
// of the geometries and trees it hands out. GEOS reports an error by a null result, after its
// error handler; ours keeps quiet, and the caller takes the null as "no panel".
#include <geos_c.h>

#include <memory>

class GeosContext {
public:
    GeosContext() : handle_(GEOS_init_r()) {}
    ~GeosContext() { GEOS_finish_r(handle_); }
    GeosContext(const GeosContext&) = delete;
    GeosContext& operator=(const GeosContext&) = delete;
    GEOSContextHandle_t get() const { return handle_; }

private:
    GEOSContextHandle_t handle_;
};

struct GeometryRelease {
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(context, geometry); }
};
using GeometryPtr = std::unique_ptr<GEOSGeometry, GeometryRelease>;

inline GeometryPtr Own(const GeosContext& context, GEOSGeometry* geometry) {
    return GeometryPtr(geometry, GeometryRelease{context.get()});
}
