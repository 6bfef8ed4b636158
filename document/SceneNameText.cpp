/*
 * Turns a name into the quoted form that stands on a scene file's line, and back. WrittenName
 * walks the code points and escapes quotes, backslashes and control characters; ReadWrittenName
 * walks the line and hands each backslash to Unescaped, which takes just the escapes the writer
 * makes. Both directions ask IsControlCharacter, so what one escapes the other refuses to see raw.
 * Positions are byte offsets, not character counts.
 */
#include "SceneNameText.h"

#include <algorithm>

#include "text/ShownText.h"
#include "text/Utf8.h"

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::size_t kEscapeLength = 6;  // \uXXXX

// Control characters end at 0x9F, so four digits hold them: 0x85 gives 0, 0, 8, 5 at shifts 12, 8,
// 4, 0.
std::string ControlEscape(char32_t c) {
    std::string escape = "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) escape += kHexDigits[(c >> shift) & 0xF];
    return escape;
}

// The four hex digits at the start of digits as a code point; nullopt for anything else
// (lower case too: one written form).
std::optional<char32_t> HexCodePoint(std::string_view digits) {
    if (digits.size() < 4) return std::nullopt;
    char32_t c = 0;
    for (const char digit : digits.substr(0, 4)) {
        const std::size_t value = kHexDigits.find(digit);
        if (value == std::string_view::npos) return std::nullopt;
        c = c * 16 + static_cast<char32_t>(value);
    }
    return c;
}

// The escape at line[position] (a backslash), moving position past it.
std::string Unescaped(std::string_view line, std::size_t& position) {
    // The backslash is inside the line, so position + 1 is at most its size and substr cannot
    // throw; rest is empty when the line ends there.
    const std::string_view rest = line.substr(position + 1);
    if (rest.starts_with('"') || rest.starts_with('\\')) {
        position += 2;
        return std::string(1, rest[0]);
    }
    if (rest.starts_with('u')) {
        const std::optional<char32_t> c = HexCodePoint(rest.substr(1));
        if (c && IsControlCharacter(*c)) {
            position += kEscapeLength;
            std::string character;
            text::AppendUtf8(character, *c);
            return character;
        }
    }
    // How much to quote in the message: the backslash with one whole character, so that no UTF-8
    // sequence is cut. The minimum of 1 covers a length of 0.
    const std::size_t shown = rest.starts_with('u') ? kEscapeLength : 1 + std::max<std::size_t>(text::Utf8SequenceLength(rest), 1);
    throw NameTextError("名前の中の " + text::QuotedText(line.substr(position, shown)) +
                        " は読めません（書けるのは \\\" と \\\\ と、制御文字の \\u と 16 進 4 桁の大文字）");
}

}  // namespace

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::optional<std::string> WrittenName(std::string_view name) {
    // Checked before the walk, which decodes without looking for errors.
    if (!text::IsValidUtf8(name)) return std::nullopt;
    std::string written = "\"";
    for (std::size_t position = 0; position < name.size();) {
        const std::size_t start = position;
        const char32_t c = text::NextCodePoint(name, position);
        if (c == '"' || c == '\\')
            written += {'\\', static_cast<char>(c)};
        else if (IsControlCharacter(c))
            written += ControlEscape(c);
        else
            written += name.substr(start, position - start);
    }
    return written + '"';
}

std::string ReadWrittenName(std::string_view line, std::size_t& position) {
    if (position >= line.size() || line[position] != '"') throw NameTextError("名前は \" で始まるはずです");
    ++position;
    std::string name;
    while (true) {
        if (position >= line.size()) throw NameTextError("名前を閉じる \" がありません");
        if (line[position] == '"') {
            ++position;
            return name;
        }
        if (line[position] == '\\') {
            name += Unescaped(line, position);
            continue;
        }
        // The length is tested before decoding, so NextCodePoint gets a sound sequence.
        const std::size_t length = text::Utf8SequenceLength(line.substr(position));
        if (length == 0) throw NameTextError("名前が UTF-8 ではありません");
        std::size_t next = position;
        const char32_t c = text::NextCodePoint(line, next);
        if (IsControlCharacter(c))
            throw NameTextError("名前に制御文字 " + ControlEscape(c) + " がそのまま書かれています（\\u で書きます）");
        name += line.substr(position, length);
        position += length;
    }
}

std::size_t NameLength(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t position = 0; position < utf8.size(); ++count) text::NextCodePoint(utf8, position);
    return count;
}
