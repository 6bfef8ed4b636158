#pragma once
// A private temporary folder whose "link" folder is the CAD link's folder (ZEPRA_CADLINK_DIR)
// while the object lives, with room beside it for scenarios, logs and exchange files. The
// link folder itself is left for the link to make, as it makes it for a user.
#include <filesystem>

#include "testsupport/TempFolder.h"

class LinkFolder : public TempFolder {
public:
    LinkFolder();
    ~LinkFolder();

    std::filesystem::path Link() const { return Path() / "link"; }
    // Where the running servers' sockets are.
    std::filesystem::path Running() const { return Link() / "running"; }
};
