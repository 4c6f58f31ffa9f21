#!/usr/bin/env bash
# Installs what is missing, builds Frostmarrow and starts it from assets/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target frostmarrow

cd assets
exec ../build/frostmarrow
