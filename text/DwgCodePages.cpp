/*
 * Turns a drawing's code page name into iconv's through two tables tried in turn: families made of
 * a prefix and a number, then names that must match whole. Letter case is ignored in both.
 */
#include "text/DwgCodePages.h"

#include <algorithm>

namespace text {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // Folds ASCII letters only, so the result does not depend on the locale.
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(a) == lower(b);
           });
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string IconvNameOfDwgCodePage(std::string_view dwgCodePage) {
    struct Prefix {
        std::string_view dwg;
        std::string_view iconv;
    };
    static constexpr Prefix kNumbered[] = {{"ansi_", "CP"}, {"dos", "CP"}, {"iso8859-", "ISO-8859-"}};
    for (const auto& prefix : kNumbered) {
        // The min keeps substr from throwing when the name is shorter than the prefix; number is
        // then empty and AllDigits refuses it.
        const std::string_view number = dwgCodePage.substr(std::min(prefix.dwg.size(), dwgCodePage.size()));
        if (StartsWithNoCase(dwgCodePage, prefix.dwg) && AllDigits(number)) {
            return std::string(prefix.iconv) + std::string(number);
        }
    }
    static constexpr Prefix kNamed[] = {
        {"big5", "BIG5"}, {"gb2312", "GB2312"}, {"ksc5601", "CP949"}, {"johab", "JOHAB"}, {"mac-roman", "MACINTOSH"}};
    for (const auto& named : kNamed) {
        // Equal sizes turn the prefix test into a whole-name test, so "big5x" is not taken for
        // "big5".
        if (dwgCodePage.size() == named.dwg.size() && StartsWithNoCase(dwgCodePage, named.dwg)) {
            return std::string(named.iconv);
        }
    }
    return {};
}

}  // namespace text
