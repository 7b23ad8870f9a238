# SPDX-License-Identifier: MIT
# bash completion for quorvanta: its options, projects (*.lvx) as arguments, and the picture
# types --export writes (*.png, *.svg, *.pdf, and *.wav for sound) after it.

# Offers the files of the folder being typed whose names end in one of the given suffixes, and
# the folders, through which such files are reached.
_quorvanta_files() {
  local cur=$1 name suffix
  shift
  COMPREPLY=()
  while IFS= read -r name; do
    if [[ -d $name ]]; then
      COMPREPLY+=("$name")
      continue
    fi
    for suffix in "$@"; do
      [[ $name == *"$suffix" ]] && COMPREPLY+=("$name") && break
    done
  done < <(compgen -f -- "$cur")
  compopt -o filenames 2>/dev/null
}

_quorvanta() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  case $prev in
    --export) _quorvanta_files "$cur" .png .svg .pdf .wav; return ;;
    --slot) COMPREPLY=($(compgen -W '1 2 3 4' -- "$cur")); return ;;
    --size | --scale | --duration | --param) COMPREPLY=(); return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--help --version --export --size --scale --reliable --slot --duration --param' -- "$cur"))
    return
  fi
  _quorvanta_files "$cur" .lvx
}

complete -F _quorvanta quorvanta
