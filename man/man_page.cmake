# Writes the manual page of a program from its own --help and --version,
# so that the page cannot drift from the usage the program prints:
#   cmake -DPROGRAM=path -DNAME=name -DSUMMARY=text -DOUT=file.1 -P man_page.cmake
# The first lines of the usage (those from "usage:" to the first line that
# does not start with it or with blanks) are the synopsis; the rest is the
# description, kept line by line as the terminal shows it.

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT help MATCHES "^usage: ")
  message(FATAL_ERROR "${PROGRAM} --help gave status ${status}: ${help}")
endif()
execute_process(COMMAND "${PROGRAM}" --version OUTPUT_VARIABLE version RESULT_VARIABLE status
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --version gave status ${status}")
endif()

# Text as roff reads it literally: backslashes, hyphens (a minus in an
# option, not a breaking hyphen) and a control character at a line's start.
function(roff_escape line out)
  string(REPLACE "\\" "\\e" line "${line}")
  string(REPLACE "-" "\\-" line "${line}")
  if(line MATCHES "^[.']")
    set(line "\\&${line}")
  endif()
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

string(TOUPPER "${NAME}" title)
roff_escape("${NAME}" name)
roff_escape("${SUMMARY}" summary)
string(APPEND page ".TH ${title} 1 \"\" \"${version}\" \"User Commands\"\n"
       ".SH NAME\n${name} \\- ${summary}\n.SH SYNOPSIS\n.nf\n")
string(REGEX REPLACE "\n$" "" help "${help}")
string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(inSynopsis TRUE)
foreach(line IN LISTS lines)
  if(inSynopsis AND NOT line MATCHES "^(usage: |  )")
    set(inSynopsis FALSE)
    string(APPEND page ".fi\n.SH DESCRIPTION\n.nf\n")
  endif()
  if(inSynopsis)
    string(REGEX REPLACE "^(usage: | +)" "" line "${line}")
    string(REGEX MATCH "^[^ ]+" command "${line}")
    string(REGEX REPLACE "^[^ ]+" "" rest "${line}")
    roff_escape("${command}" command)
    roff_escape("${rest}" rest)
    string(APPEND page "\\fB${command}\\fR${rest}\n")
  else()
    roff_escape("${line}" line)
    string(APPEND page "${line}\n")
  endif()
endforeach()
string(APPEND page ".fi\n.SH SEE ALSO\n")
set(others tesuna tesuna-cli tesuna-render)
list(REMOVE_ITEM others "${NAME}")
list(TRANSFORM others REPLACE "-" "\\\\-")
list(TRANSFORM others PREPEND ".BR ")
list(JOIN others " (1),\n" seeAlso)
string(APPEND page "${seeAlso} (1)\n")
file(WRITE "${OUT}" "${page}")
