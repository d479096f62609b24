# Shared settings for every Quillon target.

add_library(quillon_options INTERFACE)
target_compile_options(quillon_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
target_include_directories(quillon_options INTERFACE ${PROJECT_SOURCE_DIR})
if(QUILLON_SANITIZE)
  target_compile_options(quillon_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(quillon_options INTERFACE -fsanitize=address,undefined)
endif()
if(QUILLON_DEV_BUILD)
  target_compile_definitions(quillon_options INTERFACE QUILLON_DEV_BUILD=1)
endif()

# quillon_library(<name> [LIBS <third-party libraries>...])
# One library per source folder, from every .cpp in the calling folder and below. The libraries are
# object libraries: our code registers kinds, configurations, templates and scenes from static
# initialisers, and object files are always linked whole. The folders' classes use one another in
# both directions (the game loop opens popups, popups show currencies, currencies feed the loop), so
# every program links all of them through quillon_link.
function(quillon_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder without code yet
  endif()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC quillon_options ${ARG_LIBS})
  if(TARGET quillon_platform AND NOT name STREQUAL "quillon_platform")
    target_link_libraries(${name} PUBLIC quillon_platform_usage)
  endif()
  set_property(GLOBAL APPEND PROPERTY QUILLON_LIBRARIES ${name})
endfunction()

# quillon_link(<target>): links every Quillon library into an executable.
function(quillon_link target)
  get_property(libs GLOBAL PROPERTY QUILLON_LIBRARIES)
  target_link_libraries(${target} PRIVATE quillon_options ${libs})
endfunction()

# quillon_tests(<name>): one test program from every *_test.cpp in the calling folder and below,
# linked with the shared fixture and registered with CTest.
function(quillon_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/tested_layers.cpp)
  target_link_libraries(${name} PRIVATE quillon_test_support GTest::gmock)
  quillon_link(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 600)
endfunction()
