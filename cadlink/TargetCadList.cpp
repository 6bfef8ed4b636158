#include "cadlink/TargetCadList.h"

#include <filesystem>
#include <system_error>

#include "platform/AtomicReplace.h"
#include "platform/NativePath.h"
#include "platform/WholeFile.h"

namespace {

// ---- lines ---------------------------------------------------------------------------------

std::vector<std::string> SplitLines(std::string_view text) {
    // CR, LF and CR LF each end a line. Empty lines are kept, but a break at the very end adds
    // none: "a\r\n\nb" gives "a", "" and "b", and "a\r\n" gives just "a".
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the LF of a pair, which would otherwise count as an extra empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinWithCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

TargetCadListFile DecodeTargetCadList(std::string_view bytes) {
    DecodedTextFile decoded = DecodeTextFile(bytes);
    return {SplitLines(decoded.text), decoded.encoding};
}

std::string EncodeTargetCadList(const std::vector<std::string>& lines, TextFileEncoding encoding) {
    return EncodeTextFile(JoinWithCrLf(lines), encoding);
}

std::optional<TargetCadListFile> ReadTargetCadList(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(platform::NativePath(path), error)) return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadWholeFile(path, error);
    // A file that exists but cannot be read must not look like a missing one, which callers treat
    // as an empty list.
    if (!bytes) throw TargetCadListError(TargetCadListError::Failure::CannotOpen, path);
    return DecodeTargetCadList(*bytes);
}

void WriteTargetCadList(const std::string& path, const std::vector<std::string>& lines, TextFileEncoding encoding) {
    const std::string bytes = EncodeTargetCadList(lines, encoding);
    if (platform::ReplaceWholeFile(path, bytes) != platform::ReplaceResult::Replaced) {
        throw TargetCadListError(TargetCadListError::Failure::CannotCreate, path);
    }
}

std::vector<std::string> ReadTargetCadListLines(const std::string& path) {
    std::optional<TargetCadListFile> file = ReadTargetCadList(path);
    return file ? file->lines : std::vector<std::string>{};
}

std::vector<std::string> ReadTargetCadListOrCreateIt(const std::string& path, const TargetCadEntry& firstEntry) {
    if (std::optional<TargetCadListFile> file = ReadTargetCadList(path)) return file->lines;
    // The form the dialog writes when it has read no file in this run.
    const std::vector<std::string> lines{TargetCadLine(firstEntry)};
    try {
        WriteTargetCadList(path, lines, TextFileEncoding::Ansi);
    } catch (const TargetCadListError&) {
        // Read-only: the user learns of it where it matters, when the dialog saves an edit.
    }
    return lines;
}

std::optional<std::size_t> FirstLineNaming(const std::vector<std::string>& lines, const std::string& progId) {
    // With an empty ProgID the needle would be a lone tab and match the first line that holds one.
    if (progId.empty()) return std::nullopt;
    const std::string needle = "\t" + progId;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(needle) != std::string::npos) return i;
    }
    return std::nullopt;
}

// The name ends where the tab and ProgID match, not at the first tab: "A\tB\tX.App" looked up by
// "X.App" gives "A\tB", where SplitTargetCadLine gives the name "A".
std::optional<std::string> TargetCadNameFor(const std::vector<std::string>& lines, const std::string& progId) {
    const std::optional<std::size_t> line = FirstLineNaming(lines, progId);
    if (!line) return std::nullopt;
    const std::string& text = lines[*line];
    return text.substr(0, text.find("\t" + progId));
}

TargetCadEntry SplitTargetCadLine(const std::string& line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return {"", line};
    // Later tabs stay in the ProgID: "A\tB\tC" splits into "A" and "B\tC".
    return {line.substr(0, tab), line.substr(tab + 1)};
}

std::string TargetCadLine(const TargetCadEntry& entry) { return entry.name + "\t" + entry.progId; }

std::string CaptionNamingTargetCad(const std::string& applicationTitle, const std::string& name) {
    return applicationTitle + " [ " + name + " ]";
}
