#pragma once
// A file replaced as a whole: the new content is written beside it and renamed over it, so
// that the file holds either its old or its new content, never a part, even when the program
// or the machine stops in between.
#include <string>
#include <string_view>

namespace platform {

enum class ReplaceResult {
    Replaced,
    TemporaryNotWritten,  // the file is untouched
    NotReplaced,          // the new content was written, but could not take the file's place
};

// Writes bytes into temporaryPath (made anew; a file left there before goes, and a link
// planted there is never written through), flushes it to the disk and renames it over path.
// The temporary file does not outlive a failure, unless it was never ours (a folder there).
ReplaceResult ReplaceWholeFile(const std::string& utf8Path, const std::string& temporaryUtf8Path,
                               std::string_view bytes);

// A temporary name beside utf8Path that no other running process of this program picks.
std::string TemporaryPathOfProcess(const std::string& utf8Path);

}  // namespace platform
