#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs keyboard_session.py against the program on a private session bus (with the accessibility
# bus and registry it starts) and a private X display, in a fresh configuration folder.
# Usage: keyboard_session.sh QUORVANTA
# Exit 77 (skipped) only when the accessibility bus cannot be started here.
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
for tool in dbus-run-session xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing, so no accessibility bus can be started (scripts/install-deps installs it)"
    exit 77
  fi
done
if [[ ! -x /usr/libexec/at-spi-bus-launcher ]]; then
  echo "SKIP: the AT-SPI bus launcher is missing (scripts/install-deps installs at-spi2-core)"
  exit 77
fi
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# The distribution's Python: the AT-SPI client is a Debian package, not a pip one.
dbus-run-session -- xvfb-run -a -s '-screen 0 1024x768x24' /usr/bin/python3 "$here/keyboard_session.py" "$program"
