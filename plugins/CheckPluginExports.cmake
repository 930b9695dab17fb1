# Checks that a plug-in library exports exactly the expected plain names (objdump -p), so that
# the launcher's GetProcAddress finds them on every architecture: no leading underscore, no @n,
# no C++ decoration, nothing else exported.
#   cmake -DOBJDUMP=<objdump> -DFILE=<library> -DEXPECTED=<name;name> -P CheckPluginExports.cmake

cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND "${OBJDUMP}" -p "${FILE}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "objdump -p ${FILE} failed (${result})")
endif()

# The export names follow the "[Ordinal/Name Pointer] Table" heading, one "[  n] Name" a line.
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${FILE}: no export name table")
endif()
string(SUBSTRING "${dump}" ${start} -1 table)
string(REPLACE "\n" ";" table_lines "${table}")
set(names "")
list(REMOVE_AT table_lines 0)
foreach(line IN LISTS table_lines)
  if(line MATCHES "^[ \t]*\\[ *[0-9]+\\] (.+)$")
    list(APPEND names "${CMAKE_MATCH_1}")
  else()
    break()
  endif()
endforeach()

list(SORT names)
set(want ${EXPECTED})
list(SORT want)
if(NOT names STREQUAL want)
  message(FATAL_ERROR "${FILE} exports [${names}], expected exactly [${want}]")
endif()
