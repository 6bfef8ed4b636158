#include "platform/Console.h"

#include <algorithm>
#include <iostream>
#include <streambuf>

#include "text/Utf16.h"
#include "text/Utf8.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace platform {

std::size_t WholeCharactersLength(std::string_view utf8) {
    // Only the last three bytes can belong to a cut sequence: find the byte that leads them.
    const std::size_t first = utf8.size() > 3 ? utf8.size() - 3 : 0;
    for (std::size_t end = utf8.size(); end > first; --end) {
        const auto byte = static_cast<unsigned char>(utf8[end - 1]);
        if (byte >= 0x80 && byte <= 0xBF) continue;
        // A lead whose character has not all its bytes yet waits; anything else goes out now.
        return text::Utf8LeadLength(byte) > utf8.size() - (end - 1) ? end - 1 : utf8.size();
    }
    return utf8.size();
}

#ifdef _WIN32

namespace {

class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            pending_.push_back(traits_type::to_char_type(c));
            WriteWhole();
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        pending_.append(bytes, static_cast<std::size_t>(count));
        WriteWhole();
        return count;
    }

public:
    // What is left when the stream ends: a character that never got all its bytes.
    void WriteRest() { Write(pending_.size()); }

private:
    void WriteWhole() { Write(WholeCharactersLength(pending_)); }

    void Write(std::size_t length) {
        const std::u16string units = text::Utf16FromUtf8(std::string_view(pending_).substr(0, length));
        pending_.erase(0, length);
        const auto* wide = reinterpret_cast<const wchar_t*>(units.data());
        for (std::size_t done = 0; done < units.size();) {
            DWORD written = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(units.size() - done, 8192));
            if (!WriteConsoleW(console_, wide + done, chunk, &written, nullptr) || written == 0) return;
            done += written;
        }
    }

    HANDLE console_;
    std::string pending_;
};

// One standard stream, routed to its console while the object lives.
class ConsoleStream {
public:
    ConsoleStream(std::ostream& stream, DWORD handleId) : stream_(stream) {
        const HANDLE handle = GetStdHandle(handleId);
        DWORD mode = 0;
        // Only a console has a console mode; files and pipes keep their bytes.
        if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return;
        stream_.flush();
        buffer_ = std::make_unique<ConsoleBuffer>(handle);
        previous_ = stream_.rdbuf(buffer_.get());
    }
    ~ConsoleStream() {
        if (!buffer_) return;
        stream_.flush();
        buffer_->WriteRest();
        stream_.rdbuf(previous_);
    }
    ConsoleStream(const ConsoleStream&) = delete;
    ConsoleStream& operator=(const ConsoleStream&) = delete;

private:
    std::ostream& stream_;
    std::unique_ptr<ConsoleBuffer> buffer_;
    std::streambuf* previous_ = nullptr;
};

}  // namespace

struct Utf8Console::Streams {
    ConsoleStream out{std::cout, STD_OUTPUT_HANDLE};
    ConsoleStream err{std::cerr, STD_ERROR_HANDLE};
};

std::vector<std::string> Utf8Arguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) {
        const std::wstring_view argument(wide[i]);
        arguments.push_back(text::Utf8FromUtf16(std::u16string(argument.begin(), argument.end())));
    }
    LocalFree(wide);
    return arguments;
}

#else

struct Utf8Console::Streams {};

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

#endif

Utf8Console::Utf8Console() : streams_(std::make_unique<Streams>()) {}

Utf8Console::~Utf8Console() = default;

}  // namespace platform
