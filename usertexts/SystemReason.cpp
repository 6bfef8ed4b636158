/*
 * Puts a system error code into Japanese words, trying the program's own not-a-regular-file error
 * first, then a table of portable conditions, then the raw number and message.
 */
#include "usertexts/SystemReason.h"

#include "platform/RegularFile.h"

namespace {

struct KnownReason {
    std::errc code;
    const char* text;
};

constexpr KnownReason kKnownReasons[] = {
    {std::errc::no_such_file_or_directory, "ファイルまたはフォルダがありません"},
    {std::errc::permission_denied, "アクセスが拒否されました"},
    {std::errc::operation_not_permitted, "この操作は許可されていません"},
    {std::errc::is_a_directory, "フォルダです"},
    {std::errc::not_a_directory, "パスの途中にフォルダでないものがあります"},
    {std::errc::no_space_on_device, "ディスクに空きがありません"},
    {std::errc::read_only_file_system, "読み取り専用のファイルシステムです"},
    {std::errc::filename_too_long, "ファイル名が長すぎます"},
    {std::errc::file_too_large, "ファイルが大きすぎます"},
    {std::errc::io_error, "入出力エラーです"},
    {std::errc::too_many_files_open, "開いているファイルが多すぎます"},
    {std::errc::device_or_resource_busy, "ほかのプログラムが使用中です"},
};

}  // namespace

std::string SystemReasonText(const std::error_code& error) {
    // Compared ahead of the table, so this error keeps its own wording whatever conditions it
    // might also match.
    if (error == platform::NotARegularFileError()) return "通常のファイルではありません（パイプや装置など）";
    for (const KnownReason& known : kKnownReasons) {
        // Comparing with std::errc goes through the code's category, so a platform's own number
        // matches once it maps to that condition.
        if (error == known.code) return known.text;
    }
    return "システムエラー " + std::to_string(error.value()) + ": " + error.message();
}
