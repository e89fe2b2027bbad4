#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every source file of ours, from the compile
# commands of a configured build folder (default build/dev). clang does not know GCC's
# conversion of narrow literals to code page 932, so the commands are filtered first: clang
# reads the literals as UTF-8 and says so to the charset guard, as .clangd does for the editor.
# Usage: scripts/clang-tidy.sh [BUILD_FOLDER] [-- extra run-clang-tidy arguments]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/dev}" && pwd)"
shift $(( $# > 0 ? 1 : 0 ))
[ "${1:-}" = "--" ] && shift
[ -f "$build/compile_commands.json" ] || {
    echo "no compile_commands.json in $build: configure it first (cmake --preset dev)" >&2
    exit 2
}
tidy="$build/clang-tidy"
mkdir -p "$tidy"
python3 - "$build/compile_commands.json" "$tidy/compile_commands.json" <<'PY'
import json, shlex, sys
entries = json.load(open(sys.argv[1]))
for entry in entries:
    args = entry.pop("arguments", None) or shlex.split(entry.pop("command"))
    out = [args[0], "-DQMAKER_UTF8_LITERALS=1"]
    rest = iter(args[1:])
    for arg in rest:
        if arg.startswith(("-fexec-charset", "-finput-charset")) or arg == "-Winvalid-pch":
            continue
        if arg == "-include":
            # The precompiled header is GCC's; the sources include what they use anyway.
            next(rest, None)
            continue
        out.append(arg)
    entry["arguments"] = out
json.dump(entries, open(sys.argv[2], "w"), indent=1)
PY
jobs="${QMAKER_TIDY_JOBS:-2}"
log="$tidy/clang-tidy.log"
# Only our own files: the sources, and the headers they include (not Qt's, not moc's output).
nice run-clang-tidy -quiet -j "$jobs" -p "$tidy" -header-filter="^$root/(src|tests|bench)/" \
    "$@" "^$root/(src|tests|bench)/" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" || true
files="$(grep -c '^clang-tidy' "$log" || true)"
# A header's finding shows once for every file that includes it; each is counted once. The
# analyzer also follows calls into Qt and reports there what Qt's own ownership rules make
# right (a slot object it deletes itself); only findings in our files count.
findings="$(grep -E "^$root/(src|tests|bench)/.*: (warning|error): " "$log" | sort -u || true)"
if [ -n "$findings" ]; then
    echo "$findings"
    echo
    echo "$findings" | sed -E 's/.*\[([^]]+)\]$/\1/' | sort | uniq -c | sort -rn
fi
count="$(printf '%s' "$findings" | grep -c . || true)"
echo "clang-tidy: $files files checked, $count findings (full output in $log)"
[ "$count" -eq 0 ]
