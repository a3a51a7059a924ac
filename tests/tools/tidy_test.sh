#!/usr/bin/env bash
# make tidy fails on a finding, and also when clang-tidy fails on a source without one: a crash
# or an error exit that prints nothing, or a source that no build folder compiles, must not pass.
# A stand-in clang-tidy plays each fault on one source of a small tree.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tree="$work/tree"
mkdir -p "$tree/tools" "$tree/src" "$tree/build" "$work/bin"
cp "$root/tools/tidy.sh" "$root/tools/clang-tool.sh" "$tree/tools/"
for name in a b; do
  printf 'int %s() { return 1; }\n' "$name" >"$tree/src/$name.cpp"
done
cat >"$tree/build/compile_commands.json" <<EOF
[{"directory": "$tree/build", "file": "$tree/src/a.cpp", "command": "c++ -c $tree/src/a.cpp"},
 {"directory": "$tree/build", "file": "$tree/src/b.cpp", "command": "c++ -c $tree/src/b.cpp"}]
EOF
git -C "$tree" init -q
git -C "$tree" add tools src

# The stand-in: a.cpp is clean; on b.cpp it does what TIDY_FAULT says.
cat >"$work/bin/clang-tidy-16" <<'EOF'
#!/bin/bash
file="${!#}"
case "$file" in
  */b.cpp) ;;
  *) echo "12 warnings generated."; exit 0 ;;
esac
case "$TIDY_FAULT" in
  finding) echo "$file:1:5: warning: a finding [bugprone-test]" ;;
  crash) ulimit -c 0; kill -SEGV $$ ;;
  error) exit 1 ;;
esac
exit 0
EOF
chmod +x "$work/bin/clang-tidy-16"

failures=0
check() {
  if [ "$2" = yes ]; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
# tidy FAULT: runs tidy.sh over the tree; its output in $out, its exit status in $rc.
tidy() {
  rc=0
  out="$(cd "$tree" && PATH="$work/bin:$PATH" TIDY_FAULT="$1" JOBS=2 bash tools/tidy.sh build 2>&1)" || rc=$?
  printf -- '--- %s (exit %s)\n%s\n' "$1" "$rc" "$out" >>"$work/log"
}
says() { if grep -qF -- "$1" <<<"$out"; then echo yes; else echo no; fi; }

tidy none
check "clean sources pass" "$([ "$rc" -eq 0 ] && echo yes || echo no)"
check "clean sources say so" "$(says "tidy: no findings")"

tidy finding
check "a finding fails" "$([ "$rc" -eq 1 ] && echo yes || echo no)"
check "the finding is shown" "$(says "src/b.cpp:1:5: warning: a finding")"

tidy crash
check "a crash without a finding fails" "$([ "$rc" -eq 1 ] && echo yes || echo no)"
check "the crash names its source" "$(says "killed by signal 11 on src/b.cpp")"

tidy error
check "an error exit without a finding fails" "$([ "$rc" -eq 1 ] && echo yes || echo no)"
check "the error exit names its source" "$(says "exited with 1 on src/b.cpp")"

printf 'int c() { return 1; }\n' >"$tree/src/c.cpp"
git -C "$tree" add src/c.cpp
tidy none
check "a source no build folder compiles fails" "$([ "$rc" -ne 0 ] && echo yes || echo no)"
check "the unchecked source is named" "$(says "  src/c.cpp")"

if [ "$failures" -ne 0 ]; then
  cat "$work/log"
  exit 1
fi
