// The evaluator half of ProjectLanguageSuite: its row tables and the row
// runner, which evaluates each row through a fresh instance of the library.
#pragma once

#include <proitems.h>

#include <QtCore/qhash.h>
#include <QtCore/qprocess.h>
#include <QtCore/qstring.h>

namespace EvalTest {

// What every row hands to the library: the suite's fixtures and directories.
struct Fixture
{
    const QProcessEnvironment &environment;
    const QHash<ProKey, ProString> &properties;
    const QString &indir;
    const QString &outdir;
};

// Declares the columns "in", "out", "msgs" and "ok" and adds every row.
void proEvalData(const Fixture &fixture);

// --- Rows, as the builder units write them ---
// The columns "in", "out", "msgs" and "ok" that proEval reads.
void addColumns();
// Messages use "##:" for the evaluated file's name and a colon.
void addRow(const char *name, const QString &in, const QString &out, const QString &msgs = {},
            bool ok = true);
// Every line of `in` calls a function with a wrong argument count: each
// reports `usage` at its own line, and the evaluation still succeeds.
void addArgumentCountRow(const char *name, const QString &in, const QString &out,
                         const QString &usage);
// A path or other text as a project-language value.
QString quoted(const QString &text);

// --- Row builders of their own units ---
// Assignments, expansions and how split values travel (evaltest_basics.cpp).
void addAssignments();
void addExpansions();
void addEmptySplitRows();
// Conditions, loops, user functions and error() (evaltest_control.cpp).
void addControlStructs();
// qindir: the test-data directory as project text; outdir: the scratch directory.
void addReplaceFunctions(const QString &qindir, const QString &outdir);
void addTestFunctions(const QString &qindir, const Fixture &fixture);
// Replace functions at their limits: 64-bit sums, standard input, shell
// commands that read it, and directory trees with symbolic-link cycles; also
// error paths, output modes and exit codes the main table leaves out.
// The rows add a column "input", the bytes standard input holds meanwhile.
void replaceLimitsData(const Fixture &fixture);
void replaceLimits(const Fixture &fixture);
// Evaluates the current row and compares messages, result and variables.
void proEval(const Fixture &fixture);

} // namespace EvalTest
