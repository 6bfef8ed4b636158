#pragma once
// The exit codes of zepra-cad; its usage text and the README list them.

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // status, send, getpoint: not idle, not sent, cancelled
inline constexpr int kExitUsage = 2;
inline constexpr int kExitCadNotActive = 3;  // the CAD does not run, or its ProgID is unknown
inline constexpr int kExitNothing = 4;       // capture: no line read; insert: no line to insert
inline constexpr int kExitAbandoned = 5;     // a cancelled pick, an error while talking to the CAD
inline constexpr int kExitFileError = 6;     // scene or insert file: damaged, missing, unwritable;
                                             // or a picture that cannot be computed
inline constexpr int kExitTimedOut = 7;      // the CAD did not answer a call within --timeout
