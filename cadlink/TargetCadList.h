#pragma once
// The list of target CADs kept beside the executable: one entry a line, the display name, a
// tab, the ProgID. Texts are UTF-8 in memory whatever the file's encoding. Free of Qt.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kTargetCadListFileName[] = "TargetCAD_APIVersion.txt";

// How the file was stored; a write keeps the form found at the last read.
enum class TargetCadEncoding {
    Ansi,         // no mark: the ANSI code page on Windows; UTF-8 elsewhere
    Windows1252,  // no mark and not valid UTF-8; produced only off Windows
    Utf8Bom,
    Utf16Le,
    Utf16Be,
};

struct TargetCadListFile {
    std::vector<std::string> lines;
    TargetCadEncoding encoding = TargetCadEncoding::Ansi;
};

// One entry split at its first tab; without a tab the whole line is the ProgID.
struct TargetCadEntry {
    std::string name;
    std::string progId;
};

class TargetCadListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bytes of the file to lines and back. Every line is written with CR LF, the last one too.
TargetCadListFile DecodeTargetCadList(std::string_view bytes);
std::string EncodeTargetCadList(const std::vector<std::string>& lines, TargetCadEncoding encoding);

// nullopt when the file does not exist; throws TargetCadListError when it cannot be read.
std::optional<TargetCadListFile> ReadTargetCadList(const std::string& path);
// Replaces the file as a whole (temporary file, then rename), so a failure leaves the old one.
// Throws TargetCadListError "ファイル <path> を作成できません。".
void WriteTargetCadList(const std::string& path, const std::vector<std::string>& lines,
                        TargetCadEncoding encoding);

// The lines of the file; empty when it does not exist.
std::vector<std::string> ReadTargetCadListLines(const std::string& path);
// The name of the first line holding a tab immediately followed by progId, anywhere in it
// (so a longer ProgID that begins with progId matches too).
std::optional<std::string> TargetCadNameFor(const std::vector<std::string>& lines,
                                             const std::string& progId);

TargetCadEntry SplitTargetCadLine(const std::string& line);
