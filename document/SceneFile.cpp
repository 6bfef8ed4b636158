/*
 * Connects the scene format to the disk: reading loads a whole file and hands its text to
 * ParseSceneText, writing builds the whole text with SceneFileText before the file is touched. A
 * file that cannot be read or replaced gives a SceneFileError whose message names the path.
 */
#include "document/SceneFile.h"

#include <filesystem>
#include <system_error>

#include "SceneFileText.h"
#include "platform/AtomicReplace.h"
#include "platform/NativePath.h"
#include "platform/WholeFile.h"
#include "text/ShownText.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(std::string_view text) { return text::QuotedText(text); }

}  // namespace

std::optional<SceneFileContent> ReadSceneFile(const std::string& path) {
    std::error_code error;
    // Only a file that is certainly absent gives nullopt; if the check itself fails, the read
    // below decides and reports.
    if (!fs::exists(platform::NativePath(path), error) && !error) return std::nullopt;
    const std::optional<std::string> text = platform::ReadWholeFile(path, error);
    if (!text) throw SceneFileError("シーンファイルを読めません: " + Quoted(path));
    return ParseSceneText(path, *text);
}

void WriteSceneFile(const std::string& path, const SceneFileContent& content) {
    // Written beside the old file and renamed over it, so that the old file stays whole
    // until the new one is complete.
    switch (platform::ReplaceWholeFile(path, SceneFileText(path, content))) {
    case platform::ReplaceResult::Replaced: return;
    case platform::ReplaceResult::TemporaryNotWritten:
        throw SceneFileError("シーンファイルを書けません: " + Quoted(path) + " の横に一時ファイルを書き込めません");
    case platform::ReplaceResult::NotReplaced:
        throw SceneFileError("シーンファイルを書けません: " + Quoted(path) + " を置き換えられません");
    }
}

std::string ProgramPathBesideScene(const std::string& scenePath) {
    // Made absolute first, because a bare file name such as plan.txt has an empty parent path.
    return platform::Utf8FromPath(fs::absolute(platform::NativePath(scenePath)).parent_path() / "zepra");
}
