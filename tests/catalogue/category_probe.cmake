# One category probe: COMPILE (a source, from the source root) must compile as it stands, and
# must fail to compile, saying EXPECTED, once PLANT_IN (a file from the source root: the source
# itself or a header it includes) has what the regular expression FIND matches replaced by
# REPLACE (which may name FIND's groups: \1). The planted copy goes into OUT_DIR, whose folder
# is searched before the library's own include folders (INCLUDES, joined by "|"), so the
# source's includes find it.
#
# cmake -DSOURCE_DIR=... -DOUT_DIR=... -DCOMPILER=... -DINCLUDES=... -DCOMPILE=... -DPLANT_IN=...
#       -DFIND=... -DREPLACE=... -DEXPECTED=... -P category_probe.cmake
string(REPLACE "|" ";" includes "${INCLUDES}")
list(TRANSFORM includes PREPEND "-I")

function(syntax_check source out result)
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only "-I${OUT_DIR}" ${includes} ${source}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out} "${output}" PARENT_SCOPE)
  set(${result} ${status} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${OUT_DIR})
syntax_check(${SOURCE_DIR}/${COMPILE} output status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${COMPILE} does not compile as it stands:\n${output}")
endif()

file(READ ${SOURCE_DIR}/${PLANT_IN} text)
if(NOT text MATCHES "${FIND}")
  message(FATAL_ERROR "${PLANT_IN} no longer holds the text the probe plants at:\n${FIND}")
endif()
string(REGEX REPLACE "${FIND}" "${REPLACE}" planted "${text}")
file(WRITE ${OUT_DIR}/${PLANT_IN} "${planted}")

set(source ${SOURCE_DIR}/${COMPILE})
if(PLANT_IN STREQUAL COMPILE)
  set(source ${OUT_DIR}/${COMPILE})
endif()
syntax_check(${source} output status)
if(status EQUAL 0)
  message(FATAL_ERROR "${COMPILE} still compiles with the plant in ${PLANT_IN}")
endif()
if(NOT output MATCHES "${EXPECTED}")
  message(FATAL_ERROR "${COMPILE} fails with the plant, but not saying \"${EXPECTED}\":\n${output}")
endif()
message(STATUS "${COMPILE} fails with the plant in ${PLANT_IN}, as it should")
