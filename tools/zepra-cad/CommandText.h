#pragma once
#include <string>

// A command text as typed in a shell: "\r" becomes a carriage return, "\n" a line feed and
// "\\" one backslash; every other character, a lone backslash included, stays as it is.
std::string UnescapeCommandText(const std::string& typed);
