/*
 * Turns typed escapes into the characters they stand for, in one pass from left to right.
 */
#include "CommandText.h"

std::string UnescapeCommandText(const std::string& typed) {
    std::string text;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char next = i + 1 < typed.size() ? typed[i + 1] : '\0';
        if (typed[i] == '\\' && (next == 'r' || next == 'n' || next == '\\')) {
            text += next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
            // Skips the second character of the pair, so backslash, backslash, r gives a backslash
            // and the letter r, not a carriage return.
            ++i;
        } else {
            text += typed[i];
        }
    }
    return text;
}
