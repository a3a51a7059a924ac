#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the project's sources; fails on any finding,
# and when clang-tidy fails on a source (a crash, an error exit) or a source goes unchecked.
#   tidy.sh [-s <revision>] <build dir>...
# The build folders' compile_commands.json give each source's flags, the first folder that
# compiles a source giving them. With a revision, only the sources changed since it are
# checked, and those that include a header changed since it.
set -euo pipefail

since=""
if [ "${1:-}" = -s ]; then
  since=${2:?usage: tidy.sh [-s <revision>] <build dir>...}
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: tidy.sh [-s <revision>] <build dir>..." >&2; exit 2; }
builds=("$@")
jobs=${JOBS:-$(nproc)}
cd "$(git rev-parse --show-toplevel)"
tidy=$(bash tools/clang-tool.sh tidy)
folders=(src sim tests bench fuzz tools)

dbs=()
for build in "${builds[@]}"; do
  db="$build/compile_commands.json"
  [ -f "$db" ] || { echo "tidy: no $db; configure the build folder first (make tidy does)" >&2; exit 2; }
  dbs+=("$db")
done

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
if [ ${#sources[@]} -eq 0 ]; then
  echo "tidy: no source to check"
  exit 0
fi

# Only the tree's own headers are reported: those generated into the build folders are not ours.
root_re=$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$PWD")
header_filter="^$root_re/($(IFS='|'; echo "${folders[*]}"))/"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\n' "${sources[@]}" >"$work/sources"
printf '%s\n' "${dbs[@]}" >"$work/dbs"
# clang reads no precompiled header of GCC's: the database it is given names neither those nor
# ccache. A source built twice (with and without the sanitizers) is checked once: the checks see
# the same code. The extra flags: clang's default limits are too low for the packing tables
# built at compile time.
python3 - "$work" "$PWD" "$tidy" "$jobs" "$header_filter" <<'PY'
import concurrent.futures, json, os, re, shlex, subprocess, sys

work, root, tidy, jobs, header_filter = sys.argv[1:]
wanted = []
for f in open(os.path.join(work, "sources")).read().split("\n"):
    if f:
        path = os.path.realpath(os.path.join(root, f))
        if path not in wanted:
            wanted.append(path)
entries = {}
for db in open(os.path.join(work, "dbs")).read().split("\n"):
    if not db:
        continue
    for e in json.load(open(db)):
        path = os.path.realpath(os.path.join(e["directory"], e["file"]))
        if path in entries or path not in wanted:
            continue
        args = shlex.split(e["command"]) if "command" in e else e["arguments"]
        kept = []
        for a in args:
            if kept and kept[-1] == "-include" and "cmake_pch" in a:
                kept.pop()
            elif a != "-Winvalid-pch" and not a.endswith("ccache"):
                kept.append(a)
        entries[path] = {"directory": e["directory"], "file": path, "arguments": kept}

unknown = [p for p in wanted if p not in entries]
if unknown:
    print("tidy: no build folder compiles these sources, so they would go unchecked:", file=sys.stderr)
    for p in unknown:
        print("  " + os.path.relpath(p, root), file=sys.stderr)
    sys.exit(2)
json.dump(list(entries.values()), open(os.path.join(work, "compile_commands.json"), "w"))
print(f"tidy: {len(wanted)} sources", flush=True)

extra = ["-extra-arg=-Wno-unknown-warning-option", "-extra-arg=-fconstexpr-steps=100000000",
         "-extra-arg=-fbracket-depth=1024"]

generated = re.compile(r"^[0-9]+ warnings? generated\.$")
finding = re.compile(r"^[^ ]+:[0-9]+:[0-9]+: (warning|error):")

def check(path):
    p = subprocess.run([tidy, "-quiet", "-p", work, "-header-filter=" + header_filter, *extra, path],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    out = p.stdout.decode("utf-8", "replace")
    # The count of clang's warnings, nearly all in the system's headers and not shown, is noise.
    return path, p.returncode, "".join(l for l in out.splitlines(True) if not generated.match(l))

findings = set()
failed = []
with concurrent.futures.ThreadPoolExecutor(max_workers=int(jobs)) as pool:
    for path, rc, out in pool.map(check, wanted):
        name = os.path.relpath(path, root)
        if out.strip():
            print(f"== {name}\n{out.rstrip()}", flush=True)
        findings.update(l for l in out.splitlines() if finding.match(l))
        if rc != 0:
            failed.append((name, rc))

# A header's finding shows once per source that includes it.
if findings:
    print(f"tidy: {len(findings)} findings", file=sys.stderr)
for name, rc in failed:
    how = f"was killed by signal {-rc}" if rc < 0 else f"exited with {rc}"
    print(f"tidy: clang-tidy {how} on {name}", file=sys.stderr)
if findings or failed:
    sys.exit(1)
print("tidy: no findings")
PY
