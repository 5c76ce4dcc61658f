# One helper per kind of target, so that every CMakeLists.txt reads the same.

set(ZOV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)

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

# zov_add_test(NAME SOURCES ... DEPENDS ... [QT] [LABELS ...])
#   One GoogleTest program per library area, registered with CTest.
#   Widget tests run on Qt's offscreen platform.
function(zov_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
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
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    LABELS "${ARG_LABELS}"
    TIMEOUT 600)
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
