# Runs ThrowingSuite and passes only on its designed outcome: two failures and
# two skips, each thrown out of its test function at the first failed check or
# skip, so that no check after it reports anything.
#   cmake -DPROGRAM=path -DREPORT=file.txt -P checkoutcome.cmake

# A marker beside the report tells the summary that the failures it lists are
# the designed ones; it exists only after a run that ended as designed.
string(REGEX REPLACE "\\.txt$" ".outcome" marker "${REPORT}")
file(REMOVE "${marker}")

execute_process(COMMAND "${PROGRAM}" -o -,txt
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
file(WRITE "${REPORT}" "${output}")
message("${output}${errors}")

set(problems "")

if(NOT status STREQUAL "2")
    list(APPEND problems "exit status ${status}, expected 2 (the number of failed test functions)")
endif()

set(expected
    "FAIL!  : tst_ThrowingSuite::throwOnFail() Compared values are not the same\n   Actual   (i) : 17\n   Expected (42): 42\n"
    "SKIP   : tst_ThrowingSuite::throwOnSkip() skipped\n"
    "FAIL!  : tst_ThrowingSuite::throwOnFailWorksFromConcurrent() The computed value is expected to be different from the baseline, but is not\n   Computed (i) : 42\n   Baseline (42): 42\n"
    "SKIP   : tst_ThrowingSuite::throwOnSkipWorksFromConcurrent() skipped from QtConcurrent::run()\n"
    "Totals: 2 passed, 2 failed, 2 skipped, 0 blacklisted,")
foreach(text IN LISTS expected)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
        list(APPEND problems "missing from the report: ${text}")
    endif()
endforeach()

# The checks that only run when a failure or skip did not throw.
set(unreachable "(67)" "'false' returned FALSE" "QtConcurrent::run(&function, 42).result()"
                "QtConcurrent::run(lambda).result()")
foreach(text IN LISTS unreachable)
    string(FIND "${output}" "${text}" at)
    if(NOT at EQUAL -1)
        list(APPEND problems "a check after a thrown failure or skip was reported: ${text}")
    endif()
endforeach()

foreach(kind "FAIL!  :" "SKIP   :")
    string(REGEX MATCHALL "(^|\n)${kind}" found "${output}")
    list(LENGTH found count)
    if(NOT count EQUAL 2)
        list(APPEND problems "${count} lines starting \"${kind}\", expected 2")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "ThrowingSuite did not end as designed:\n  ${text}")
endif()
file(WRITE "${marker}" "as designed\n")
message(STATUS "ThrowingSuite ended as designed: two thrown failures, two thrown skips")
