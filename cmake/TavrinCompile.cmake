# Compiler settings shared by every target of the project.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# __FILE__ names sources relative to the tree ("common/include/CmdDir.cpp"): the error boxes show it.
add_compile_options(-Wall -Wextra "-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=")

# Text is Shift_JIS from end to end; sources are UTF-8. clang only knows UTF-8 as execution
# charset, so the fuzz build (clang) keeps UTF-8 literals; it touches no Japanese text.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-finput-charset=UTF-8 $<$<COMPILE_LANGUAGE:C,CXX>:-fexec-charset=CP932>)
endif()

if(WIN32)
  # Windows XP is the newest system the program was designed for; keep the API surface there.
  add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0600 NOMINMAX STRICT)
  # The hook library and the plug-ins are loaded into processes that cannot find MinGW's DLLs.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Wine maps an image's sections straight from its file only when each starts on a page of the
  # file (file alignment equal to the section alignment); otherwise it reads the whole image into
  # private memory of every process that loads it.
  add_link_options(-Wl,--file-alignment=0x1000 -Wl,--section-alignment=0x1000)
  # Each function and datum in a section of its own, so that the linker drops what nothing uses,
  # of our code and of the static runtime alike.
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-ffunction-sections>
                      $<$<COMPILE_LANGUAGE:C,CXX>:-fdata-sections>)
  add_link_options(-Wl,--gc-sections)
  set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
endif()

if(TAVRIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
