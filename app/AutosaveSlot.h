#pragma once
// Where one running ZEPRA keeps the autosave of its document: "zepra-autosave.scene" beside
// the program, or "zepra-autosave-2.scene" and on for a second and further ZEPRA started from
// the same folder. Each slot is held by a lock file with the process's id
// ("zepra-autosave.scene.lock") for as long as the program runs, so that two ZEPRAs never
// write one file; the lock of a program that was killed is taken over with its autosave.
#include <memory>

#include <QString>

class QLockFile;

inline constexpr int kMostAutosaveSlots = 8;

class AutosaveSlot {
public:
    // The free slot in folder where an ended run left an autosave, else the first free slot;
    // nullptr when every slot is held by a running ZEPRA.
    static std::unique_ptr<AutosaveSlot> Take(const QString& folder);
    ~AutosaveSlot();

    const QString& Path() const { return path_; }
    // An autosave that the last run in this slot left (or this run wrote).
    bool HasAutosave() const;
    // Removes the autosave; true when there is none afterwards.
    bool RemoveAutosave() const;

private:
    AutosaveSlot(QString path, std::unique_ptr<QLockFile> lock);

    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// The autosave's file name in the slot (0 for the first).
QString AutosaveFileName(int slot);
