# Runs at install time, when the prefix is final (`cmake --install --prefix` sets it then):
# fills in the desktop entry with the installed executable and samples folder, and installs
# it. Expects FB24_DESKTOP_IN, FB24_DESKTOP_OUT and FB24_BINDIR, FB24_SAMPLESDIR (each
# FB24_SAMPLESDIR (each absolute or relative to the prefix).

foreach(var FB24_BINDIR FB24_SAMPLESDIR)
  if(NOT IS_ABSOLUTE "${${var}}")
    set(${var} "${CMAKE_INSTALL_PREFIX}/${${var}}")
  endif()
  if("${${var}}" MATCHES "[\n\r\t]")
    message(FATAL_ERROR "a desktop entry cannot name the folder \"${${var}}\"")
  endif()
endforeach()

# Exec is a command line: the program's path goes in double quotes with ", `, $ and \ escaped
# by a backslash, and then, as in every value, each backslash doubled; % is the field-code
# sign and is doubled. A prefix with blanks or quotes so still names the one program.
set(exec "${FB24_BINDIR}/FB24")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(FB24_DESKTOP_EXEC "\"${exec}\"")
string(REPLACE "\\" "\\\\" FB24_DESKTOP_PATH "${FB24_SAMPLESDIR}")

configure_file("${FB24_DESKTOP_IN}" "${FB24_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${FB24_APPLICATIONSDIR}" TYPE FILE
     FILES "${FB24_DESKTOP_OUT}")
