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
// Evaluates the current row and compares messages, result and variables.
void proEval(const Fixture &fixture);

} // namespace EvalTest
