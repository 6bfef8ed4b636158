// bench_dxflib_stats FILE: reads FILE with dxflib, the generic DXF library that the reader
// benchmark runs beside zepra-dxf, and prints how many of each entity it was handed, in the
// names of zepra-dxf stats so that the two outputs can be compared.
#include <cstdio>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

namespace {

class EntityCounter : public DL_CreationAdapter {
public:
    void addLine(const DL_LineData&) override { ++lines; }
    void addCircle(const DL_CircleData&) override { ++circles; }
    void addArc(const DL_ArcData&) override { ++arcs; }
    void addPolyline(const DL_PolylineData&) override { ++polylines; }
    void addVertex(const DL_VertexData&) override { ++vertices; }

    long lines = 0, circles = 0, arcs = 0, polylines = 0, vertices = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_dxflib_stats FILE\n");
        return 2;
    }
    EntityCounter counter;
    DL_Dxf dxf;
    if (!dxf.in(argv[1], &counter)) {
        std::fprintf(stderr, "bench_dxflib_stats: cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("DxfLines %ld\nDxfCircles %ld\nDxfArcs %ld\nDxfPolylines %ld\nDxfVertices %ld\n", counter.lines,
                counter.circles, counter.arcs, counter.polylines, counter.vertices);
    return 0;
}
