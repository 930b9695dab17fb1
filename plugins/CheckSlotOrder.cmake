# Checks, in a class-layout dump of base/SlotOrderProbe.cpp (-fdump-lang-class), that the table of
# virtual operations of an ITvPlugin implementation has the order the launcher and the plug-ins
# call by. Run by the build of every architecture:  cmake -DDUMP=<file> -P CheckSlotOrder.cmake
# The Itanium ABI gives the virtual destructor two entries (complete and deleting forms).

cmake_minimum_required(VERSION 3.20)

set(expected ~SlotOrderProbe ~SlotOrderProbe Init Release Draw Execute Reserved GetIconName
             Configure GetString OnTick Query GetTipText)

file(STRINGS "${DUMP}" lines)
set(in_table FALSE)
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Vtable for SlotOrderProbe")
    set(in_table TRUE)
  elseif(in_table)
    if(line STREQUAL "")
      break()
    elseif(line MATCHES "SlotOrderProbe::([~A-Za-z_]+)$")
      list(APPEND found "${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()

if(NOT in_table)
  message(FATAL_ERROR "ITvPlugin slot check: no table of SlotOrderProbe in ${DUMP}")
endif()
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "ITvPlugin slot order changed.\n  expected: ${expected}\n  found:    ${found}")
endif()
