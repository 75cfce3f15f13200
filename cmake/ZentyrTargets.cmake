# Target helpers: every folder's CMakeLists is a few lines through these.
include_guard(GLOBAL)

set(ZENTYR_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${ZENTYR_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${ZENTYR_BIN_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH ${ZENTYR_BIN_DIR})
# Installed, the programs and libraries lie together in one folder (cmake/ZentyrInstall.cmake)
# and find each other beside themselves, wherever the prefix is.
set(CMAKE_INSTALL_RPATH "$ORIGIN")
include(GNUInstallDirs)
set(ZENTYR_INSTALL_APPDIR ${CMAKE_INSTALL_LIBDIR}/zentyr)

find_program(ZENTYR_CCACHE ccache)
if(ZENTYR_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${ZENTYR_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZENTYR_CCACHE})
endif()

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

function(_zentyr_common_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ZENTYR_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(ZENTYR_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# The one argument parser of the helpers: fills ARG_* in the calling helper and stops on any
# argument the helper does not know. `what` names the call in the message.
macro(_zentyr_parse what options one multi)
  cmake_parse_arguments(ARG "${options}" "${one}" "${multi}" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${what}: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
endmacro()

# zentyr_library(name [STATIC] SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# Libraries are shared so that one process holds one copy of each (one simulated world,
# one registry); a plug-in core is STATIC so that its module can hide it whole.
function(zentyr_library name)
  _zentyr_parse("zentyr_library(${name})" "STATIC" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(ARG_STATIC)
    add_library(${name} STATIC ${ARG_SOURCES})
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY ZENTYR_SHARED_LIBRARIES ${name})
  endif()
  _zentyr_common_options(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
endfunction()

# zentyr_plugin_module(name SOURCES ... DEPENDS core...)
# A loadable module that exports only its load entry; everything linked into it is hidden.
function(zentyr_plugin_module name)
  _zentyr_parse("zentyr_plugin_module(${name})" "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  _zentyr_common_options(${name})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    PREFIX "lib")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
  if(NOT ZENTYR_SANITIZE AND NOT ZENTYR_FUZZ)
    # Sanitizer runtimes come from the program, so a sanitized module has undefined symbols.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# zentyr_program(name OUTPUT exe SOURCES ... DEPENDS ...)
function(zentyr_program name)
  _zentyr_parse("zentyr_program(${name})" "" "OUTPUT" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _zentyr_common_options(${name})
  # Its own functions named in stack texts (dladdr sees only exported symbols).
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  if(ARG_OUTPUT)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
endfunction()

# zentyr_test(name LABEL area SOURCES ... DEPENDS ... [MODULES plug-in targets it loads]
#             [ENVIRONMENT k=v ...] [TIMEOUT s] [SERIAL] [PLAIN] [ARGS ...])
# One GoogleTest binary per source folder; tests run in a fresh temporary home, and away from
# the developer's own desktop session: the display factory would take a real X server's
# video LUTs, a bus client the desktop's session bus, and colord the machine's system bus
# (an empty address would mean the standard socket). A test that wants a server or a bus
# starts its own. PLAIN: a program of its own (a C
# host, say) that passes by exiting with 0, linked without GoogleTest; ARGS: its arguments.
set(_zentyr_test_session "DISPLAY=;WAYLAND_DISPLAY=;XDG_SESSION_TYPE=;DBUS_SESSION_BUS_ADDRESS=;DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/system_bus_socket")
function(zentyr_test name)
  _zentyr_parse("zentyr_test(${name})" "SERIAL;PLAIN" "LABEL;TIMEOUT" "SOURCES;DEPENDS;MODULES;ENVIRONMENT;ARGS" ${ARGN})
  if(NOT ARG_LABEL)
    message(FATAL_ERROR "zentyr_test(${name}): LABEL is required")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  _zentyr_common_options(${name})
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  if(NOT ARG_PLAIN)
    target_link_libraries(${name} PRIVATE zentyr_test_support GTest::gtest GTest::gmock)
  endif()
  if(ARG_MODULES)
    add_dependencies(${name} ${ARG_MODULES})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name} ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZENTYR_BIN_DIR=${ZENTYR_BIN_DIR};ZENTYR_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;${_zentyr_test_session};${ARG_ENVIRONMENT}")
  if(ARG_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL ON)
  endif()
endfunction()

# zentyr_test_again(name OF test LABEL area [ENVIRONMENT k=v ...] [TIMEOUT s] [ARGS ...])
# The binary of zentyr_test `test` run once more as test `name` under another environment
# (other screens, say), so that its sources are compiled once; ARGS: its arguments (the cases
# of that environment, say).
function(zentyr_test_again name)
  _zentyr_parse("zentyr_test_again(${name})" "" "OF;LABEL;TIMEOUT" "ENVIRONMENT;ARGS" ${ARGN})
  if(NOT ARG_OF OR NOT ARG_LABEL)
    message(FATAL_ERROR "zentyr_test_again(${name}): OF and LABEL are required")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${ARG_OF} ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZENTYR_BIN_DIR=${ZENTYR_BIN_DIR};ZENTYR_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;${_zentyr_test_session};${ARG_ENVIRONMENT}")
endfunction()

# zentyr_fuzzer(name SOURCES ... DEPENDS ... [CORPUS dir])
# A fuzz build (clang, libFuzzer) fuzzes from the corpus for a short while; any other build
# replays the corpus once through the same entry as a smoke test.
function(zentyr_fuzzer name)
  _zentyr_parse("zentyr_fuzzer(${name})" "" "CORPUS" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ZENTYR_FUZZ)
    if(ARG_CORPUS)
      # The replaying main is compiled once for every fuzzer.
      if(NOT TARGET zentyr_corpus_replay)
        add_library(zentyr_corpus_replay OBJECT ${PROJECT_SOURCE_DIR}/tests/fuzz/CorpusReplay.cpp
                    ${PROJECT_SOURCE_DIR}/tests/support/AllocationWatch.cpp)
        _zentyr_common_options(zentyr_corpus_replay)
      endif()
      add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:zentyr_corpus_replay>)
      _zentyr_common_options(${name})
      target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
      add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
      set_tests_properties(${name} PROPERTIES LABELS fuzz ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  _zentyr_common_options(${name})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  if(ARG_CORPUS)
    # New inputs go to a scratch folder (the first one named), never into the source corpus.
    set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${scratch})
    add_test(NAME ${name} COMMAND ${name} -runs=2000 -max_total_time=30 ${scratch} ${ARG_CORPUS})
    set_tests_properties(${name} PROPERTIES LABELS fuzz ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# zentyr_benchmark(name SOURCES ... DEPENDS ...): Google Benchmark binaries, never run as tests.
function(zentyr_benchmark name)
  _zentyr_parse("zentyr_benchmark(${name})" "" "" "SOURCES;DEPENDS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  _zentyr_common_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
endfunction()

# zentyr_text_catalogue: generated text accessors.
include(ZentyrTexts)
