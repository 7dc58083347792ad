# cmake -DSOURCE_DIR=... -P paths_exist.cmake
# Fails when README.md, bench/README.md or a page of docs/ links to a file that is not there, or
# names a file of the sources (`net/web_client.h`, `site/drafts_*.cpp`, `tools/run.sh`) that is
# not there: folders move, and the pages must move with them.
cmake_minimum_required(VERSION 3.25)

file(GLOB pages ${SOURCE_DIR}/docs/*.md)
list(APPEND pages ${SOURCE_DIR}/README.md ${SOURCE_DIR}/bench/README.md)
set(source_folders "app|bench|catalogue|cmake|desktop|docs|headless|history|man|net|package|pelk|platform|quote|res|site|state|tests|tools|vendor|window")

set(faults "")
foreach(page ${pages})
  file(READ ${page} text)
  cmake_path(GET page PARENT_PATH base)
  cmake_path(RELATIVE_PATH page BASE_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE shown)
  # Links: [words](target) and ![words](target), outside addresses and anchors of the same page
  # aside.
  string(REGEX MATCHALL "\\]\\([^)]+\\)" links "${text}")
  foreach(link ${links})
    string(REGEX REPLACE "^\\]\\(([^)#]*).*" "\\1" target "${link}")
    if(target STREQUAL "" OR target MATCHES "^[a-z]+:")
      continue()
    endif()
    if(NOT EXISTS ${base}/${target})
      string(APPEND faults "${shown}: link to ${target}, which is not there\n")
    endif()
  endforeach()
  # Files of the sources named in code spans: folder/.../name.ext, from the source root.
  string(REGEX MATCHALL "`(${source_folders})/[A-Za-z0-9_./*-]*\\.(h|cpp|sh|py|cmake|md|supp|svg|in)`"
         named "${text}")
  foreach(name ${named})
    string(REGEX REPLACE "`" "" name "${name}")
    file(GLOB found ${SOURCE_DIR}/${name})
    if(NOT found)
      string(APPEND faults "${shown}: names ${name}, which is not there\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "${faults}")
endif()
