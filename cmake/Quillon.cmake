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

# quillon_library(<name> SOURCES ... [DEPS ...] [LIBS ...])
# One static library per folder. Our libraries register types, configurations and templates from
# static initialisers, so every consumer links them whole (DEPS); third-party libraries go in LIBS.
function(quillon_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC quillon_options ${ARG_LIBS})
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()
endfunction()

# quillon_link(<target> <our libraries>...): links our libraries whole into an executable.
function(quillon_link target)
  foreach(dep IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
  endforeach()
endfunction()

# quillon_tests(<name> [DEPS <our libraries>...]): one test program from every *_test.cpp in the
# calling folder and below, linked with the shared fixture and registered with CTest.
function(quillon_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE quillon_test_support GTest::gtest_main)
  quillon_link(${name} quillon_platform ${ARG_DEPS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
endfunction()
