# Checks that a program imports none of the FORBIDDEN libraries (objdump -p, "DLL Name:" lines;
# names compared without regard to letter case, as Windows finds them).
#   cmake -DOBJDUMP=<objdump> -DFILE=<program> -DFORBIDDEN=<name.dll;...> -P CheckImports.cmake

cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND "${OBJDUMP}" -p "${FILE}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "objdump -p ${FILE} failed (${result})")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" entries "${dump}")
if(NOT entries)
  message(FATAL_ERROR "${FILE}: objdump shows no import table")
endif()
set(imports "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^DLL Name: *" "" name "${entry}")
  string(STRIP "${name}" name)
  string(TOLOWER "${name}" name)
  list(APPEND imports "${name}")
endforeach()

foreach(name IN LISTS FORBIDDEN)
  string(TOLOWER "${name}" name)
  if(name IN_LIST imports)
    message(FATAL_ERROR "${FILE} imports ${name} (it imports [${imports}])")
  endif()
endforeach()
