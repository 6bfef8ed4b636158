/*
 * Converts UTF-8 text into the code page that a drawing names: on Windows the system's ANSI code
 * page, elsewhere CP932 by a single iconv call.
 */
#include "platform/DrawingCodePage.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/AnsiCodePage.h"
#else
#include <iconv.h>
#endif

namespace platform {

#ifdef _WIN32

std::string DrawingCodePageName() { return "ANSI_" + std::to_string(GetACP()); }

std::optional<std::string> DrawingCodePageFromUtf8(std::string_view utf8) { return AnsiCodePageFromUtf8(utf8); }

#else

std::string DrawingCodePageName() { return "ANSI_932"; }

std::optional<std::string> DrawingCodePageFromUtf8(std::string_view utf8) {
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Two bytes at most for each character of three or four UTF-8 bytes, one for one of one.
    std::string out(utf8.size() + 1, '\0');
    // iconv asks for a char** but only reads the input.
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* dest = out.data();
    std::size_t destLeft = out.size();
    const bool whole = iconv(cd, &in, &inLeft, &dest, &destLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    if (!whole) return std::nullopt;
    // destLeft is the unused room: one character of three UTF-8 bytes that becomes two leaves 4 -
    // 2 = 2, so out shrinks to 2.
    out.resize(out.size() - destLeft);
    return out;
}

#endif

}  // namespace platform
