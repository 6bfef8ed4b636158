// What zepra-cad and the workflows' outcomes tell the user about a failed call to the CAD: in
// Japanese, each clause once, with the system's or the CAD's own words kept as the detail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cadlink/Automation.h"
#include "usertexts/UserTexts.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The clauses of a text: the pieces between its punctuation, trimmed, that hold Japanese.
std::vector<std::string> JapaneseClauses(const std::string& text) {
    static const std::vector<std::string> kStops = {"（", "）", "：", "．", "。", "、", "(", ")", ":", "\"", "\n"};
    std::vector<std::string> clauses;
    std::string clause;
    const auto close = [&] {
        const std::size_t first = clause.find_first_not_of(' ');
        const std::size_t last = clause.find_last_not_of(' ');
        const std::string trimmed = first == std::string::npos ? "" : clause.substr(first, last - first + 1);
        const bool japanese = std::any_of(trimmed.begin(), trimmed.end(), [](char c) { return (c & 0x80) != 0; });
        if (japanese) clauses.push_back(trimmed);
        clause.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t stop = 0;
        for (const std::string& s : kStops)
            if (text.compare(i, s.size(), s) == 0) stop = s.size();
        if (stop > 0) {
            close();
            i += stop;
        } else {
            clause += text[i++];
        }
    }
    close();
    return clauses;
}

// The first clause that equals or lies inside another one, empty when none does.
std::string RepeatedClause(const std::string& text) {
    const std::vector<std::string> clauses = JapaneseClauses(text);
    for (std::size_t i = 0; i < clauses.size(); ++i)
        for (std::size_t j = 0; j < clauses.size(); ++j)
            if (i != j && clauses[j].find(clauses[i]) != std::string::npos) return clauses[i];
    return {};
}

// An English word left once the words that may stay are taken out: the system's or the CAD's own
// reason, member names, codes, and the names CAD and ProgID.
std::string EnglishWordOutside(std::string text, const std::vector<std::string>& mayStay) {
    for (const std::string& kept : mayStay)
        for (std::size_t at; !kept.empty() && (at = text.find(kept)) != std::string::npos;) text.erase(at, kept.size());
    for (const char* name : {"ProgID", "CAD"})
        for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.erase(at, std::string(name).size());
    std::string word;
    for (const char c : text + " ") {
        if (IsAsciiLetter(c)) {
            word += c;
        } else if (word.size() >= 2) {
            return word;
        } else {
            word.clear();
        }
    }
    return {};
}

TEST(CadErrorText, JapaneseAndEachClauseOnce) {
    using namespace automation_code;
    const struct {
        std::int32_t code;
        const char* linkSays;              // the error's text as the link hands it over
        std::vector<std::string> mayStay;  // the system's or the CAD's words, names, codes
        const char* shows;                 // a part of what the user reads
    } cases[] = {
        // The stand-in link names the lost connection itself.
        {kDisconnected,
         "CAD との接続が切れました: 受信できません: Connection reset by peer",
         {"Connection reset by peer"},
         "CAD との接続が切れました"},
        // COM: the member, the code and the system's words.
        {kDisconnected,
         "ActiveDocument: 0x80010108 The object invoked has disconnected from its clients.",
         {"ActiveDocument", "0x80010108", "The object invoked has disconnected from its clients"},
         "CAD との接続が切れました（ActiveDocument"},
        {kCallRejected, "CAD が呼び出しを拒否しました．", {}, "CAD がビジーです"},
        {kCallRejected,
         "SendCommand: 0x80010001 呼び出し先が呼び出しを拒否しました。",
         {"SendCommand", "0x80010001"},
         "CAD がビジーです（SendCommand"},
        {kException, "ユーザー入力はキャンセルされました", {}, "CAD がエラーを返しました（ユーザー入力"},
        {kException,
         "GetPoint: 0x80020009 Cadsim.Application: User input is a keyword",
         {"GetPoint", "0x80020009", "Cadsim.Application", "User input is a keyword"},
         "CAD がエラーを返しました"},
        {kUnknownName,
         "unknown member GetZcadState of the application",
         {"unknown member GetZcadState of the application"},
         "CAD の呼び出しに失敗しました"},
        {kTypeMismatch, "メンバー \"HWND\" の結果が整数ではありません．", {"HWND"}, "CAD の呼び出しに失敗しました"},
        {kFail, "不正な要求です: 要求ではありません．", {}, "CAD の呼び出しに失敗しました"},
        {kClassString,
         "ProgID \"Cadsim.Application\" は登録されていません．",
         {"Cadsim.Application"},
         "は登録されていません"},
        {kUnavailable,
         "\"Cadsim.Application\" の CAD は起動していません．",
         {"Cadsim.Application"},
         "は起動していません"},
        {static_cast<std::int32_t>(0x8007000E), "", {}, "CAD の呼び出しに失敗しました"},
    };
    for (const auto& c : cases) {
        const std::string text = CadErrorText(AutomationError(c.code, c.linkSays));
        EXPECT_NE(text.find(c.shows), std::string::npos) << text;
        EXPECT_EQ(RepeatedClause(text), "") << text;
        EXPECT_EQ(EnglishWordOutside(text, c.mayStay), "") << text;
    }
}

TEST(CadErrorText, TheCheckSeesTheDoubledClauseAndTheStrayEnglish) {
    EXPECT_EQ(RepeatedClause("CAD との接続が切れました（CAD との接続が切れました: recv: x）"),
              "CAD との接続が切れました");
    EXPECT_EQ(
        EnglishWordOutside("CAD との接続が切れました: recv: Connection reset by peer", {"Connection reset by peer"}),
        "recv");
}

}  // namespace
