# cmake -DSOURCE_DIR=... -P adding_a_category.cmake
# Fails when the steps of "Adding a category" in docs/architecture.md that the compiler checks
# (marked *compiler*) are not exactly the source files whose tables a static_assert holds to
# kCategoryCount: a new table with such a check is a step the page must name.
cmake_minimum_required(VERSION 3.25)

file(READ ${SOURCE_DIR}/docs/architecture.md page)
string(REGEX MATCH "<!-- adding a category -->.*<!-- end adding a category -->" steps "${page}")
if(steps STREQUAL "")
  message(FATAL_ERROR "docs/architecture.md: the steps of adding a category are not marked")
endif()
string(REGEX MATCHALL "`[a-z_/]+\\.(cpp|h)` \\(\\*compiler\\*\\)" marked "${steps}")
set(documented "")
foreach(step ${marked})
  string(REGEX REPLACE "^`([^`]+)`.*" "\\1" file "${step}")
  list(APPEND documented ${file})
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
set(checked "")
foreach(source ${sources})
  if(source MATCHES "^(build|tests|bench)")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} asserts REGEX "static_assert\\(.*kCategoryCount")
  if(asserts)
    list(APPEND checked ${source})
  endif()
endforeach()

list(SORT documented)
list(SORT checked)
if(NOT documented STREQUAL checked)
  message(FATAL_ERROR "docs/architecture.md, adding a category: the steps marked *compiler* name "
                      "${documented}; the files that hold a table to kCategoryCount are ${checked}")
endif()
