# cmake -DSOURCE_DIR=<project> -P check_screen_includes.cmake
# Fails when a source of src/screens or src/calibration includes a header of src/app.
file(GLOB_RECURSE _sources ${SOURCE_DIR}/src/screens/*.h ${SOURCE_DIR}/src/screens/*.cpp
     ${SOURCE_DIR}/src/calibration/*.h ${SOURCE_DIR}/src/calibration/*.cpp)
set(_offenders "")
foreach(f IN LISTS _sources)
  file(STRINGS ${f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]app/")
  foreach(line IN LISTS _lines)
    file(RELATIVE_PATH _rel ${SOURCE_DIR} ${f})
    list(APPEND _offenders "${_rel}: ${line}")
  endforeach()
endforeach()
if(_offenders)
  list(JOIN _offenders "\n  " _shown)
  message(FATAL_ERROR "Screens reach the main dialog through screens/host, not src/app:\n  ${_shown}")
endif()
message(STATUS "No screen or calibration source includes a header of src/app (${SOURCE_DIR})")
