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
  # A catalogue of few texts may call nothing of libc, and --as-needed then drops it; Debian's
  # checks take a shared library without libc for one linked wrongly.
  target_link_options(${name} PRIVATE "LINKER:--no-as-needed" -lc)
endfunction()

# zentyr_translations(target QM_DIR dir TS file.ts ...)
# A program's translations as the lookup reads them: each <name>.ts becomes QM_DIR/<name>.qm
# through "lrelease -idbased" (the message ids are the lookup keys), built by `target`.
function(zentyr_translations target)
  _zentyr_parse("zentyr_translations(${target})" "" "QM_DIR" "TS" ${ARGN})
  if(NOT ARG_QM_DIR OR NOT ARG_TS)
    message(FATAL_ERROR "zentyr_translations(${target}): needs QM_DIR and TS")
  endif()
  find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
  set(qm_files)
  foreach(ts IN LISTS ARG_TS)
    get_filename_component(ts ${ts} ABSOLUTE)
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${ARG_QM_DIR}/${name}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_QM_DIR}
      COMMAND Qt6::lrelease -silent -idbased ${ts} -qm ${qm}
      DEPENDS ${ts} VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  add_custom_target(${target} DEPENDS ${qm_files})
endfunction()
