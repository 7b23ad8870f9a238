#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: completion_options.sh PROGRAM BASH_COMPLETION ZSH_COMPLETION
# Both completions offer every option PROGRAM --help lists, and the zsh one reads as zsh.
set -uo pipefail
source "$(dirname "$0")/options.sh"
program=$1 bash_file=$2 zsh_file=$3

for option in $(help_options "$program"); do
  for file in "$bash_file" "$zsh_file"; do
    holds_option "$option" <"$file" || fail "$file does not offer $option"
  done
done
bash -n "$bash_file" || fail "$bash_file is not valid bash"
if command -v zsh >/dev/null; then
  zsh -n "$zsh_file" || fail "$zsh_file is not valid zsh"
fi
exit $status
