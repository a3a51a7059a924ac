#!/usr/bin/env bash
# Prints the clang-format or clang-tidy program the project's checks use: one version for all,
# since another version formats differently. tools/install-deps.sh installs it.
#   clang-tool.sh format|tidy
set -euo pipefail
version=16
tool=clang-${1:?usage: clang-tool.sh format|tidy}-$version
command -v "$tool" >/dev/null || { echo "$tool is missing: run make deps" >&2; exit 2; }
echo "$tool"
