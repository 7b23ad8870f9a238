# The one-way rule between the source folders: a file includes headers of its own folder or of a
# lower one, never of a higher one, so that each layer can be built and tested without those
# above it. quorvanta-calc (cli) sits on the core only.
#
#   cmake -DSOURCE_DIR=<checkout>/src -P check_layers.cmake
#
# Prints one line per include that breaks the rule and fails when there is any. A folder missing
# from the lists below is reported too: a new folder takes its place in the order on purpose.

cmake_minimum_required(VERSION 3.21)

set(layers expr document view sound export tools annotations dialogs app)  # lowest first
set(cli_may_include cli expr document)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()

# Sets `out` to "" when `folder` may include a header of `target`, or to the reason it may not.
function(include_refusal folder target out)
  if(folder STREQUAL "cli")
    if(NOT target IN_LIST cli_may_include)
      set(${out} "cli uses the core only (expr, document)" PARENT_SCOPE)
      return()
    endif()
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  list(FIND layers "${folder}" rank)
  list(FIND layers "${target}" targetRank)
  if(rank EQUAL -1)
    set(${out} "folder '${folder}' has no place in the layer order" PARENT_SCOPE)
  elseif(targetRank EQUAL -1)
    set(${out} "'${target}' has no place in the layer order" PARENT_SCOPE)
  elseif(targetRank GREATER rank)
    set(${out} "${target} is above ${folder}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
set(violations 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(folder STREQUAL source)
    continue()  # a file directly in src/ belongs to no layer
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()  # beside the including file
    endif()
    string(REGEX MATCH "^[^/]+" target "${header}")
    include_refusal("${folder}" "${target}" reason)
    if(reason)
      message("${source}: includes \"${header}\": ${reason}")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

if(violations GREATER 0)
  list(JOIN layers " < " order)
  message(FATAL_ERROR "${violations} include(s) against the layer order ${order}")
endif()
list(LENGTH sources count)
message("layer order kept by ${count} files")
