#!/usr/bin/env bash
# Sets everything up on first use, builds, and runs every test headless. Window tests run under
# a virtual X server.   scripts/test.sh [preset]   (release by default; asan for the sanitizers;
# fuzz runs each fuzz target for RR_FUZZ_SECONDS, see tests/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/setup.sh "$preset"
export ALSOFT_DRIVERS=null
export MESA_GL_VERSION_OVERRIDE=3.3
jobs="$(nproc)"
# Leaks are checked everywhere; system libraries' own are listed, with reasons, in tests/lsan.supp.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ctest --preset "$preset" -j "$jobs" -LE window
if [ -n "$(ctest --preset "$preset" -N -L window 2>/dev/null | grep -E '^\s+Test\s+#')" ]; then
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset" -L window
fi
