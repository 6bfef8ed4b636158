#include "TargetCadList.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// ---- lines ---------------------------------------------------------------------------------

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinWithCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// ---- files ---------------------------------------------------------------------------------

std::filesystem::path PathFromUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

TargetCadListError CannotCreate(const std::string& path) {
    return TargetCadListError("ファイル " + path + " を作成できません。");
}

#ifdef _WIN32
void ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::wstring target = PathFromUtf8(path).wstring();
    const std::wstring temporary = target + L".~" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw CannotCreate(path);
    DWORD written = 0;
    const bool ok = (bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                                 &written, nullptr) &&
                                       written == bytes.size())) &&
                    FlushFileBuffers(file);
    CloseHandle(file);
    if (!ok || !MoveFileExW(temporary.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        throw CannotCreate(path);
    }
}
#else
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".~" + std::to_string(::getpid()) + ".tmp";
    ::unlink(temporary.c_str());  // left over from a run that died with the same id
    // O_EXCL: never write through a link someone planted under the temporary name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throw CannotCreate(path);
    const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw CannotCreate(path);
    }
}
#endif

}  // namespace

TargetCadListFile DecodeTargetCadList(std::string_view bytes) {
    DecodedTextFile decoded = DecodeTextFile(bytes);
    return {SplitLines(decoded.text), decoded.encoding};
}

std::string EncodeTargetCadList(const std::vector<std::string>& lines, TextFileEncoding encoding) {
    return EncodeTextFile(JoinWithCrLf(lines), encoding);
}

std::optional<TargetCadListFile> ReadTargetCadList(const std::string& path) {
    const std::filesystem::path file = PathFromUtf8(path);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    std::ifstream in;
    if (!std::filesystem::is_directory(file, error)) in.open(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) throw TargetCadListError("ファイル " + path + " を開けません。");
    return DecodeTargetCadList(bytes);
}

void WriteTargetCadList(const std::string& path, const std::vector<std::string>& lines,
                        TextFileEncoding encoding) {
    ReplaceFile(path, EncodeTargetCadList(lines, encoding));
}

std::vector<std::string> ReadTargetCadListLines(const std::string& path) {
    std::optional<TargetCadListFile> file = ReadTargetCadList(path);
    return file ? file->lines : std::vector<std::string>{};
}

std::optional<std::size_t> FirstLineNaming(const std::vector<std::string>& lines, const std::string& progId) {
    if (progId.empty()) return std::nullopt;
    const std::string needle = "\t" + progId;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(needle) != std::string::npos) return i;
    }
    return std::nullopt;
}

std::optional<std::string> TargetCadNameFor(const std::vector<std::string>& lines,
                                             const std::string& progId) {
    const std::optional<std::size_t> line = FirstLineNaming(lines, progId);
    if (!line) return std::nullopt;
    const std::string& text = lines[*line];
    return text.substr(0, text.find("\t" + progId));
}

TargetCadEntry SplitTargetCadLine(const std::string& line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return {"", line};
    return {line.substr(0, tab), line.substr(tab + 1)};
}
