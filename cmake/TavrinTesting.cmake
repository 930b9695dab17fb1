# GoogleTest from Debian's sources and the helper that declares one test program.

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
if(NOT TAVRIN_GTEST_SOURCE)
  set(TAVRIN_GTEST_SOURCE /usr/src/googletest)
endif()
add_subdirectory(${TAVRIN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(gtest_target gtest gtest_main)
  # Their own code, their own warnings.
  target_compile_options(${gtest_target} PRIVATE -w)
endforeach()

set(TAVRIN_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests/bin)

# A path of the build tree as the test programs see it: Wine maps the Unix root to Z:.
function(tavrin_host_path out path)
  if(WIN32)
    string(REPLACE "/" "\\\\" windows_path "${path}")
    set(${out} "Z:${windows_path}" PARENT_SCOPE)
  else()
    set(${out} "${path}" PARENT_SCOPE)
  endif()
endfunction()

# tavrin_add_gtest(NAME name SOURCES ... [LIBS ...] [DATA_DIR dir] [DEPENDS targets...]
#                  [DESKTOP] [TIMEOUT seconds])
# DESKTOP: the test uses the display, pointer, hooks or the launcher's mutex, so it needs a Wine
# desktop (an Xvfb display with a Wine prefix of its own) to itself. scripts/test.sh gives ctest
# several desktops of two slots each (a resource file): a DESKTOP test takes both slots of one,
# any other Windows test one slot. Run without that file, ctest ignores the slots: run DESKTOP
# tests one at a time then. The i686 build compiles the tests but cannot run them.
function(tavrin_add_gtest)
  cmake_parse_arguments(T "DESKTOP" "NAME;DATA_DIR;TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} gtest_main gtest)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TAVRIN_TEST_BIN_DIR})
  if(T_DATA_DIR)
    tavrin_host_path(data_dir "${T_DATA_DIR}")
    target_compile_definitions(${T_NAME} PRIVATE "TAVRIN_TEST_DATA_DIR=\"${data_dir}\"")
  endif()
  tavrin_host_path(bin_dir "${TAVRIN_BIN_DIR}")
  tavrin_host_path(test_bin_dir "${TAVRIN_TEST_BIN_DIR}")
  target_compile_definitions(${T_NAME} PRIVATE "TAVRIN_BIN_DIR=\"${bin_dir}\""
                                               "TAVRIN_TEST_BIN_DIR=\"${test_bin_dir}\"")
  if(T_DEPENDS)
    add_dependencies(${T_NAME} ${T_DEPENDS})
  endif()
  if(WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return()
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_color=no
           WORKING_DIRECTORY ${TAVRIN_TEST_BIN_DIR})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(WIN32)
    if(T_DESKTOP)
      set_tests_properties(${T_NAME} PROPERTIES RESOURCE_GROUPS "desktops:2")
    else()
      set_tests_properties(${T_NAME} PROPERTIES RESOURCE_GROUPS "desktops:1")
    endif()
  endif()
endfunction()
