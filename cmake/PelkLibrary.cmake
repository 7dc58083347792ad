# One library per folder, and each library sees only the headers of what it links.
#
# A library's headers are not reached through the source tree: pelk_library() exposes them from a
# folder of its own in the build tree (include/<target>/<folder>/<header>, each a link to the
# source), and its private headers from another that only its own sources see. An #include of a
# folder the library does not link therefore finds nothing and fails to compile. The compiler
# still looks beside the including file first, so a bare or relative name would pass: the fence
# check of tests/layers refuses those, and checks that the links follow the includes.

# Compiler warnings, for every target of the program, its tests and its benchmarks.
add_library(pelk_warnings INTERFACE)
target_compile_options(pelk_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra>
  $<$<CXX_COMPILER_ID:MSVC>:/W4>)

# pelk_expose_headers(TARGET PUBLIC|PRIVATE header...): `header` paths are relative to the source
# root. PUBLIC headers are seen by the target and its users, PRIVATE ones by the target alone.
function(pelk_expose_headers target scope)
  if(scope STREQUAL "PUBLIC")
    set(dir ${PROJECT_BINARY_DIR}/include/${target})
  else()
    set(dir ${PROJECT_BINARY_DIR}/include-private/${target})
  endif()
  file(REMOVE_RECURSE ${dir})
  foreach(header ${ARGN})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "${target}: no header ${header} (listed in ${CMAKE_CURRENT_LIST_FILE})")
    endif()
    get_filename_component(folder ${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${dir}/${header} SYMBOLIC COPY_ON_ERROR)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${dir})
  else()
    target_include_directories(${target} ${scope} ${dir})
  endif()
endfunction()

# The headers of the current folder, relative to the source root.
function(pelk_folder_headers out)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Files named relative to the current folder, as paths from the source root.
function(pelk_from_root out)
  set(paths "")
  foreach(file ${ARGN})
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH file ${PROJECT_SOURCE_DIR} ${file})
    list(APPEND paths ${file})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# What a library or program is made of and what it links, for the fence check (tests/layers) and
# the folder graph (tools/folder_graph.sh).
function(pelk_record name kind files public private private_headers)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY PELK_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY PELK_KIND_${name} ${kind})
  set_property(GLOBAL PROPERTY PELK_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY PELK_FILES_${name} ${files})
  set_property(GLOBAL PROPERTY PELK_LINKS_${name} ${public})
  set_property(GLOBAL PROPERTY PELK_PRIVATE_LINKS_${name} ${private})
  set_property(GLOBAL PROPERTY PELK_PRIVATE_HEADERS_${name} ${private_headers})
endfunction()

# pelk_library(NAME [INTERFACE] SOURCES ... PRIVATE_HEADERS ... LINKS ... PRIVATE_LINKS ...): a
# static library (or an interface library of headers alone) of the current folder. Every header
# of the folder is its interface, but those in PRIVATE_HEADERS, which only its own sources see.
# LINKS are the libraries whose types its own headers show, and that its users therefore see as
# well; PRIVATE_LINKS are those only its sources include, which stay out of its users' sight.
function(pelk_library name)
  cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;PRIVATE_HEADERS;LINKS;PRIVATE_LINKS" ${ARGN})
  pelk_folder_headers(headers)
  pelk_from_root(private_headers ${ARG_PRIVATE_HEADERS})
  if(private_headers)
    list(REMOVE_ITEM headers ${private_headers})
  endif()
  if(ARG_INTERFACE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS} pelk_warnings)
  endif()
  pelk_expose_headers(${name} PUBLIC ${headers})
  if(private_headers)
    pelk_expose_headers(${name} PRIVATE ${private_headers})
  endif()
  pelk_from_root(sources ${ARG_SOURCES})
  pelk_record(${name} library "${headers};${private_headers};${sources}" "${ARG_LINKS}"
              "${ARG_PRIVATE_LINKS}" "${private_headers}")
endfunction()

# pelk_program(NAME SOURCES ... LINKS ...): an executable of the current folder.
function(pelk_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} pelk_warnings)
  pelk_from_root(sources ${ARG_SOURCES})
  pelk_record(${name} program "${sources}" "" "${ARG_LINKS}" "")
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
pelk_expose_headers(pelk_test_support PUBLIC ${test_headers})

# pelk_write_layers(FILE): every library and program recorded above, for the fence check and the
# folder graph; called once all folders are added.
function(pelk_write_layers file)
  get_property(libraries GLOBAL PROPERTY PELK_LIBRARIES)
  set(layers "set(libraries ${libraries})\n")
  foreach(library ${libraries})
    foreach(property KIND FOLDER FILES LINKS PRIVATE_LINKS PRIVATE_HEADERS)
      get_property(value GLOBAL PROPERTY PELK_${property}_${library})
      string(TOLOWER ${property} name)
      string(REPLACE "links" "public" name ${name})
      string(REPLACE "private_public" "private" name ${name})
      string(APPEND layers "set(${name}_${library} ${value})\n")
    endforeach()
  endforeach()
  file(WRITE ${file} "${layers}")
endfunction()
