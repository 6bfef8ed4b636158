/*
 * Carries out the four commands of the tool. The three that read a DXF share one path: Readable
 * refuses a bad file, Read fills the arrays and notes a malformed pair, the command prints what
 * was read, and Finish adds the report and passes the status on. RunWrite goes the other way, from
 * text lines to a DXF built in memory and saved at the end.
 */
#include "ToolCommands.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

#include "dxf/DxfFlatten.h"
#include "dxf/DxfReader.h"
#include "dxf/DxfWriter.h"
#include "JsonDump.h"
#include "NumberText.h"
#include "RecordArrays.h"
#include "tool-files/ToolFiles.h"
#include "text/ShownText.h"

namespace {

// DxfRead treats a missing file (or a folder) as an empty drawing; from the command line that
// is a mistake.
bool Readable(const std::string& path, std::ostream& err) {
    try {
        RequireReadableFile(path, kDxfFileLimit);
        return true;
    } catch (const ToolFileError& e) {
        err << "zepra-dxf: " << e.what() << '\n';
        return false;
    }
}

// Reads the file; the status says whether a malformed pair cut the read short.
int Read(DxfRecordArrays& arrays, const std::string& path, std::string& report) {
    bool malformed = false;
    // The callback sets the flag and keeps the text for Finish. Records read before the bad pair
    // stay in the arrays, so the commands still print them.
    DxfRead(arrays, path, [&](const std::string& text) {
        malformed = true;
        report = text;
    });
    return malformed ? kExitMalformed : kExitOk;
}

// Called after the result is written; with any status but kExitMalformed it prints nothing and
// just returns it.
int Finish(int status, const std::string& path, const std::string& report, std::ostream& err) {
    if (status == kExitMalformed) err << kDxfReportCaption << ": " << text::ShownText(path) << ": " << report << '\n';
    return status;
}

// The words are views into the line, so the line must outlive them. Leading, trailing and repeated
// blanks yield no words, and a blank line gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A finite number in C notation whatever the locale; the whole word must be the number.
bool ParseNumber(std::string_view word, double& value) {
    // std::from_chars does not accept a leading plus sign.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    double parsed = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), parsed);
    // Three separate refusals: no number or one out of range such as 1e999, leftover text as in
    // "4,5" where reading stops at the comma, and "inf" or "nan", which from_chars accepts.
    if (r.ec != std::errc() || r.ptr != word.data() + word.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseSegment(std::string_view line, TAcadPoint& p1, TAcadPoint& p2) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != 6) return false;
    double* targets[6] = {&p1.x, &p1.y, &p1.z, &p2.x, &p2.y, &p2.z};
    for (int i = 0; i < 6; ++i) {
        // A bad word may leave the points partly filled, so the caller must not use them after
        // false.
        if (!ParseNumber(words[i], *targets[i])) return false;
    }
    return true;
}

}  // namespace

int RunLines(const std::string& path, std::ostream& out, std::ostream& err) {
    if (!Readable(path, err)) return kExitFailure;
    DxfRecordArrays arrays;
    std::string report;
    const int status = Read(arrays, path, report);
    // Must follow the read and precede the loop, which looks at DxfLines alone: flattening is what
    // adds polyline sides and curve chords there.
    FlattenForCapture(arrays);

    std::string text;
    for (const TAcadLineBlk& line : arrays.DxfLines) {
        for (const double v : {line.st.x, line.st.y, line.st.z, line.ed.x, line.ed.y, line.ed.z}) {
            AppendShortest(text, v);
            text += ' ';
        }
        text += std::to_string(line.color);
        text += ' ';
        // The layer comes last because its name may hold spaces; a reader takes seven numbers and
        // then the rest of the line.
        text += arrays.Name(line.layer);
        text += '\n';
    }
    out << text;
    return Finish(status, path, report, err);
}

int RunStats(const std::string& path, std::ostream& out, std::ostream& err) {
    if (!Readable(path, err)) return kExitFailure;
    DxfRecordArrays arrays;
    std::string report;
    const int status = Read(arrays, path, report);
    // Counts the arrays as read, without flattening, so a circle counts as a circle and not as its
    // chords.
    ForEachRecordArray(arrays,
                       [&](const char* name, const auto& records) { out << name << ' ' << records.size() << '\n'; });
    return Finish(status, path, report, err);
}

int RunDump(const std::string& path, std::ostream& out, std::ostream& err) {
    if (!Readable(path, err)) return kExitFailure;
    DxfRecordArrays arrays;
    std::string report;
    const int status = Read(arrays, path, report);
    out << DumpRecordArrays(arrays);
    return Finish(status, path, report, err);
}

int RunWrite(const std::string& path, std::istream& in, std::ostream& err) {
    // The same file the insert writes: every line on layer 0, BYLAYER, colour by layer.
    DxfOutputList out;
    DxfWriteHeader(out);
    DxfWriteTables(out);
    DxfWriteEntities(out);
    std::string line;
    // The number also advances on skipped blank lines, so it matches the line in the user's input.
    for (long number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Words(line).empty()) continue;
        TAcadPoint p1, p2;
        if (!ParseSegment(line, p1, p2)) {
            err << "zepra-dxf: 標準入力の " << number << " 行目が 6 つの数値 x1 y1 z1 x2 y2 z2 ではありません\n";
            // Nothing has been saved yet, so a bad line leaves no half-written file.
            return kExitUsage;
        }
        DxfWriteLine(out, p1, p2, "0", "BYLAYER", 256);
    }
    DxfWriteEnd(out);
    try {
        // The file is touched only once all input has parsed and the end section is in the list.
        WriteWholeFile(path, DxfOutputText(out));
    } catch (const ToolFileError& e) {
        err << "zepra-dxf: " << e.what() << '\n';
        return kExitFailure;
    }
    return kExitOk;
}
