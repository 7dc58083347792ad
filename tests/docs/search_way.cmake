# cmake -DSOURCE_DIR=... -P search_way.cmake
# Fails when the table of one search's way in docs/architecture.md names a function that is not
# defined in the file beside it, or a file that is not there: the page follows the code.
cmake_minimum_required(VERSION 3.25)

file(READ ${SOURCE_DIR}/docs/architecture.md page)
string(REGEX MATCH "<!-- search way -->.*<!-- end search way -->" table "${page}")
string(REGEX MATCHALL "\n\\| [0-9]+ \\|[^\n]*" rows "${table}")
if(NOT rows)
  message(FATAL_ERROR "docs/architecture.md: the table of one search's way is not marked")
endif()
set(faults "")
foreach(row ${rows})
  # | step | thread | `file` | `function`, `function` | what it does |
  string(REGEX REPLACE "^\n\\| ([0-9]+) \\|[^|]*\\| `([^`]+)` \\| ([^|]*)\\|.*" "\\1;\\2;\\3" cells "${row}")
  list(GET cells 0 step)
  list(GET cells 1 file)
  list(GET cells 2 functions)
  if(NOT EXISTS ${SOURCE_DIR}/${file})
    string(APPEND faults "step ${step}: ${file} is not there\n")
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${file} source)
  string(REGEX MATCHALL "`[A-Za-z_:]+`" names "${functions}")
  foreach(name ${names})
    string(REPLACE "`" "" name "${name}")
    # Defined: the name at the start of a line's declarator, followed by its parameters and,
    # after them, its body.
    if(NOT source MATCHES "(^|\n)[^\n;]*[ *&]${name}\\([^;{]*\\)[^;{]*{")
      string(APPEND faults "step ${step}: ${file} defines no ${name}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "docs/architecture.md, one search's way:\n${faults}")
endif()
