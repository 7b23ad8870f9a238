#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: bash_completion.sh COMPLETIONS_FOLDER
# What the bash completion offers for the words typed so far, in a folder holding projects,
# pictures, a sound, another file and a subfolder.
set -uo pipefail
source "$(dirname "$0")/options.sh"
source "$1/quorvanta.bash"
source "$1/quorvanta-calc.bash"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch p.lvx q.LVX notes.txt f.png f.svg f.pdf f.wav
mkdir sub

# Completes LINE (the cursor at its end) with FUNCTION and prints the offers, sorted, on one line.
offers() {
  local function=$1 line=$2
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
  COMPREPLY=()
  "$function"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

cases=(
  # function | typed | offered
  "_quorvanta_calc|quorvanta-calc --mo|--mode"
  "_quorvanta_calc|quorvanta-calc --mode |1 2 3"
  "_quorvanta_calc|quorvanta-calc --mode 2 --po|--polar-area"
  "_quorvanta_calc|quorvanta-calc --ver|--version"
  "_quorvanta_calc|quorvanta-calc --at |"
  "_quorvanta_calc|quorvanta-calc -- --m|"
  "_quorvanta_calc|quorvanta-calc --y |"
  "_quorvanta_calc|quorvanta-calc --table-of |p.lvx sub"
  "_quorvanta_calc|quorvanta-calc --table-of p.lvx --c|--csv"
  "_quorvanta_calc|quorvanta-calc --table-of p.lvx --rows |"
  "_quorvanta|quorvanta |p.lvx sub"
  "_quorvanta|quorvanta --ex|--export"
  "_quorvanta|quorvanta --export |f.pdf f.png f.svg f.wav sub"
  "_quorvanta|quorvanta --export f.png |p.lvx sub"
  "_quorvanta|quorvanta --export f.png p.lvx --s|--scale --size --slot"
  "_quorvanta|quorvanta --export f.wav p.lvx --slot |1 2 3 4"
  "_quorvanta|quorvanta --export f.wav p.lvx --duration |"
  "_quorvanta|quorvanta --size |"
)
for case in "${cases[@]}"; do
  IFS='|' read -r function typed expected <<<"$case"
  got=$(offers "$function" "$typed")
  [[ $got == "$expected" ]] || fail "\"$typed\" offers \"$got\", expected \"$expected\""
done
exit $status
