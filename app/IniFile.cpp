/*
 * Keeps a profile file in memory as a list of lines, each with its own line break, and looks up
 * sections and keys by scanning that list at each call, so no index has to follow the edits. The
 * constructor fills the list once; the typed reads go through Find and the typed writes end in
 * WriteString, which changes the list alone. Save joins the lines again and encodes them as they
 * were found, so a write reaches the disk only when Save is called after it.
 */
#include "IniFile.h"

#include <QRegularExpression>
#include <system_error>

#include "UserNumbers.h"
#include "platform/AtomicReplace.h"
#include "platform/WholeFile.h"

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The name of a "[name]" line, or nullopt for any other line.
std::optional<QString> SectionName(const QString& line) {
    // Blanks around the brackets and inside them are dropped, and what follows the first "]" is
    // ignored: " [ View ] x" gives "View".
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0) return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

struct KeyLine {
    QString key;
    QString value;
};

// The first "=" divides the line, so "a=b=c" is key "a" with value "b=c". A line without "=" is no
// key line and is passed over by the searches.
std::optional<KeyLine> SplitKeyLine(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) return std::nullopt;
    return KeyLine{line.left(equals).trimmed(), line.mid(equals + 1).trimmed()};
}

// Lines [first, last) of the body of a section, when the section exists.
struct SectionRange {
    std::size_t header = 0;
    // One past the last body line: the next section's header, or the number of lines for the last
    // section. An empty section has end == header + 1.
    std::size_t end = 0;
};

using Lines = std::vector<IniFile::Line>;

const QString kCrLf = QStringLiteral("\r\n");

// The first section of that name wins; reads and writes alike never reach a later one with the
// same name.
std::optional<SectionRange> FindSection(const Lines& lines, const QString& section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i].text);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end].text)) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const Lines& lines, SectionRange range, const QString& key) {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto keyLine = SplitKeyLine(lines[i].text);
        if (keyLine && SameName(keyLine->key, key)) return i;
    }
    return std::nullopt;
}

// The lines of the text, each with the break that ended it; a break after the last line adds
// no line.
Lines SplitLines(const QString& text) {
    Lines lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        // The pair is tested before the single character, so CR LF counts as one break. In
        // "a\r\nb" the break is at 1: i moves to 2, start becomes 3, and the loop goes on at "b".
        // Text and endings put together give the input again, which Save relies on.
        const qsizetype breakLength = text.mid(i, 2) == kCrLf ? 2 : 1;
        lines.push_back({text.mid(start, i - start), text.mid(i, breakLength)});
        i += breakLength - 1;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back({text.mid(start), QString()});
    return lines;
}

// A value is one line of the file: a break inside it would start a line, or a section, of its own.
QString OnOneLine(QString value) {
    // The pair comes first in the pattern, so CR LF becomes one blank and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return value.replace(lineBreak, QStringLiteral(" "));
}

}  // namespace

