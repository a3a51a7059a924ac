#!/usr/bin/env bash
# Formats the project's C++ sources with .clang-format, or checks that they are formatted.
#   format.sh         formats every tracked source of src, sim, tests, bench, fuzz and tools
#   format.sh check   changes nothing; names each source that is not formatted and fails
set -euo pipefail

cd "$(git rev-parse --show-toplevel)"
format=$(bash tools/clang-tool.sh format)
mapfile -t sources < <(git ls-files -- {src,sim,tests,bench,fuzz,tools}/'*'.{cpp,h})
jobs=${JOBS:-$(nproc)}

if [ "${1:-}" != check ]; then
  printf '%s\0' "${sources[@]}" | xargs -0 -r -P "$jobs" -n 20 "$format" -i --style=file
  exit 0
fi

# The dry run names each source at its first line that would change.
out=$(printf '%s\0' "${sources[@]}" | xargs -0 -r -P "$jobs" -n 20 "$format" --style=file --dry-run -Werror \
  --ferror-limit=1 2>&1) && rc=0 || rc=$?
bad=$(sed -nE 's/^([^ :]+):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' <<<"$out" | sort -u)
if [ -z "$bad" ] && [ "$rc" -ne 0 ]; then
  echo "$out" >&2
  echo "format: $format failed" >&2
  exit 2
fi
if [ -n "$bad" ]; then
  echo "Not formatted (make format formats them):" >&2
  sed 's/^/  /' <<<"$bad" >&2
  exit 1
fi
echo "format: ${#sources[@]} sources formatted"
