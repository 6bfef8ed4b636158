#pragma once
// The exit codes of zepra-render; its usage text and the README list them.

inline constexpr int kRenderDone = 0;
inline constexpr int kRenderFailed = 2;          // bad arguments, a file that cannot be read or
                                                 // written, a picture that cannot be computed
inline constexpr int kRenderMalformedInput = 3;  // a view file with a malformed pair (as zepra-dxf)