std::optional<std::int32_t> ParseProfileInteger(const QString& text) {
    // Eight digits at most always fit 32 bits, so the conversion cannot overflow; "0xFFFFFFFF"
    // gives -1. A sign before "0x" is refused by both patterns.
    static const QRegularExpression hex(QStringLiteral("^0[xX]([0-9A-Fa-f]{1,8})$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    if (const auto match = hex.match(text); match.hasMatch())
        return static_cast<std::int32_t>(match.captured(1).toUInt(&ok, 16));
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    // The pattern checks the form and not the size: "2147483648" passes it, and only the
    // conversion finds it too large.
    const std::int32_t value = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;  // out of range
    return value;
}

IniFile::IniFile(QString path) : path_(std::move(path)), newLineEnding_(kCrLf) {
    std::error_code error;
    const std::optional<std::string> bytes = platform::ReadWholeFile(path_.toStdString(), error, kMaxIniFileBytes);
    if (!bytes) {
        // Only a missing file leaves Save free to create one. After any other error the lines are
        // just as empty, but the flag makes Save refuse.
        unreadable_ = error != std::errc::no_such_file_or_directory;
        return;
    }
    const DecodedTextFile decoded = DecodeTextFile(*bytes);
    lines_ = SplitLines(QString::fromStdString(decoded.text));
    encoding_ = decoded.encoding;
    // An empty file, or one whose only line has no break, keeps the CR LF set above.
    if (!lines_.empty() && !lines_.front().ending.isEmpty()) newLineEnding_ = lines_.front().ending;
}

std::optional<QString> IniFile::Find(const QString& section, const QString& key) const {
    const auto range = FindSection(lines_, section);
    if (!range) return std::nullopt;
    const auto index = FindKey(lines_, *range, key);
    if (!index) return std::nullopt;
    // FindKey returns only lines that split, so the result can be used unchecked here. A longer
    // value is cut, not refused.
    return SplitKeyLine(lines_[*index].text)->value.left(kMaxIniValueLength);
}

// A key with nothing after its "=" gives an empty string; the fallback stands in only for a
// missing section or key.
QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const {
    return Find(section, key).value_or(fallback);
}

std::int32_t IniFile::ReadInteger(const QString& section, const QString& key, std::int32_t fallback) const {
    const auto text = Find(section, key);
    if (!text) return fallback;
    return ParseProfileInteger(*text).value_or(fallback);
}

// Any number but 0 is true, so "2" and "-1" are too. Words such as "true" are no integers and give
// the fallback.
bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double fallback) const {
    const auto text = Find(section, key);
    if (!text) return fallback;
    return ParseWrittenNumber(*text).value_or(fallback);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString line = key + QLatin1Char('=') + OnOneLine(value);
    const auto range = FindSection(lines_, section);
    if (!range) {
        // The size is asked for anew in the second call, so the key line lands after the header
        // just added.
        InsertLine(lines_.size(), QLatin1Char('[') + section + QLatin1Char(']'));
        InsertLine(lines_.size(), line);
    } else if (const auto index = FindKey(lines_, *range, key)) {
        // Only the text is replaced: the line keeps its place and its break, but the key takes the
        // caller's spelling and the blanks around "=" go.
        lines_[*index].text = line;
    } else {
        // After the section's last key, so that blank lines before the next section stay there.
        std::size_t at = range->header + 1;
        // With the header at 4, keys at 5 and 6, a blank line at 7 and the next header at 8, at
        // ends as 7 and the new line goes before the blank one. Without any key it stays right
        // below the header.
        for (std::size_t i = range->header + 1; i < range->end; ++i)
            if (SplitKeyLine(lines_[i].text)) at = i + 1;
        InsertLine(at, line);
    }
}

void IniFile::InsertLine(std::size_t at, const QString& text) {
    // Only the last line can lack a break, and a line after it needs one.
    if (at == lines_.size() && at > 0 && lines_.back().ending.isEmpty()) lines_.back().ending = newLineEnding_;
    // Every later line moves up by one, so a SectionRange or key index found before this call may
    // no longer fit.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{text, newLineEnding_});
}

void IniFile::WriteInteger(const QString& section, const QString& key, std::int32_t value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteInteger(section, key, value ? 1 : 0);
}

void IniFile::WriteFloat(const QString& section, const QString& key, double value) {
    WriteString(section, key, FormatUserGeneral(value));
}

void IniFile::Save() const {
    QString text;
    for (const Line& line : lines_) text += line.text + line.ending;
    const std::string bytes = EncodeTextFile(text.toStdString(), encoding_);
    // The flag is tested first, so an unreadable file is never handed to ReplaceWholeFile. The
    // lines stay in memory after a failure, and Save can be called again.
    if (unreadable_ || platform::ReplaceWholeFile(path_.toStdString(), bytes) != platform::ReplaceResult::Replaced)
        throw IniFileError(QStringLiteral("%1 に書き込めません").arg(path_).toStdString());
}
