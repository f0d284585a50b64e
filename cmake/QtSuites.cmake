# One-line helpers to declare the project's test programs.
#
#   add_suite(Name SOURCES a.cpp ... [LIBS lib ...] [LABEL subsystem] [X11]
#             [ENVIRONMENT VAR=value ...] [DEFINES NAME=value ...] [NO_TEST]
#             [FAIL_ON_SKIP] [SANITIZE [SANITIZE_ARGS arg ...]])
#
# builds a QtTest program from the current source folder, records that folder and
# its build folder for the program (QT_TESTCASE_SOURCEDIR, QT_TESTCASE_BUILDDIR),
# and registers it with CTest under its label. Each run writes a JUnit report
# and a plain-text log to build/reports/. Programs run offscreen; X11 ones run
# under an Xvfb of their own that the test command starts and stops
# (run-under-xvfb beside this file), and fail when any of their tests skips,
# as do FAIL_ON_SKIP programs, whose skips only a broken set-up can cause.
# The sanitizer build (QTSUITES_SANITIZE) builds and runs only the programs
# marked SANITIZE, with SANITIZE_ARGS (test functions, say) when given.

option(QTSUITES_SANITIZE "Build only the programs checked under sanitizers" OFF)
set(QTSUITES_REPORT_DIR "${CMAKE_BINARY_DIR}/reports")
file(MAKE_DIRECTORY "${QTSUITES_REPORT_DIR}")

function(add_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "X11;NO_TEST;SANITIZE;FAIL_ON_SKIP" "LABEL"
                          "SOURCES;LIBS;ENVIRONMENT;DEFINES;SANITIZE_ARGS")
    if(QTSUITES_SANITIZE AND NOT arg_SANITIZE)
        return()
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${arg_LIBS})
    target_compile_definitions(${name} PRIVATE
        QT_TESTCASE_SOURCEDIR="${CMAKE_CURRENT_SOURCE_DIR}"
        QT_TESTCASE_BUILDDIR="${CMAKE_CURRENT_BINARY_DIR}"
        ${arg_DEFINES})
    if(arg_NO_TEST)
        return()
    endif()
    if(NOT arg_LABEL)
        set(arg_LABEL misc)
    endif()
    if(arg_SANITIZE)
        list(APPEND arg_LABEL sanitize)
    endif()

    set(command $<TARGET_FILE:${name}>
        -o "${QTSUITES_REPORT_DIR}/${name}.xml,junitxml"
        -o "${QTSUITES_REPORT_DIR}/${name}.txt,txt"
        -o -,txt)
    if(QTSUITES_SANITIZE)
        list(APPEND command ${arg_SANITIZE_ARGS})
    endif()
    if(arg_X11)
        set(command bash "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run-under-xvfb" ${command})
        set(platform QT_QPA_PLATFORM=xcb)
    else()
        set(platform QT_QPA_PLATFORM=offscreen)
    endif()
    add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${name} PROPERTIES
        LABELS "${arg_LABEL}"
        ENVIRONMENT "${platform};LC_ALL=C.UTF-8;${arg_ENVIRONMENT}"
        TIMEOUT 1200)
    if(arg_X11 OR arg_FAIL_ON_SKIP)
        # Nothing these programs need can be missing (X11 ones bring their own
        # X server): a skipped test means a broken set-up.
        set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "SKIP   :")
    endif()
endfunction()

# add_child_program(Name SOURCE file.cpp [LIBS lib ...]): a program that other
# processes start; it carries no test of its own.
function(add_child_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE" "LIBS")
    if(QTSUITES_SANITIZE)
        return()
    endif()
    add_executable(${name} ${arg_SOURCE})
    if(arg_LIBS)
        target_link_libraries(${name} PRIVATE ${arg_LIBS})
    endif()
endfunction()
