/*
 * Reduces an exported DXF file to the pairs of its ENTITIES section, joined in one string that can
 * be compared with another export's. PairReader steps through the text, and ReadExportedEntities
 * skips pairs up to the section's start and collects until ENDSEC.
 */
#include "ExportedEntities.h"

#include <string_view>

#include "platform/WholeFile.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Reads the file's lines two at a time: a group code, then its value.
class PairReader {
public:
    explicit PairReader(std::string_view text) : text_(text) {}
    // A code with no value line after it gives false, so half a pair at the end is dropped.
    bool Next(std::string_view& code, std::string_view& value) { return Line(code) && Line(value); }

private:
    bool Line(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        line = Trimmed(text_.substr(at_, end - at_));
        at_ = end + 1;
        return true;
    }
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

ExportedEntities ReadExportedEntities(const std::string& path) {
    std::error_code error;
    const std::optional<std::string> text = platform::ReadWholeFile(path, error);
    if (!text) return {};
    // fileFound takes part in ==, so a missing file and a file without entities differ.
    ExportedEntities exported{true, {}};
    PairReader pairs(*text);
    std::string_view code, value, previous;
    bool inEntities = false;
    while (pairs.Next(code, value)) {
        if (inEntities) {
            if (code == "0" && value == "ENDSEC") break;
            exported.pairs.append(code).append("\n").append(value).append("\n");
        } else if (code == "2" && value == "ENTITIES" && previous == "SECTION") {
            inEntities = true;
        }
        // Kept just for the next pair: ENTITIES counts only directly after "0 SECTION".
        previous = code == "0" ? value : std::string_view();
    }
    return exported;
}
