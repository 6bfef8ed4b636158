#!/usr/bin/env bash
# Runs a Windows program under wine in the given prefix, headless:
#   wine-run.sh PREFIX [PROGRAM ARGS...]
# Creates the prefix on first use; with no program it only does that.
set -euo pipefail
prefix=$1
shift

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64

ensure_prefix() {
  mkdir -p "$prefix"
  exec 9>"$prefix.lock"
  flock 9
  if [[ ! -f "$prefix/.zepra-ready" ]]; then
    "$wine" wineboot --init >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
    # Windows without a display: the null graphics driver.
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
    touch "$prefix/.zepra-ready"
  fi
  flock -u 9
  exec 9>&-
}

ensure_prefix
[[ $# -eq 0 ]] && exit 0

# Wine's helper processes (the desktop, services) outlive the program and would keep our
# caller's pipes open; so the program writes to files, shown once it has ended. The C runtime
# writes CR LF, which Linux readers (test listings) do not expect.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# Under a loaded machine wine now and then fails to start a program at all: a failure with
# not one byte of output. Only that is tried again; a program that ran and failed has failed.
for attempt in 1 2 3; do
  status=0
  "$wine" "$@" >"$out" 2>"$err" </dev/null || status=$?
  [[ $status -eq 0 || -s "$out" || -s "$err" ]] && break
  echo "wine-run.sh: no output and status $status from $1 (attempt $attempt); starting it again" >&2
done
tr -d '\r' <"$out"
tr -d '\r' <"$err" >&2
exit "$status"
