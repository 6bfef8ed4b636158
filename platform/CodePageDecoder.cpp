/*
 * Decodes code page bytes to UTF-8 through a Converter chosen at compile time. On Windows it
 * forwards to Utf8FromAnsiCodePage and the name given is ignored. Elsewhere it holds one iconv
 * descriptor for its whole life and reuses it for each Decode call, or falls back to the
 * Windows-1252 table when there is no descriptor. Because a call changes the descriptor's state,
 * one decoder must not be used by two threads at once.
 */
#include "platform/CodePageDecoder.h"

#ifdef _WIN32
#include "platform/AnsiCodePage.h"
#else
#include <cerrno>
#include <iconv.h>

#include "text/Utf8.h"
#include "text/Windows1252.h"
#endif

namespace platform {

#ifdef _WIN32

struct CodePageDecoder::Converter {
    // The Windows form of Utf8FromAnsiCodePage returns a value on every path, so the optional is
    // read without a check.
    void Decode(std::string_view raw, std::string& out) { out = *Utf8FromAnsiCodePage(raw); }
};

CodePageDecoder::CodePageDecoder(const std::string&) : converter_(std::make_unique<Converter>()) {}

#else

// One iconv conversion to UTF-8, or none for Windows-1252.
struct CodePageDecoder::Converter {
    // The value -1 is also what iconv_open returns on failure, so an empty name and an unknown one
    // both lead to the fallback.
    iconv_t cd = reinterpret_cast<iconv_t>(-1);

    explicit Converter(const std::string& iconvName) {
        if (!iconvName.empty()) {
            cd = iconv_open("UTF-8", iconvName.c_str());
        }
    }
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    void Decode(std::string_view raw, std::string& out) {
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            text::Utf8FromWindows1252(raw, out);
            return;
        }
        constexpr std::string_view kReplacement = text::kUtf8Replacement;
        // Puts the descriptor back into its initial state, so that nothing from an earlier call
        // affects this text.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // A first guess that usually avoids growing: 10 input bytes get 46 bytes of room. The
        // final resize cuts off what was not used.
        out.assign(raw.size() * 3 + 16, '\0');
        char* in = const_cast<char*>(raw.data());
        std::size_t inLeft = raw.size();
        std::size_t done = 0;
        while (inLeft > 0) {
            // Recomputed in each round, because a resize may have moved the buffer.
            char* dest = out.data() + done;
            std::size_t destLeft = out.size() - done;
            const std::size_t result = iconv(cd, &in, &inLeft, &dest, &destLeft);
            done = out.size() - destLeft;
            if (result != static_cast<std::size_t>(-1)) {
                break;
            }
            // iconv has already advanced the input past what it converted, so after growing the
            // loop resumes where it stopped.
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // A byte that the code page does not map, or a character cut off at the end.
            if (out.size() - done < kReplacement.size()) {
                out.resize(out.size() * 2);
            }
            out.replace(done, kReplacement.size(), kReplacement);
            done += kReplacement.size();
            // Skips just one byte, so decoding tries again at the very next one. It also
            // guarantees progress: a lone lead byte at the end becomes one replacement and leaves
            // inLeft at 0.
            ++in;
            --inLeft;
        }
        out.resize(done);
    }
};

CodePageDecoder::CodePageDecoder(const std::string& iconvName) : converter_(std::make_unique<Converter>(iconvName)) {}

#endif

CodePageDecoder::~CodePageDecoder() = default;

void CodePageDecoder::Decode(std::string_view raw, std::string& out) { converter_->Decode(raw, out); }

}  // namespace platform
