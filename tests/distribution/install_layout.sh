#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: install_layout.sh BUILD_FOLDER
# `cmake --install` into a staging folder puts every file where the freedesktop specifications,
# the shells and man look, and makes the icons at the sizes their folders name.
set -uo pipefail
source "$(dirname "$0")/options.sh"
build=$1

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: install" >&2; exit 1; }
root=$stage/usr

expected=(
  bin/quorvanta bin/quorvanta-calc
  share/man/man1/quorvanta.1.gz share/man/man1/quorvanta-calc.1.gz
  share/bash-completion/completions/quorvanta share/bash-completion/completions/quorvanta-calc
  share/zsh/vendor-completions/_quorvanta share/zsh/vendor-completions/_quorvanta-calc
  share/applications/io.github.quorvanta.Quorvanta.desktop
  share/metainfo/io.github.quorvanta.Quorvanta.metainfo.xml
  share/mime/packages/quorvanta.xml
  share/icons/hicolor/scalable/apps/quorvanta.svg
  share/doc/quorvanta/copyright share/doc/quorvanta/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/quorvanta.png")
done
for file in "${expected[@]}"; do
  [[ -s $root/$file ]] || fail "$file is not installed"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 24 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/quorvanta.png
  [[ -f $icon ]] || continue
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
  width=$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 ))
  height=$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))
  [[ $width == "$size" && $height == "$size" ]] || fail "the ${size}x${size} icon is ${width}x${height}"
done

# The AppStream file as installed, with the desktop entry and icons it refers to.
out=$(appstreamcli validate-tree --no-net "$stage" 2>&1) || fail "appstreamcli refuses the tree:"$'\n'"$out"
grep -qE '^ *[EWI]: ' <<<"$out" && fail "appstreamcli validate-tree:"$'\n'"$out"

# The installed README and guides: every link to a file, and every guide the README names
# (`docs/NAME.md`), leads to an installed file.
docs=$root/share/doc/quorvanta
[[ -s $docs/README.md ]] || fail "README.md is not installed"
for page in "$docs/README.md" "$docs"/docs/*.md; do
  [[ -f $page ]] || continue
  while read -r target; do
    [[ $target == *://* || $target == \#* ]] && continue
    [[ -e $(dirname "$page")/${target%%#*} ]] || fail "${page#"$root"/} links to $target, which is not installed"
  done < <(grep -oE '\]\([^)]+\)' "$page" | sed -E 's/^\]\((.*)\)$/\1/')
done
while read -r guide; do
  [[ -s $docs/$guide ]] || fail "the installed README names $guide, which is not installed"
done < <(grep -oE '`docs/[A-Za-z0-9_-]+\.md`' "$docs/README.md" | tr -d '`' | sort -u)
[[ -s $docs/docs/images/rectangular.png ]] || fail "the README's pictures are not installed"

for page in quorvanta quorvanta-calc; do
  gzip -t "$root/share/man/man1/$page.1.gz" 2>/dev/null || fail "$page.1.gz is not gzip"
done
exit $status
