/*
 * Writes the drawing and its picture independently of each other: a failed save is reported and
 * remembered, but the picture is still tried, and the result is false if either failed.
 */
#include "FilesAtEnd.h"

#include <QString>

#include "DrawingSnapshot.h"
#include "cadsim/SaveDrawing.h"

namespace {

// Large enough to read a house plan, small enough to show whole on a screen.
constexpr QSize kSnapshotSize(1600, 1000);

bool SaveSnapshot(const SimDrawing& drawing, const std::string& path) {
    // The format is named outright, so the path's extension does not decide it.
    return DrawingSnapshot(drawing, kSnapshotSize).save(QString::fromStdString(path), "PNG");
}

}  // namespace

bool WriteFilesAtEnd(const SimDrawing& drawing, const CadsimOptions& options, std::ostream& errors) {
    bool written = true;
    if (!options.save.empty() && !SaveDrawing(drawing, options.save)) {
        errors << "cadsim: cannot write the drawing to " << options.save << std::endl;
        written = false;
    }
    if (!options.snapshot.empty() && !SaveSnapshot(drawing, options.snapshot)) {
        errors << "cadsim: cannot write the picture to " << options.snapshot << std::endl;
        written = false;
    }
    return written;
}
