/*
 * Claims one of a fixed number of autosave files by holding a lock file beside it, preferring a
 * slot whose autosave already exists so that its contents can be recovered.
 */
#include "AutosaveSlot.h"

#include <vector>

#include <QDir>
#include <QFile>
#include <QLockFile>

QString AutosaveFileName(int slot) {
    // The second slot is called 2: slot 1 gives zepra-autosave-2.scene and the last, slot 7, gives
    // zepra-autosave-8.scene.
    return slot == 0 ? QStringLiteral("zepra-autosave.scene") : QStringLiteral("zepra-autosave-%1.scene").arg(slot + 1);
}

AutosaveSlot::AutosaveSlot(QString path, std::unique_ptr<QLockFile> lock)
    : path_(std::move(path)), lock_(std::move(lock)) {}

AutosaveSlot::~AutosaveSlot() = default;

std::unique_ptr<AutosaveSlot> AutosaveSlot::Take(const QString& folder) {
    const QDir dir(folder);
    std::unique_ptr<AutosaveSlot> firstFree;
    for (int slot = 0; slot < kMostAutosaveSlots; ++slot) {
        const QString path = dir.filePath(AutosaveFileName(slot));
        auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        // Only a dead process makes a lock stale: a ZEPRA runs for days.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) continue;
        std::unique_ptr<AutosaveSlot> taken(new AutosaveSlot(path, std::move(lock)));
        if (taken->HasAutosave()) return taken;  // the free slots taken before are let go
        // The lowest free slot stays locked while the later ones are searched, so no other process
        // can take it meanwhile.
        if (!firstFree) firstFree = std::move(taken);
    }
    return firstFree;
}

bool AutosaveSlot::HasAutosave() const { return QFile::exists(path_); }

bool AutosaveSlot::RemoveAutosave() const { return !HasAutosave() || QFile::remove(path_); }
