#include "UserFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "Automation.h"

namespace standin {
namespace {

std::filesystem::path ChosenFolder() {
    if (const char* explicitFolder = std::getenv("ZEPRA_CADLINK_DIR"); explicitFolder && *explicitFolder) {
        return explicitFolder;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        return std::filesystem::path(runtime) / "zepra-cadlink";
    }
    return "/tmp/zepra-" + std::to_string(geteuid());
}

[[noreturn]] void Refuse(const std::filesystem::path& path, const std::string& reason) {
    throw AutomationError(automation_code::kFail, "フォルダー \"" + path.string() + "\" は使えません: " + reason);
}

void MakeFolder(const std::filesystem::path& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) Refuse(path, "作成できません．");
}

}  // namespace

void CheckPrivateFolder(const std::filesystem::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) Refuse(path, "見つかりません．");
    if (!S_ISDIR(info.st_mode)) Refuse(path, "フォルダーではありません．");
    if (info.st_uid != geteuid()) Refuse(path, "ほかのユーザーのものです．");
    if ((info.st_mode & 077) != 0) Refuse(path, "ほかのユーザーにも開かれています（0700 にしてください）．");
}

std::filesystem::path UserFolder() {
    const std::filesystem::path folder = ChosenFolder();
    MakeFolder(folder);
    CheckPrivateFolder(folder);
    for (const char* sub : {"classes", "running", "windows"}) MakeFolder(folder / sub);
    return folder;
}

}  // namespace standin
