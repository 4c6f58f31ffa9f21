#!/usr/bin/env bash
# Frames a second of the main menu and of the heavy survive match in a real
# 1024 x 768 window, under a private Xvfb with Mesa's software renderer.
#   bash bench/run_window_fps.sh [build folder] [seconds] [screenshot.png] [fill seconds]
# The player's files go to a temporary home, removed afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
shot=${3:-}
fill=${4:-60}
program="$build/bench/match_window"
[ -x "$program" ] || { echo "build $program first"; exit 1; }

home=$(mktemp -d /tmp/frostmarrow-fps-home-XXXXXX)
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
read -r number <&3
export DISPLAY=":$number" LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null HOME="$home" XDG_DATA_HOME="$home/data"

"$program" "$seconds" "$fill" | while read -r line; do
  echo "$line"
  if [ "$line" = measuring ] && [ -n "$shot" ]; then
    (sleep 2 && import -window root "$shot") &
  fi
done
