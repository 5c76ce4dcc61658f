# One helper per kind of target, so that every CMakeLists.txt reads the same.

set(ZOV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
# The build prints no warning: a new one fails it (ZOV_AVISOS_SAO_ERROS, on unless a developer turns
# it off for an experiment). Qt's and GoogleTest's headers come from imported targets, included as
# system headers, so only the project's own code is judged.
# Every target of the tree is the project's own (the helper programs of the tests too).
option(ZOV_AVISOS_SAO_ERROS "Warnings of the project's own code fail the build" ON)
if(ZOV_AVISOS_SAO_ERROS)
  add_compile_options(-Werror)
endif()

# Each test case's time limit. A case takes seconds; the limit finds a hung one soon on a loaded
# machine with a wide margin, and the tests' own guard for a wait (apoio/Espera.h, kGuardaMs) is
# shorter, so that a hung wait fails with its message. The few long cases (LONGOS in
# zov_add_test) carry the label `longo` and a limit of their own.
# A build whose code runs several times slower (ThreadSanitizer's: scripts/test-sanitizers.sh
# --fios) multiplies both, and the tests' guards with them (ZOV_ESCALA_PRAZOS, given to every
# target when it is not 1), so that a case that misses its limit there is a race or a hang, not the
# instrumented code's pace.
set(ZOV_ESCALA_PRAZOS 1 CACHE STRING "Multiplier of the tests' time limits and guards (a slower build's)")
if(NOT ZOV_ESCALA_PRAZOS MATCHES "^[1-9][0-9]?$" OR ZOV_ESCALA_PRAZOS GREATER 20)
  message(FATAL_ERROR "ZOV_ESCALA_PRAZOS must be a whole number from 1 to 20: ${ZOV_ESCALA_PRAZOS}")
endif()
math(EXPR ZOV_PRAZO_CASO "120 * ${ZOV_ESCALA_PRAZOS}")
math(EXPR ZOV_PRAZO_LONGO "600 * ${ZOV_ESCALA_PRAZOS}")
# The guards are compiled in; the plain build's flags stay as they were (and its cache with them).
if(NOT ZOV_ESCALA_PRAZOS EQUAL 1)
  add_compile_definitions(ZOV_ESCALA_PRAZOS=${ZOV_ESCALA_PRAZOS})
endif()

# zov_add_library(NAME SOURCES ... DEPENDS ... [QT])
#   A subsystem library. Public headers are included as "folder/Header.h" from src/.
function(zov_add_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ZOV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

include(GoogleTest)

# zov_add_test(NAME SOURCES ... DEPENDS ... [QT] [LABELS ...] [LONGOS regex ...])
#   One GoogleTest program per library area. Each of its cases is a CTest entry of its own,
#   "NAME.Suite.Case" ("NAME.Instance/Suite.Case/Param" for a table), run in a process of its own
#   with the limit ZOV_PRAZO_CASO: no entry grows with its program, and `ctest -R '^NAME\.'` still
#   runs the whole program. The cases whose names (without "NAME.") match a LONGOS expression get
#   the label `longo` and the limit ZOV_PRAZO_LONGO (an expression with parentheses is quoted, or
#   CMake splits it). The cases are listed when CTest starts (the
#   program asked for its list once it is built anew), so a case added needs no new configure.
#   Widget tests run on Qt's offscreen platform.
function(zov_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPENDS;LABELS;LONGOS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ZOV_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    ZOV_PROGRAM_DIR="${ZOV_PROGRAM_DIR}"
    ZOV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZOV_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main Threads::Threads)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  # The names are gtest's own (NO_PRETTY_VALUES: a table's case keeps its index or its given name).
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    TEST_LIST ${name}_casos
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${ZOV_PRAZO_CASO})
  # The entries' properties are set by a file read after the list (gtest_discover_tests' own
  # PROPERTIES would cut the list of environment variables at its first item).
  set(propriedades "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  set(longos "")
  if(ARG_LONGOS)
    list(JOIN ARG_LONGOS "|" longos)
    set(rotulos_longos ${ARG_LABELS} longo)
    set(longos "  foreach(caso IN LISTS ${name}_casos)\n    string(LENGTH \"${name}.\" inicio)\n    string(SUBSTRING \"\${caso}\" \${inicio} -1 nome)\n    if(nome MATCHES \"${longos}\")\n      set_tests_properties(\"\${caso}\" PROPERTIES LABELS \"${rotulos_longos}\" TIMEOUT ${ZOV_PRAZO_LONGO})\n    endif()\n  endforeach()\n")
  endif()
  set(arquivo ${CMAKE_CURRENT_BINARY_DIR}/${name}_propriedades.cmake)
  file(GENERATE OUTPUT ${arquivo} CONTENT
    "if(${name}_casos)\n  set_tests_properties(\${${name}_casos} PROPERTIES\n    ENVIRONMENT \"${propriedades}\"\n    LABELS \"${ARG_LABELS}\"\n    TIMEOUT ${ZOV_PRAZO_CASO})\n${longos}endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${arquivo})
endfunction()

# zov_add_program(NAME SOURCES ... DEPENDS ...)
#   One of the programs laid out in the program folder.
function(zov_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZOV_PROGRAM_DIR} AUTOMOC ON)
  target_compile_options(${name} PRIVATE ${ZOV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
endfunction()
