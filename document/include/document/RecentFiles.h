#pragma once
// The list of the scene files last opened or saved, newest first, as the ファイル menu offers
// them.
#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t kMostRecentFiles = 8;

// The list with path first, once, and at most kMostRecentFiles long. Empty paths are dropped.
std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& path);
// The list without path.
std::vector<std::string> WithoutRecentFile(std::vector<std::string> list, const std::string& path);
