#pragma once
// A Windows-style profile (INI) file: section and key names compared without regard to case,
// new sections appended in the order written. Writes change the text in memory; Save replaces
// the file with it in one step, so that a program killed while it saves, or a full disk,
// leaves the old file or the new one, never a part. The file is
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
// A larger file is not read (a settings file holds a few lines; this leaves room for a user's
// own sections and comments).
inline constexpr std::uintmax_t kMaxIniFileBytes = std::uintmax_t{16} << 20;

class IniFile {
public:
    // Reads the file when it exists. A missing file reads as empty; so does one that cannot be
    // read (a folder, a pipe, a device, a file beyond kMaxIniFileBytes), which Save then keeps.
    explicit IniFile(QString path);

    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
    // Decimal, or hexadecimal after "0x"; anything else gives the fallback.
    std::int32_t ReadInteger(const QString& section, const QString& key, std::int32_t fallback) const;
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    // In the user's number format.
    double ReadFloat(const QString& section, const QString& key, double fallback) const;

    // A value is one line of the file: each line break in it is written as a blank.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, std::int32_t value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteFloat(const QString& section, const QString& key, double value);

    // Replaces the file with the text as written; throws IniFileError "<path> に書き込めません"
    // when it cannot, and the file stays as it was. A file that could not be read is not
    // replaced: its content would be lost.
    void Save() const;

    // A line of the file as read: its text and the break that ended it ("" for a last line
    // without one).
    struct Line {
        QString text;
        QString ending;
    };

private:
    std::optional<QString> Find(const QString& section, const QString& key) const;
    void InsertLine(std::size_t at, const QString& text);

    QString path_;
    std::vector<Line> lines_;
    TextFileEncoding encoding_ = TextFileEncoding::Ansi;
    QString newLineEnding_;
    bool unreadable_ = false;
};

// The integer forms a profile value may take: decimal with an optional sign, or "0x" and
// at most eight hexadecimal digits (taken as the 32 bits of the number).
std::optional<std::int32_t> ParseProfileInteger(const QString& text);
