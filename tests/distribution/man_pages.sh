#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: man_pages.sh PROGRAM PAGE
# The manual page renders without a single groff warning, and names every option PROGRAM --help
# lists.
set -uo pipefail
source "$(dirname "$0")/options.sh"
program=$1 page=$2

warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
[[ -z $warnings ]] || fail "$page: groff warns:"$'\n'"$warnings"

# Rendered without hyphenation, on lines long enough that no option is broken.
text=$(groff -man -Tascii -rHY=0 -rLL=200n -P-cbou "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"; do
  grep -qx "$section" <<<"$text" || fail "$page has no $section section"
done
options=$(help_options "$program")
[[ -n $options ]] || fail "$program --help lists no options"
for option in $options; do
  holds_option "$option" <<<"$text" || fail "$page does not describe $option"
done
exit $status
