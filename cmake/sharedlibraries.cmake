# The sound, voice and barcode libraries are opened by name when first used (platform/
# sharedlibrary.h) rather than linked: only their headers are compiled against, and the name
# to open, the soname the linker would have recorded, is read from the library file found now.

# fb24_soname(OUT LIBRARY_FILE): the SONAME of a shared library file.
function(fb24_soname out library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump
                  RESULT_VARIABLE rc ERROR_QUIET)
  string(REGEX MATCH "SONAME +([^\n ]+)" found "${dump}")
  if(NOT rc EQUAL 0 OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "No SONAME read from ${library}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# fb24_open_later(TARGET DEFINITION LIBRARY_FILE [INCLUDE_DIRS...]): TARGET compiles with the
# library's headers and DEFINITION="its soname", and does not link it.
function(fb24_open_later target definition library)
  fb24_soname(soname ${library})
  target_compile_definitions(${target} PRIVATE ${definition}="${soname}")
  if(ARGN)
    target_include_directories(${target} PRIVATE ${ARGN})
  endif()
  target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
endfunction()
