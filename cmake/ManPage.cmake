# The man page voltrex.6, made at build time from what the program itself prints for --help and
# --version, so the page and the help text cannot tell different stories:
#   cmake -DVOLTREX=path/to/voltrex -DOUT=voltrex.6 -DDATE=YYYY-MM-DD -DSUMMARY=... -DDESCRIPTION=...
#         -P cmake/ManPage.cmake
# The help text's layout is read as it is: the "usage:" lines become the synopsis, each line
# "  --flag [VALUE]   text" (with its indented continuation lines) one option, and the "exit codes:"
# paragraph the exit status.
foreach(var VOLTREX OUT DATE SUMMARY DESCRIPTION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ManPage.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND "${VOLTREX}" --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${VOLTREX} --help failed (${rc})")
endif()
execute_process(COMMAND "${VOLTREX}" --version OUTPUT_VARIABLE version RESULT_VARIABLE rc
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${VOLTREX} --version failed (${rc})")
endif()

# Plain text as roff: backslashes and hyphens escaped, a line never starting a request.
function(roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(synopsis "")
set(options "")
set(exit_status "")
set(part usage)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^usage: voltrex +(.*)$")
    set(part usage)
    roff(text "${CMAKE_MATCH_1}")
    string(APPEND synopsis "${text}\n")
  elseif(line MATCHES "^exit codes: +(.*)$")
    set(part exit)
    roff(text "${CMAKE_MATCH_1}")
    string(APPEND exit_status "${text}\n")
  elseif(line MATCHES "^  (-[^ ]+)( [^ ]+)? +(.*)$")
    # One option: its flag in bold, its value's name in italics, then its text.
    set(part option)
    roff(flag "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" value)
    roff(text "${CMAKE_MATCH_3}")
    string(APPEND options ".TP\n\\fB${flag}\\fR")
    if(NOT value STREQUAL "")
      roff(value "${value}")
      string(APPEND options " \\fI${value}\\fR")
    endif()
    string(APPEND options "\n${text}\n")
  elseif(line MATCHES "^ +(.*)$")
    # A continuation of whatever came before.
    roff(text "${CMAKE_MATCH_1}")
    if(part STREQUAL "usage")
      string(APPEND synopsis "${text}\n")
    elseif(part STREQUAL "exit")
      string(APPEND exit_status "${text}\n")
    else()
      string(APPEND options "${text}\n")
    endif()
  else()
    message(FATAL_ERROR "ManPage.cmake: a --help line it does not know how to read: '${line}'")
  endif()
endforeach()
if(synopsis STREQUAL "" OR options STREQUAL "" OR exit_status STREQUAL "")
  message(FATAL_ERROR "ManPage.cmake: --help had no usage, options or exit codes")
endif()

roff(name_line "${SUMMARY}")
roff(description "${DESCRIPTION}")
roff(version_text "${version}")
file(WRITE "${OUT}.tmp" ".TH VOLTREX 6 \"${DATE}\" \"${version_text}\" \"Games\"
.SH NAME
voltrex \\- ${name_line}
.SH SYNOPSIS
.B voltrex
${synopsis}.SH DESCRIPTION
${description}
.SH OPTIONS
${options}.SH EXIT STATUS
${exit_status}")
file(RENAME "${OUT}.tmp" "${OUT}")
