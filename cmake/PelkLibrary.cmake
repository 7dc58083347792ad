# One library per folder, and each library sees only the headers of what it links.
#
# A library's headers are not reached through the source tree: pelk_library() exposes them from a
# folder of its own in the build tree (include/<target>/<folder>/<header>, each a link to the
# source). An #include of a folder the library does not link therefore finds nothing and fails to
# compile, instead of passing until someone reviews it.

# Compiler warnings, for every target of the program, its tests and its benchmarks.
add_library(pelk_warnings INTERFACE)
target_compile_options(pelk_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra>
  $<$<CXX_COMPILER_ID:MSVC>:/W4>)

# pelk_expose_headers(TARGET header...): `header` paths are relative to the source root.
function(pelk_expose_headers target)
  set(dir ${PROJECT_BINARY_DIR}/include/${target})
  foreach(header ${ARGN})
    get_filename_component(folder ${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${dir}/${header} SYMBOLIC COPY_ON_ERROR)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${dir})
  else()
    target_include_directories(${target} PUBLIC ${dir})
  endif()
endfunction()

# The headers of the current folder, relative to the source root, minus those in EXCLUDE.
function(pelk_folder_headers out)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded ${ARG_EXCLUDE})
    file(RELATIVE_PATH excluded ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    list(REMOVE_ITEM headers ${excluded})
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# pelk_library(NAME [INTERFACE] SOURCES ... HEADERS ... LINKS ... PRIVATE_LINKS ...): a static
# library (or an interface library of headers alone) of the current folder. HEADERS defaults to
# every header of the folder. LINKS are the libraries whose types its own headers show, and
# that its users therefore see as well; PRIVATE_LINKS are those only its sources include, which
# stay out of its users' sight.
function(pelk_library name)
  cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;HEADERS;LINKS;PRIVATE_LINKS" ${ARGN})
  if(NOT ARG_HEADERS)
    pelk_folder_headers(ARG_HEADERS)
  endif()
  if(ARG_INTERFACE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS} pelk_warnings)
  endif()
  file(REMOVE_RECURSE ${PROJECT_BINARY_DIR}/include/${name})
  pelk_expose_headers(${name} ${ARG_HEADERS})

  # What the library is made of and what it links, for the check that its links follow its
  # includes (tests/layers).
  set(files ${ARG_HEADERS})
  foreach(source ${ARG_SOURCES})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
    list(APPEND files ${source})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY PELK_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY PELK_FILES_${name} ${files})
  set_property(GLOBAL PROPERTY PELK_LINKS_${name} ${ARG_LINKS})
  set_property(GLOBAL PROPERTY PELK_PRIVATE_LINKS_${name} ${ARG_PRIVATE_LINKS})
endfunction()

# pelk_test(NAME LABEL SOURCES ... LINKS ...): a GoogleTest executable and its tests.
function(pelk_test name label)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} pelk_test_support pelk_warnings)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} ${ARG_PROPERTIES})
endfunction()

# The tests' own shared headers (fixtures, page builders), as tests/<folder>/<header>.
add_library(pelk_test_support INTERFACE)
file(GLOB_RECURSE test_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/tests/*.h)
file(REMOVE_RECURSE ${PROJECT_BINARY_DIR}/include/pelk_test_support)
pelk_expose_headers(pelk_test_support ${test_headers})
