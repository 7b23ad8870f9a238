# SPDX-License-Identifier: MIT
# Shared by the distribution checks: the long options a program lists in its --help output.

help_options() {
  "$1" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u
}

# Succeeds when the text on standard input holds the option as a word of its own
# (so --min does not count as written because --mode is).
holds_option() {
  grep -qE -- "(^|[^a-z-])$1([^a-z-]|\$)"
}

fail() {
  echo "FAIL: $*" >&2
  status=1
}
status=0
