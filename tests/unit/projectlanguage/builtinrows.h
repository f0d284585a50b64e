// Rows of ProjectLanguageEvalTest::evaluate for the built-in functions and the
// assignment operators: the behaviour that the suite's rows leave unchecked.
#pragma once

// Adds rows to the columns "in", "out", "msgs" and "ok" of evaluate_data().
void addBuiltinRows();
