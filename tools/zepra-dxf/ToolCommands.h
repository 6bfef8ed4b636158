#pragma once
#include <iosfwd>
#include <string>

// Exit statuses of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;    // a file could not be read or written
inline constexpr int kExitUsage = 2;      // bad arguments or bad input lines
inline constexpr int kExitMalformed = 3;  // the DXF file has a malformed pair

// Each command writes its result to out and its messages to err, and returns the status.
int RunLines(const std::string& path, std::ostream& out, std::ostream& err);
int RunStats(const std::string& path, std::ostream& out, std::ostream& err);
int RunDump(const std::string& path, std::ostream& out, std::ostream& err);
int RunWrite(const std::string& path, std::istream& in, std::ostream& err);
