#pragma once
// Small drawings and helpers shared by the stand-in CAD's tests.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CadSession.h"
#include "SimDrawing.h"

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

// A folder of its own for one test, removed with it.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        path_ = std::filesystem::temp_directory_path() / ("cadsim-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
