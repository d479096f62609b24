# Shared settings for every Quillon target, and the functions that make the layers' libraries.
#
# Layers are enforced by the build. No target has the repository root on its include path: a target
# sees its own headers and those of the targets it links, each through a generated include root
# (build/include/<target>/) whose files forward "ui/popups/win_popup.h" to the header in the source
# tree. Linking a target PUBLIC hands its root on, so a layer sees what its dependencies see.
# Every exposed header also has a stub in the layer fence (build/include/layer_fence/), which the
# compiler searches after everything else (-idirafter): an include of a header whose target is not
# linked finds the stub, and its #error names the header, its target and the rule. The README's
# Layout table lists what each target links; scripts/check_layers.cmake holds the code and the
# CMakeLists files to that table.

set(QUILLON_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)
set(QUILLON_LAYER_FENCE ${QUILLON_INCLUDE_ROOTS}/layer_fence)

add_library(quillon_options INTERFACE)
target_compile_options(quillon_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -idirafter ${QUILLON_LAYER_FENCE})
# GCC 12 at -O2 warns that the copies inside std::string may overlap (in char_traits.h), which they
# cannot: a known fault of that release's -Wrestrict. Other compilers keep the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quillon_options INTERFACE -Wno-restrict)
endif()
if(QUILLON_SANITIZE)
  target_compile_options(quillon_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(quillon_options INTERFACE -fsanitize=address,undefined)
endif()
if(QUILLON_DEV_BUILD)
  target_compile_definitions(quillon_options INTERFACE QUILLON_DEV_BUILD=1)
endif()

# Folders that only development builds compile (QUILLON_DEV_BUILD): the developer console's engine
# package, its commands, the headless console script, the console's window and their tests. A
# program built without the flag carries none of their code; code elsewhere reaches them only under
# #ifdef QUILLON_DEV_BUILD.
set(QUILLON_DEV_FOLDERS platform/console console/commands app/console app/desktop/console
                        tests/platform/console tests/console/commands tests/app/console)

# quillon_drop_dev_files(<list variable>)
# Removes the files under QUILLON_DEV_FOLDERS (paths absolute or from the repository root) from the
# list, unless this is a development build.
function(quillon_drop_dev_files var)
  if(QUILLON_DEV_BUILD)
    return()
  endif()
  set(kept)
  foreach(file IN LISTS ${var})
    get_filename_component(absolute ${file} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${absolute})
    set(dev FALSE)
    foreach(folder IN LISTS QUILLON_DEV_FOLDERS)
      if(relative MATCHES "^${folder}/")
        set(dev TRUE)
      endif()
    endforeach()
    if(NOT dev)
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# quillon_expose(<target> <PUBLIC|PRIVATE|INTERFACE> <header>...)
# Gives <target> (and, unless PRIVATE, the targets that link it) the headers, named by their paths
# from the repository root, through <target>'s include root; fences them for everyone else.
function(quillon_expose target scope)
  set(root ${QUILLON_INCLUDE_ROOTS}/${target})
  foreach(header IN LISTS ARGN)
    set(source "${PROJECT_SOURCE_DIR}/${header}")
    # Files are rewritten only when their text changes, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${root}/${header} CONTENT "#include \"${source}\"\n" @ONLY)
    file(CONFIGURE OUTPUT ${QUILLON_LAYER_FENCE}/${header}
         CONTENT "// Found only when no linked target provides this header: see cmake/Quillon.cmake.\n#error \"Layer rule: ${header} belongs to ${target}; only a target that links ${target} may include it (README.md, Layout)\"\n"
         @ONLY)
    set_property(GLOBAL APPEND PROPERTY QUILLON_GENERATED_HEADERS ${root}/${header} ${QUILLON_LAYER_FENCE}/${header})
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# Headers forwarded or fenced by an earlier configure whose source has since gone are removed, so a
# moved header cannot still be found under its old name.
function(quillon_prune_generated_headers)
  get_property(kept GLOBAL PROPERTY QUILLON_GENERATED_HEADERS)
  file(GLOB_RECURSE stale LIST_DIRECTORIES false ${QUILLON_INCLUDE_ROOTS}/*)
  if(stale AND kept)
    list(REMOVE_ITEM stale ${kept})
  endif()
  if(stale)
    file(REMOVE ${stale})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quillon_prune_generated_headers)

# quillon_library(<name> [FOLDERS <folder>...] [USES <target>...] [LIBS <library>...])
# One layer: a static library of every .cpp under its folders (default: the calling folder), whose
# headers are every .h under them (under QUILLON_DEV_FOLDERS: in development builds only). USES names
# the Quillon targets it includes from, LIBS third-party libraries; both are linked PUBLIC.
function(quillon_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;USES;LIBS" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS .)
  endif()
  set(sources)
  set(headers)
  foreach(folder IN LISTS ARG_FOLDERS)
    get_filename_component(dir ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB_RECURSE folder_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${dir}/*.h)
    list(APPEND sources ${folder_sources})
    list(APPEND headers ${folder_headers})
  endforeach()
  quillon_drop_dev_files(sources)
  quillon_drop_dev_files(headers)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)  # headers only
    set(scope INTERFACE)
  endif()
  target_link_libraries(${name} ${scope} quillon_options ${ARG_USES} ${ARG_LIBS})
  quillon_expose(${name} ${scope} ${headers})
endfunction()

# quillon_tests(<name> USES <target>...)
# One test program from every *_test.cpp in the calling folder and below and its tested_layers.cpp
# (what it registers), linked with the shared fixture and main and with the targets it tests,
# registered with CTest.
function(quillon_tests name)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  quillon_drop_dev_files(sources)
  if(NOT sources)
    return()
  endif()
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tested_layers.cpp)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    message(FATAL_ERROR "${folder}/tested_layers.cpp is missing: it defines Testing::RegisterTestedLayers, "
                        "which calls the Register functions of the layers ${name} links")
  endif()
  add_executable(${name} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/tested_layers.cpp)
  target_link_libraries(${name} PRIVATE quillon_test_support ${ARG_USES})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 600)
endfunction()
