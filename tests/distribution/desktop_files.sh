#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: desktop_files.sh DESKTOP_FILE METAINFO_FILE MIME_FILE
# The menu entry and the AppStream file pass their validators without a warning or a hint, and
# name the same application and the same MIME type as the MIME package.
set -uo pipefail
source "$(dirname "$0")/options.sh"
desktop=$1 metainfo=$2 mime=$3

out=$(desktop-file-validate "$desktop" 2>&1)
[[ -z $out ]] || fail "desktop-file-validate $desktop:"$'\n'"$out"

out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli refuses $metainfo:"$'\n'"$out"
grep -qE '^[EWI]: ' <<<"$out" && fail "appstreamcli validate $metainfo:"$'\n'"$out"

launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[[ $launchable == "$(basename "$desktop")" ]] || fail "$metainfo launches \"$launchable\", not $(basename "$desktop")"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[[ $launchable == "$id.desktop" ]] || fail "the desktop file is not named after the id $id"

mime_type=$(sed -n 's:.*<mime-type type="\([^"]*\)".*:\1:p' "$mime")
grep -qx "MimeType=$mime_type;" "$desktop" || fail "$desktop does not open $mime_type"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "$metainfo does not provide $mime_type"
exit $status
