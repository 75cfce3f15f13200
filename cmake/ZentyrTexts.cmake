# zentyr_text_catalogue(name DATA file.json)
# A program's text catalogue: the accessors generated from its data file at build time, as a
# library linking the shared lookup (zentyr_texts). Its headers are found as
# "common/texts/<Module>.h" and "common/texts/Catalogue.h"; each program links only its own.
include_guard(GLOBAL)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZENTYR_TEXTS_GENERATOR ${PROJECT_SOURCE_DIR}/common/texts/generate_texts.py)

function(zentyr_text_catalogue name)
  _zentyr_parse("zentyr_text_catalogue(${name})" "" "DATA" "" ${ARGN})
  if(NOT ARG_DATA)
    message(FATAL_ERROR "zentyr_text_catalogue(${name}): needs DATA")
  endif()
  get_filename_component(data ${ARG_DATA} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  # The module list comes from the data, so a changed data file re-runs the configure step.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${data} ${ZENTYR_TEXTS_GENERATOR})
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${ZENTYR_TEXTS_GENERATOR} --list ${data}
    OUTPUT_VARIABLE listed RESULT_VARIABLE failed ERROR_VARIABLE why)
  if(failed)
    message(FATAL_ERROR "zentyr_text_catalogue(${name}): ${why}")
  endif()
  string(STRIP "${listed}" listed)
  string(REPLACE "\n" ";" listed "${listed}")
  list(TRANSFORM listed PREPEND ${out}/)
  add_custom_command(
    OUTPUT ${listed}
    COMMAND ${Python3_EXECUTABLE} ${ZENTYR_TEXTS_GENERATOR} ${data} ${out}
    DEPENDS ${data} ${ZENTYR_TEXTS_GENERATOR}
    COMMENT "Generating text accessors of ${name}"
    VERBATIM)
  zentyr_library(${name} SOURCES ${listed} DEPENDS zentyr_texts)
  target_include_directories(${name} BEFORE PUBLIC ${out})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()
