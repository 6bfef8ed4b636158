#pragma once
// The entities of a file that the CAD exported, as the pairs of its ENTITIES section. Two
// exports of the same objects hold the same pairs, so a selection that picked nothing (which
// leaves the CAD's previous selection set as it was) shows as an export equal to the one made
// just before it.
#include <string>

struct ExportedEntities {
    bool fileFound = false;
    std::string pairs;  // "code\nvalue\n" for each pair of the section, trimmed of line ends
    bool operator==(const ExportedEntities&) const = default;
};

// What the file at path holds; a missing file, or one without entities, gives empty pairs.
ExportedEntities ReadExportedEntities(const std::string& path);
