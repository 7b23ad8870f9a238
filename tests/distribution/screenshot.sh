#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: screenshot.sh WINDOW_PICTURE_PROGRAM SCREENSHOT_FOLDER METAINFO_FILE
# The AppStream screenshot is the main window as the program draws it now, made from the project
# beside it, and has the size the AppStream file states.
set -uo pipefail
source "$(dirname "$0")/options.sh"
program=$1 folder=$2 metainfo=$3
picture=$folder/main-window.png

"$program" "$folder/main-window.lvx" --check "$picture" || fail "$picture is stale"

read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$picture")
width=$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 ))
height=$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))
grep -q "width=\"$width\" height=\"$height\">[^<]*/data/screenshots/main-window.png<" "$metainfo" ||
  fail "$metainfo does not give the screenshot's size ${width}x${height}"
exit $status
