# SPDX-License-Identifier: MIT
# bash completion for quorvanta-calc: its commands and options, and the values of --mode.
# The other words are numbers and function texts, for which nothing is offered, and the project
# of --table-of.

_quorvanta_calc() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i
  COMPREPLY=()
  # After "--" every word is a function text.
  for (( i = 1; i < COMP_CWORD; i++ )); do
    [[ ${COMP_WORDS[i]} == -- ]] && return
  done
  case $prev in
    --mode) COMPREPLY=($(compgen -W '1 2 3' -- "$cur")); return ;;
    --y|--from|--step|--rows|--param) return ;;
    --table-of)
      # A project: the .lvx files, and the folders they are reached through.
      local name
      while IFS= read -r name; do
        [[ -d $name || $name == *.lvx ]] && COMPREPLY+=("$name")
      done < <(compgen -f -- "$cur")
      compopt -o filenames 2>/dev/null
      return ;;
  esac
  [[ $cur == -* ]] || return
  local commands='--at --table --table-of --translate --sample --slope --integrate --area --polar-area
    --length --zero --min --max --intersect --interval'
  local options='--mode --y --param --raw --number --batch --precise --from --step --rows --csv --help --version --'
  COMPREPLY=($(compgen -W "$commands $options" -- "$cur"))
}

complete -F _quorvanta_calc quorvanta-calc
