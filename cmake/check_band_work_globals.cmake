# cmake -DSOURCE_DIR=<project> -P check_band_work_globals.cmake
# The band work runs beside the user-interface thread and reads the job's settings, copied when
# the job starts: no source that it runs (the band engines, feeders, packers, arrangers and
# the reader they read through) names one of the globals in which the screens keep and edit
# a job's values. The screens' side of the engine (print_screens.cpp, print_job_settings.cpp)
# and the job state machine of the user-interface thread are not band work.
cmake_minimum_required(VERSION 3.25)

set(_band_work_sources
  print/pack/*
  print/engine/band_*
  print/engine/command_stream.*
  print/engine/device_line_reader.*
  print/engine/engine_buffers.*
  print/engine/file_data_buffers.*
  print/engine/job_failure_box.*
  print/engine/job_length.*
  print/engine/mask_patterns.*
  print/engine/nozzle_count_tables.*
  print/engine/pass_*
  print/engine/plane_masks.*
  print/engine/resolution.*
  print/engine/rip_*
  print/engine/streamed_row_copy.*
)

set(_screen_job_globals
  g_printTab
  g_nPassMode
  g_nPrintMode
  g_bPrintFromPrintTab
  g_pCurJobRow
  g_pCurJob
  g_nCurJobRow
  g_mainDlgPrint
  g_nHeadNum
  g_nHeadNumFeed
  g_nHeadBlockSlots
  g_dJobFeedLength
  g_calibrationTabPattern
)

set(_globs "")
foreach(g IN LISTS _band_work_sources)
  list(APPEND _globs ${SOURCE_DIR}/src/${g})
endforeach()
file(GLOB _sources RELATIVE ${SOURCE_DIR}/src ${_globs})
list(FILTER _sources INCLUDE REGEX "\\.(h|cpp)$")
list(SORT _sources)

list(JOIN _screen_job_globals "|" _names)
set(_named "(^|[^A-Za-z0-9_])(${_names})([^A-Za-z0-9_]|$)")
set(_errors "")
foreach(rel IN LISTS _sources)
  set(_path ${SOURCE_DIR}/src/${rel})
  file(STRINGS ${_path} _lines REGEX "${_named}")
  if(NOT _lines)
    continue()
  endif()
  file(READ ${_path} _text)
  foreach(line IN LISTS _lines)
    string(REGEX MATCH "${_named}" _ "${line}")
    set(_name "${CMAKE_MATCH_2}")
    string(FIND "${_text}" "${line}" _at)
    string(SUBSTRING "${_text}" 0 ${_at} _before)
    string(REGEX MATCHALL "\n" _breaks "${_before}")
    list(LENGTH _breaks _line)
    math(EXPR _line "${_line} + 1")
    # A semicolon would split the message's list.
    string(REPLACE ";" " " _shownLine "${line}")
    string(STRIP "${_shownLine}" _shownLine)
    list(APPEND _errors "src/${rel}:${_line}: ${_name}: ${_shownLine}")
  endforeach()
endforeach()

list(LENGTH _sources _count)
if(_count EQUAL 0)
  message(FATAL_ERROR "No band work source found below ${SOURCE_DIR}/src")
endif()
if(_errors)
  list(JOIN _errors "\n  " _shown)
  message(FATAL_ERROR "Band work sources that name a screens' job global; read the job's settings instead "
                      "(cmake/check_band_work_globals.cmake):\n  ${_shown}")
endif()
message(STATUS "None of the ${_count} band work sources names a screens' job global")
