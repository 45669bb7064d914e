#!/usr/bin/env bash
# Style checks (the test run runs them as Style.Lint): clang-format (does every file keep the
# house style?) and clang-tidy's naming checks over the program's sources. Needs a configured
# build directory for the compile commands (BUILD_DIR, default build). Exit 1 when either finds
# something.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
status=0

mapfile -t all < <(git ls-files '*.h' '*.cpp')
if ! clang-format --dry-run --Werror "${all[@]}" 2>/tmp/lint-format.$$; then
  grep -oE '^[^ :]+:[0-9]+:[0-9]+: (error|warning)' /tmp/lint-format.$$ | cut -d: -f1 | sort -u |
    sed 's/$/: not in the house style (clang-format -i)/'
  status=1
fi
rm -f /tmp/lint-format.$$

[ -f "$BUILD_DIR/compile_commands.json" ] || { echo "no $BUILD_DIR/compile_commands.json: configure first"; exit 1; }
mapfile -t sources < <(git ls-files 'app/*.cpp' 'consent/*.cpp' 'core/*.cpp' 'engine/*.cpp' 'gameplay/*.cpp' \
  'host/desktop/*.cpp' 'menus/*.cpp' 'popups/*.cpp' 'ui/*.cpp')
if ! run-clang-tidy -quiet -p "$BUILD_DIR" -j "${JOBS:-8}" "${sources[@]/#/$PWD/}" >/tmp/lint-tidy.$$ 2>&1; then status=1; fi
grep -E 'warning:|error:' /tmp/lint-tidy.$$ | sort -u
grep -qE 'warning:|error:' /tmp/lint-tidy.$$ && status=1
rm -f /tmp/lint-tidy.$$
exit $status
