#!/usr/bin/env bash
# Starts the simulated controller and the console against it.
set -euo pipefail
build="${1:-build/release}"
if [ ! -x "$build/src/app/Helmo" ]; then
  echo "The console is not built yet: only the platform layer exists so far."
  exit 0
fi
exec "$build/src/app/Helmo"
