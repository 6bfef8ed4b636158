#pragma once
// A Windows-style profile (INI) file: section and key names compared without regard to case,
// new sections appended in the order written, every write goes to disk at once. The file is
// read and written back in the form it was found in (the ANSI code page, Windows-1252, a
// byte-order mark; see TextFileEncoding.h), and every line that no write touched keeps its
// bytes, its line break included; new lines end as the file's first line does (CR LF in a new
// file). QSettings cannot do this: it sorts
// sections, compares keys by case and rewrites backslashes.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QString>

#include "cadlink/TextFileEncoding.h"

class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value is read up to this many characters.
inline constexpr int kMaxIniValueLength = 2047;

class IniFile {
public:
    // Reads the file when it exists; a missing or unreadable file reads as empty.
    explicit IniFile(QString path);

    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    // Decimal, or hexadecimal after "0x"; anything else gives the fallback.
    std::int32_t ReadInteger(const QString& section, const QString& key, std::int32_t fallback) const;
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    // In the user's number format.
    double ReadFloat(const QString& section, const QString& key, double fallback) const;

    // Each write rewrites the file; throws IniFileError "<path> に書き込めません" when it cannot.
    // A value is one line of the file: each line break in it is written as a blank.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, std::int32_t value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteFloat(const QString& section, const QString& key, double value);

    // A line of the file as read: its text and the break that ended it ("" for a last line
    // without one).
    struct Line {
        QString text;
        QString ending;
    };

private:
    std::optional<QString> Find(const QString& section, const QString& key) const;
    void InsertLine(std::size_t at, const QString& text);
    void Save() const;

    QString path_;
    std::vector<Line> lines_;
    TextFileEncoding encoding_ = TextFileEncoding::Ansi;
    QString newLineEnding_;
};

// The integer forms a profile value may take: decimal with an optional sign, or "0x" and
// at most eight hexadecimal digits (taken as the 32 bits of the number).
std::optional<std::int32_t> ParseProfileInteger(const QString& text);
