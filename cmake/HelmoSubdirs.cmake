# Adds every listed sub-folder that has its own CMakeLists.txt, in the order given,
# so that a library can link those listed before it.
function(helmo_add_subdirs)
  # A folder that gains its CMakeLists.txt later is picked up at the next build.
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*CMakeLists.txt)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# helmo_test_timeout(<seconds> <out-var>): a test's time limit, four times as long under
# ThreadSanitizer, which runs the code that much slower and more.
function(helmo_test_timeout seconds out)
  if(HELMO_TSAN)
    math(EXPR seconds "${seconds} * 4")
  endif()
  set(${out} ${seconds} PARENT_SCOPE)
endfunction()

# helmo_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One GoogleTest program per folder; each test case becomes its own CTest entry, with the
# labels given (ctest -L picks by them).
function(helmo_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock helmo_test_main)
  set(labels "")
  if(T_LABELS)
    set(labels LABELS "${T_LABELS}")
  endif()
  helmo_test_timeout(300 timeout)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${timeout} ${labels})
endfunction()
