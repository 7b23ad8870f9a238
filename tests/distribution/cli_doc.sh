#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: cli_doc.sh QUORVANTA_CALC CLI_MD
# docs/cli.md describes every command and option quorvanta-calc --help lists.
set -uo pipefail
source "$(dirname "$0")/options.sh"
program=$1 doc=$2

for option in $(help_options "$program"); do
  holds_option "$option" <"$doc" || fail "$doc does not describe $option"
done
exit $status
