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
    NotReplaced,          // the file is untouched: it is no regular file, or the rename failed
};

// Writes bytes into a temporary file of this write's own beside the file (made anew, so that a
// link planted under its name is never written through), flushes it to the disk and renames it
// over the file. Writers of one file at the same time each get their own temporary. A path that
// is a symbolic link is followed: its target is replaced, beside the target, and the link
// stays. A file that exists keeps its permissions. The temporary does not outlive a failure.
ReplaceResult ReplaceWholeFile(const std::string& utf8Path, std::string_view bytes);

}  // namespace platform
