#pragma once
// Small drawings and helpers shared by the stand-in CAD's tests.
#include <string>
#include <vector>

#include "cadsim/CadSession.h"
#include "cadsim/SimDrawing.h"
#include "testsupport/TempFolder.h"

inline SimEntity Entity(SimShape shape, std::string layer = "0") {
    SimEntity entity;
    entity.layer = std::move(layer);
    entity.shape = std::move(shape);
    return entity;
}

// Collects the log lines of a session.
struct LogLines {
    std::vector<std::string> lines;
    EventLog Log() {
        return EventLog([this](const std::string& line) { lines.push_back(line); });
    }
    bool Contains(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
};
