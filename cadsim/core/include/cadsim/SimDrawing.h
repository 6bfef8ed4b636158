#pragma once
// The drawing that the stand-in CAD holds: of each entity what it takes to show it, to
// select it and to write it back as DXF. Coordinates are world coordinates in drawing units.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct SimPoint {
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const SimPoint&) const = default;
};

struct SimLine {
    SimPoint st;
    SimPoint ed;
};

struct SimVertex {
    SimPoint pt;
    double bulge = 0;  // of the segment that starts here
};

struct SimPolyline {
    std::vector<SimVertex> vertices;
    bool closed = false;
    double elevation = 0;
};

struct SimCircle {
    SimPoint center;
    double radius = 0;
};

struct SimArc {
    SimPoint center;
    double radius = 0;
    double startDeg = 0;  // counter-clockwise from start to end
    double endDeg = 0;
};

struct SimText {
    SimPoint position;
    SimPoint alignment;  // used when a justification is set
    double height = 0;
    double widthFactor = 1;
    double rotationDeg = 0;
    std::int16_t horizontalJustify = 0;
    std::int16_t verticalJustify = 0;
    bool multiline = false;  // written back as MTEXT
    std::string text;        // UTF-8
};

struct SimInsert {
    std::string block;
    SimPoint position;
    SimPoint scale{1, 1, 1};
    double rotationDeg = 0;
};

using SimShape = std::variant<SimLine, SimPolyline, SimCircle, SimArc, SimText, SimInsert>;

struct SimEntity {
    std::string layer = "0";
    std::string ltype = "BYLAYER";
    std::int16_t color = 256;  // 256: the layer's colour
    bool paperSpace = false;
    SimPoint normal{0, 0, 1};  // extrusion direction of curves and polylines
    SimShape shape;
};

struct SimLayer {
    std::string name;
    std::int16_t color = 7;
    std::string ltype = "CONTINUOUS";
};

struct SimBlock {
    std::string name;
    SimPoint base;
    std::vector<SimEntity> entities;
};

struct SimDrawing {
    std::vector<SimLayer> layers;
    std::vector<SimBlock> blocks;
    std::vector<SimEntity> entities;  // an entity's index is its identity: entities are only added
};

// Ids of entities, by index into SimDrawing::entities, in ascending order without repeats.
using SelectionSet = std::vector<std::size_t>;

const SimBlock* FindBlock(const SimDrawing& drawing, const std::string& name);
const SimLayer* FindLayer(const SimDrawing& drawing, const std::string& name);
