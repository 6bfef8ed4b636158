/*
 * Returns changed copies of a path list; adding a path removes its earlier entries first, so it
 * moves to the front.
 */
#include "document/RecentFiles.h"

#include <algorithm>

std::vector<std::string> WithoutRecentFile(std::vector<std::string> list, const std::string& path) {
    std::erase(list, path);
    return list;
}

std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& path) {
    list = WithoutRecentFile(std::move(list), path);
    std::erase(list, std::string());
    if (!path.empty()) list.insert(list.begin(), path);
    // The cut falls on the entries at the back.
    if (list.size() > kMostRecentFiles) list.resize(kMostRecentFiles);
    return list;
}
