# cmake -DSOURCE_DIR=<project> -P check_includes.cmake
# The layers of src/, bottom to top, and what each folder may include besides its own headers.
# A folder may name only folders above its own row, so the table has no cycle; every source of
# src/ is checked against its folder's row. docs/architecture.md shows the same table: change
# both together.
cmake_minimum_required(VERSION 3.25)

set(_rules
  "platform            :"
  "core                : platform"
  "units               :"
  "text                : platform"
  "link                : core units text platform"
  "print/pack          : platform"
  "print/engine        : print/pack core text platform"
  "print/patterns      : print/engine print/pack core text platform"
  "screens/input       : units text platform"
  "screens/host        : print/engine link core units text platform"
  "screens/shell       : link core text platform"
  "screens/machine     : screens/host screens/input print/engine link core units text platform"
  "screens/head        : screens/machine screens/host screens/input print/engine link core units text platform"
  "screens/settings    : screens/head screens/machine screens/host screens/input print/engine link core units text platform"
  "screens/calibration : screens/settings screens/head screens/machine screens/host screens/input print/patterns print/engine link core units text platform"
  "screens/jobs        : screens/calibration screens/head screens/machine screens/host screens/input print/engine link core units text platform"
  "screens/test_pages  : screens/calibration screens/head screens/machine screens/host screens/input print/engine link core units text platform"
  "app                 : screens/test_pages screens/jobs screens/calibration screens/settings screens/head screens/machine screens/shell screens/host screens/input print/patterns print/engine print/pack link core units text platform"
)

set(_folders "")
set(_errors "")
foreach(rule IN LISTS _rules)
  string(REGEX MATCH "^([^ :]+) *:(.*)$" _ "${rule}")
  set(_folder "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" _allowed)
  separate_arguments(_allowed UNIX_COMMAND "${_allowed}")
  foreach(a IN LISTS _allowed)
    if(NOT a IN_LIST _folders)
      list(APPEND _errors "cmake/check_includes.cmake: the row of ${_folder} names ${a}, which is not a row above it")
    endif()
  endforeach()
  list(APPEND _folders "${_folder}")
  set(_may_${_folder} "${_folder};${_allowed}")
endforeach()

# The folder of a path below src/ (the longest folder of the table that holds it), or "".
function(_helmo_folder_of path out)
  set(_best "")
  foreach(f IN LISTS _folders)
    string(LENGTH "${f}" _n)
    string(LENGTH "${_best}" _m)
    if(path MATCHES "^${f}/" AND _n GREATER _m)
      set(_best "${f}")
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(SORT _sources)
foreach(rel IN LISTS _sources)
  _helmo_folder_of("${rel}" _from)
  if(_from STREQUAL "")
    list(APPEND _errors "src/${rel}: its folder has no row in cmake/check_includes.cmake")
    continue()
  endif()
  set(_path ${SOURCE_DIR}/src/${rel})
  file(STRINGS ${_path} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  set(_text "")
  foreach(line IN LISTS _lines)
    string(REGEX MATCH "include[ \t]*([\"<])([^\">]+)" _ "${line}")
    set(_quote "${CMAKE_MATCH_1}")
    set(_header "${CMAKE_MATCH_2}")
    _helmo_folder_of("${_header}" _to)
    if(_to STREQUAL "")
      if(_quote STREQUAL "<")
        continue()  # a system or library header
      endif()
      set(_why "it names no folder of src/")
    elseif(_to IN_LIST _may_${_from})
      continue()
    else()
      list(JOIN _may_${_from} ", " _shown)
      set(_why "${_from} may include only ${_shown}")
    endif()
    if(_text STREQUAL "")
      file(READ ${_path} _text)
    endif()
    string(FIND "${_text}" "${line}" _at)
    string(SUBSTRING "${_text}" 0 ${_at} _before)
    string(REGEX MATCHALL "\n" _breaks "${_before}")
    list(LENGTH _breaks _line)
    math(EXPR _line "${_line} + 1")
    string(STRIP "${line}" _shownLine)
    list(APPEND _errors "src/${rel}:${_line}: ${_shownLine}: ${_why}")
  endforeach()
endforeach()

if(_errors)
  list(JOIN _errors "\n  " _shown)
  message(FATAL_ERROR "Includes that break the layers of src/ (cmake/check_includes.cmake):\n  ${_shown}")
endif()
list(LENGTH _sources _count)
message(STATUS "Every include of the ${_count} sources of src/ keeps to the layer table")
