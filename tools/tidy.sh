#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the project's sources; fails on any finding.
#   tidy.sh <build dir> [<revision>]
# The build folder's compile_commands.json gives each source's flags. With a revision, only the
# sources changed since it are checked, and those that include a header changed since it.
set -euo pipefail

build=${1:?usage: tidy.sh <build dir> [<revision>]}
since=${2:-}
jobs=${JOBS:-$(nproc)}
cd "$(git rev-parse --show-toplevel)"
tidy=$(bash tools/clang-tool.sh tidy)
run_tidy=${tidy/clang-tidy/run-clang-tidy}
folders=(src sim tests bench fuzz tools)

db="$build/compile_commands.json"
[ -f "$db" ] || { echo "tidy: no $db; configure the build folder first (make build-test)" >&2; exit 2; }

if [ -n "$since" ]; then
  git rev-parse --verify --quiet "$since^{commit}" >/dev/null || { echo "tidy: unknown revision $since" >&2; exit 2; }
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$since" -- "${folders[@]}")
  sources=()
  for f in "${changed[@]}"; do
    case "$f" in
      *.cpp) sources+=("$f") ;;
      *.h)
        # The sources that include a header of its name (some by a path, some by the name alone).
        base=$(basename "$f")
        mapfile -t users < <(git grep -lE "#include \"([^\"]*/)?${base//./\\.}\"" -- "${folders[@]/%//*.cpp}" || true)
        sources+=("${users[@]}") ;;
    esac
  done
else
  mapfile -t sources < <(git ls-files -- "${folders[@]/%//*.cpp}")
fi

# clang reads no precompiled header of GCC's: the database it is given names neither those nor ccache.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$db" "$work/compile_commands.json" "$PWD" "${sources[@]}" <<'PY' > "$work/files"
import json, os, re, shlex, sys
db, out, root, *wanted = sys.argv[1:]
wanted = {os.path.realpath(os.path.join(root, f)) for f in wanted}
entries = []
for e in json.load(open(db)):
    path = os.path.realpath(os.path.join(e["directory"], e["file"]))
    if path not in wanted:
        continue
    args = shlex.split(e["command"]) if "command" in e else e["arguments"]
    kept = []
    for a in args:
        if kept and kept[-1] == "-include" and "cmake_pch" in a:
            kept.pop()
        elif a != "-Winvalid-pch" and not a.endswith("ccache"):
            kept.append(a)
    entries.append({"directory": e["directory"], "file": path, "arguments": kept})
    print(path)
json.dump(entries, open(out, "w"))
PY
if [ ! -s "$work/files" ]; then
  echo "tidy: no source to check"
  exit 0
fi
echo "tidy: $(wc -l < "$work/files") sources"
# run-clang-tidy prints each source's findings together; any finding fails the check.
# clang's default limits are too low for the packing tables built at compile time.
"$run_tidy" -quiet -p "$work" -clang-tidy-binary "$tidy" -j "$jobs" -extra-arg=-Wno-unknown-warning-option \
  -extra-arg=-fconstexpr-steps=100000000 -extra-arg=-fbracket-depth=1024 \
  2>&1 | tee "$work/log" | grep -v '^clang-tidy-[0-9]* .*-p=' || true
# A header's finding shows once per source that includes it.
findings=$({ grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$work/log" || true; } | sort -u | wc -l)
if [ "$findings" -gt 0 ]; then
  echo "tidy: $findings findings" >&2
  exit 1
fi
echo "tidy: no findings"
