#pragma once
// The files that a capture and an insert exchange with the CAD, named from the program's
// path, and how a file name is typed on the CAD's command line.
#include <ctime>
#include <functional>
#include <string>

// The exchange file of a capture: the program's path with its extension replaced by ".dxf"
// (appended when the program has none).
std::string ExchangeFileName(const std::string& exePath);

// Where a capture has the CAD export its previous selection set before the user selects:
// "<exePath without its extension>_previous.dxf".
std::string PreviousSetFileName(const std::string& exePath);

// "<exePath without its extension>_YYMMDD_HHMMSS.dxf" for the given local time.
std::string InsertFileName(const std::string& exePath, const std::tm& localTime);

// The first of insertName and insertName with "_2", "_3" … before its ".dxf" for which exists()
// is false. Two inserts in one second must not share a file: the second would overwrite the
// first, and the CAD, which names the block after the file, would ask whether to redefine it.
std::string FreeInsertFileName(const std::string& insertName, const std::function<bool(const std::string&)>& exists);

// A file name as an answer on the CAD's command line. A space ends an answer there, so a name
// that holds one goes in double quotes, as CAD scripts write it; other names stay as they are.
std::string CommandLineFileName(const std::string& path);
