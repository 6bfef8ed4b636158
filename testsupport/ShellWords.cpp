/*
 * Splits a command line in one pass, with double quotes as the only special character besides the
 * space.
 */
#include "testsupport/ProgramRun.h"

std::vector<std::string> ShellWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, started = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word even when nothing stands between the quotes, so "" gives an empty word.
            started = true;
        } else if (c == ' ' && !quoted) {
            if (started) words.push_back(word);
            word.clear();
            started = false;
        } else {
            word += c;
            started = true;
        }
    }
    if (started) words.push_back(word);
    return words;
}
