/*
 * Captures the scene's part of the work in a snapshot, puts it back, and compares snapshots. The
 * line sets are constant and shared: a capture takes over the set of an earlier snapshot when its
 * lines are the same, and a restore writes only the sets that differ. The view, the options, the
 * texts and the drawing are not touched by the capture or the restore, so the caller carries them.
 * A scene field added to the snapshot has to go into the capture, the restore and SameWork alike.
 */
#include "history/Snapshot.h"

#include <cstring>

namespace {

// Compared as bytes: a line has no padding that could differ between equal lines.
static_assert(sizeof(Tacline) ==
              2 * sizeof(cadpt) + sizeof(std::int32_t) + sizeof(std::uint16_t) + sizeof(std::int16_t));

// A null shared set leads to a copy, and so do no lines at all: a captured set is never null,
// though it may be empty.
SharedLineSet SharedOrCopied(const TLineSet& lines, const SharedLineSet& shared) {
    if (shared && SameLines(*shared, lines)) return shared;
    return std::make_shared<const TLineSet>(lines);
}

// Two snapshots that share a set are settled by the pointer, without reading a line. A null set is
// the same only as another null one, not as an empty set.
bool SameSet(const SharedLineSet& a, const SharedLineSet& b) {
    if (a == b) return true;
    return a && b && SameLines(*a, *b);
}

// A null set restores as no lines. The assignment copies into the scene's own vector, so later
// edits of the scene do not reach the snapshot.
void RestoreSet(const SharedLineSet& shared, TLineSet& lines) {
    static const TLineSet kNoLines;
    const TLineSet& wanted = shared ? *shared : kNoLines;
    if (!SameLines(wanted, lines)) lines = wanted;
}

// The order counts: the same layers in another order are a change.
bool SameLayers(const std::vector<SceneLayer>& a, const std::vector<SceneLayer>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].colour != b[i].colour) return false;
    return true;
}

bool SameView(const ViewSettings& a, const ViewSettings& b) {
    return a.pan == b.pan && a.swing == b.swing && a.parallel == b.parallel && a.visible[0] == b.visible[0] &&
           a.visible[1] == b.visible[1] && a.visible[2] == b.visible[2];
}

}  // namespace

// The sizes are compared first, so that memcmp stays inside both sets; empty sets return before
// it, as their data() may be null.
bool SameLines(const TLineSet& a, const TLineSet& b) {
    if (a.size() != b.size()) return false;
    return a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Tacline)) == 0;
}

// Sharing is decided set by set: after one plan line moves, only the plan is copied and the
// elevations stay shared.
Snapshot SnapshotOfScene(const Scene& scene, const Snapshot* sharingWith) {
    Snapshot snapshot;
    snapshot.RightLines = SharedOrCopied(scene.RightLines, sharingWith ? sharingWith->RightLines : nullptr);
    snapshot.LeftLines = SharedOrCopied(scene.LeftLines, sharingWith ? sharingWith->LeftLines : nullptr);
    snapshot.PlanLines = SharedOrCopied(scene.PlanLines, sharingWith ? sharingWith->PlanLines : nullptr);
    snapshot.Layers = scene.Layers;
    snapshot.MaxHeight = scene.MaxHeight;
    snapshot.CameraX = scene.CameraX;
    snapshot.CameraY = scene.CameraY;
    snapshot.CameraZ = scene.CameraZ;
    snapshot.Image2CamX = scene.Image2CamX;
    snapshot.Image2CamY = scene.Image2CamY;
    snapshot.Image3CamY = scene.Image3CamY;
    snapshot.Image23Scale = scene.Image23Scale;
    snapshot.Image2OrgX = scene.Image2OrgX;
    snapshot.Image2OrgY = scene.Image2OrgY;
    snapshot.Image3OrgX = scene.Image3OrgX;
    snapshot.Image3OrgY = scene.Image3OrgY;
    return snapshot;
}

void RestoreScene(const Snapshot& snapshot, Scene& scene) {
    RestoreSet(snapshot.RightLines, scene.RightLines);
    RestoreSet(snapshot.LeftLines, scene.LeftLines);
    RestoreSet(snapshot.PlanLines, scene.PlanLines);
    scene.Layers = snapshot.Layers;
    scene.MaxHeight = snapshot.MaxHeight;
    scene.CameraX = snapshot.CameraX;
    scene.CameraY = snapshot.CameraY;
    scene.CameraZ = snapshot.CameraZ;
    scene.Image2CamX = snapshot.Image2CamX;
    scene.Image2CamY = snapshot.Image2CamY;
    scene.Image3CamY = snapshot.Image3CamY;
    scene.Image23Scale = snapshot.Image23Scale;
    scene.Image2OrgX = snapshot.Image2OrgX;
    scene.Image2OrgY = snapshot.Image2OrgY;
    scene.Image3OrgX = snapshot.Image3OrgX;
    scene.Image3OrgY = snapshot.Image3OrgY;
}

// The drawing of the camera views is left out as well as the texts, so UndoHistory::Record makes
// no step when only that changed.
bool SameWork(const Snapshot& a, const Snapshot& b) {
    return SameSet(a.RightLines, b.RightLines) && SameSet(a.LeftLines, b.LeftLines) &&
           SameSet(a.PlanLines, b.PlanLines) && SameLayers(a.Layers, b.Layers) && a.MaxHeight == b.MaxHeight &&
           a.CameraX == b.CameraX && a.CameraY == b.CameraY && a.CameraZ == b.CameraZ && a.Image2CamX == b.Image2CamX &&
           a.Image2CamY == b.Image2CamY && a.Image3CamY == b.Image3CamY && a.Image23Scale == b.Image23Scale &&
           a.Image2OrgX == b.Image2OrgX && a.Image2OrgY == b.Image2OrgY && a.Image3OrgX == b.Image3OrgX &&
           a.Image3OrgY == b.Image3OrgY && SameView(a.view, b.view) && a.options == b.options;
}

bool operator==(const Snapshot& a, const Snapshot& b) {
    return SameWork(a, b) && a.texts == b.texts && a.drawing == b.drawing;
}
