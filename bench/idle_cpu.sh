#!/usr/bin/env bash
# CPU used by the desktop program while it sits idle: starts it under Xvfb with a fresh
# configuration folder, lets the first plot finish, then reads its CPU ticks over 10 seconds.
#   bench/idle_cpu.sh [build/quorvanta]
set -euo pipefail
program=${1:-build/quorvanta}
for n in $(seq 90 99); do [[ -e /tmp/.X$n-lock ]] || { display=:$n; break; }; done
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
config=$(mktemp -d)
trap 'kill "${app:-}" "$xvfb" 2>/dev/null || true; rm -rf "$config"' EXIT
sleep 0.5
DISPLAY=$display XDG_CONFIG_HOME=$config "$program" 2>/dev/null & app=$!
sleep 4
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
before=$(ticks); sleep 10; after=$(ticks)
echo "idle CPU over 10 s: $((after - before)) ticks of $(getconf CLK_TCK) per second"
