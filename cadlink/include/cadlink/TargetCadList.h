#pragma once
// The list of target CADs kept beside the executable: one entry a line, the display name, a
// tab, the ProgID. Texts are UTF-8 in memory whatever the file's encoding. Free of Qt.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cadlink/TextFileEncoding.h"

inline constexpr char kTargetCadListFileName[] = "TargetCAD_APIVersion.txt";

struct TargetCadListFile {
    std::vector<std::string> lines;
    // How the file was stored; a write keeps the form found at the last read.
    TextFileEncoding encoding = TextFileEncoding::Ansi;
};

// One entry split at its first tab; without a tab the whole line is the ProgID.
struct TargetCadEntry {
    std::string name;
    std::string progId;
};

// The file of the list could not be read or written; the user's sentence is made in usertexts/.
class TargetCadListError : public std::runtime_error {
public:
    enum class Failure { CannotOpen, CannotCreate };
    TargetCadListError(Failure failure, const std::string& path)
        : std::runtime_error((failure == Failure::CannotOpen ? "cannot open " : "cannot create ") + path),
          failure_(failure),
          path_(path) {}
    Failure failure() const { return failure_; }
    const std::string& path() const { return path_; }

private:
    Failure failure_;
    std::string path_;
};

// Bytes of the file to lines and back. Every line is written with CR LF, the last one too.
TargetCadListFile DecodeTargetCadList(std::string_view bytes);
std::string EncodeTargetCadList(const std::vector<std::string>& lines, TextFileEncoding encoding);

// nullopt when the file does not exist; throws TargetCadListError when it cannot be read.
std::optional<TargetCadListFile> ReadTargetCadList(const std::string& path);
// Replaces the file as a whole (temporary file, then rename), so a failure leaves the old one.
// Throws TargetCadListError CannotCreate.
void WriteTargetCadList(const std::string& path, const std::vector<std::string>& lines, TextFileEncoding encoding);

// The lines of the file; empty when it does not exist.
std::vector<std::string> ReadTargetCadListLines(const std::string& path);
// The lines of the file. A folder without one gets it, holding the one entry given, so that
// the user sees from the first start which CAD is driven; a file that exists, an empty one
// too, is left as it is. A folder that cannot take the file (read-only) is no reason to stop:
// the lines are those the file would hold. Throws TargetCadListError CannotOpen when a file
// that exists cannot be read.
std::vector<std::string> ReadTargetCadListOrCreateIt(const std::string& path, const TargetCadEntry& firstEntry);
// The first line holding a tab immediately followed by progId, anywhere in it (so a longer
// ProgID that begins with progId matches too). An empty ProgID names no CAD: it matches no line.
std::optional<std::size_t> FirstLineNaming(const std::vector<std::string>& lines, const std::string& progId);
// The name of that line: its text before that tab.
std::optional<std::string> TargetCadNameFor(const std::vector<std::string>& lines, const std::string& progId);

TargetCadEntry SplitTargetCadLine(const std::string& line);
std::string TargetCadLine(const TargetCadEntry& entry);

// The main window's caption while it drives the CAD of that name, the same at start and after
// the dialog's OK.
std::string CaptionNamingTargetCad(const std::string& applicationTitle, const std::string& name);
