// Checks the contract of ExitHelper: for each subtest name, what reaches each
// stream and with which status the process ends. Standard input stays open
// and silent throughout, and every run is bounded by a time-out.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPluginLoader>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

const QString helperPath = QStringLiteral(EXITHELPER_PATH);
constexpr int runTimeout = 20000;

struct Run
{
    QByteArray out;
    QByteArray err;
    int status = -1;
};

// Starts the program with standard input open but never written, and waits.
// A run that does not end in time is killed and reported as a failure.
void runHelper(const QString &program, const QStringList &arguments, Run *result)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // Left in place, the framework warns about the value; the helper must drop it.
    environment.insert(u"QT_SCALE_FACTOR_ROUNDING_POLICY"_s, u"bogus"_s);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    if (!process.waitForFinished(runTimeout)) {
        process.kill();
        process.waitForFinished();
        QFAIL(qPrintable(u"%1 %2 did not end within %3 ms; standard error: %4"_s.arg(
                program, arguments.join(u' '), QString::number(runTimeout),
                QString::fromLocal8Bit(process.readAllStandardError()))));
    }
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    result->out = process.readAllStandardOutput();
    result->err = process.readAllStandardError();
    result->status = process.exitCode();
}

}

class ExitHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void exitWithPlugins_data();
    void exitWithPlugins();
    void mainAppInAThread();
};

void ExitHelperTest::initTestCase()
{
    QVERIFY2(QFile::exists(helperPath), qPrintable(helperPath));
}

void ExitHelperTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expectedOut");
    QTest::addColumn<QByteArray>("expectedErr");
    QTest::addColumn<int>("expectedStatus");

    const QByteArray program = helperPath.toLocal8Bit();
    QTest::newRow("no subtest prints usage")
        << QStringList() << program + " <subtest>\n" << QByteArray() << 1;

    const auto unknown = [&](const char *tag, const QString &name) {
        QTest::newRow(tag) << QStringList{name} << QByteArray()
                           << program + ": unknown test " + name.toLocal8Bit() + '\n' << 1;
    };
    unknown("unknown name", u"noSuchTest"_s);
    unknown("lower-case name", u"exitfromeventloop"_s);
    unknown("upper-case name", u"EXITWITHPLUGINS"_s);
    unknown("prefix of a name", u"exitFrom"_s);
    unknown("name with suffix", u"exitFromThreadX"_s);
    unknown("empty name", QString());

    // The exit subtests end from inside the process: nothing printed, status 0.
    for (const char *name : {"exitFromEventLoop", "exitFromThread", "exitFromThreadedEventLoop"})
        QTest::newRow(name) << QStringList{QString::fromLatin1(name)} << QByteArray()
                            << QByteArray() << 0;
    QTest::newRow("further arguments go to the application")
        << QStringList{u"exitFromEventLoop"_s, u"-style"_s, u"fusion"_s} << QByteArray()
        << QByteArray() << 0;
}

void ExitHelperTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expectedOut);
    QFETCH(QByteArray, expectedErr);
    QFETCH(int, expectedStatus);

    Run run;
    runHelper(helperPath, arguments, &run);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(run.out, expectedOut);
    QCOMPARE(run.err, expectedErr);
    QCOMPARE(run.status, expectedStatus);
}

void ExitHelperTest::exitWithPlugins_data()
{
    QTest::addColumn<QString>("pluginSource");
    QTest::addColumn<QByteArray>("pluginText");
    QTest::addColumn<bool>("loads");

    QTest::newRow("no plugin file") << QString() << QByteArray() << false;
    QTest::newRow("file that is no plugin") << QString() << "not a plugin\n"_ba << false;
    QTest::newRow("loadable plugin") << QStringLiteral(FIXTURE_PLUGIN_PATH) << QByteArray()
                                     << true;
}

// The plugin is looked for beside the program, so a copy of the program runs
// in a directory of its own.
void ExitHelperTest::exitWithPlugins()
{
    QFETCH(QString, pluginSource);
    QFETCH(QByteArray, pluginText);
    QFETCH(bool, loads);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(u"ExitHelper"_s);
    QVERIFY(QFile::copy(helperPath, program));
    const QString pluginFile = dir.filePath(u"ExitHelper_widgets_plugin.so"_s);
    if (!pluginSource.isEmpty())
        QVERIFY(QFile::copy(pluginSource, pluginFile));
    if (!pluginText.isEmpty()) {
        QFile file(pluginFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pluginText);
    }

    QByteArray expectedErr;
    {
        // The loader's own error text for the same path, as the helper sees it.
        QPluginLoader loader(dir.filePath(u"ExitHelper_widgets_plugin"_s));
        QCOMPARE(loader.instance() != nullptr, loads);
        if (!loads) {
            QVERIFY(!loader.errorString().isEmpty());
            expectedErr = "Did not get an instance from the plugin: "
                    + loader.errorString().toLocal8Bit() + '\n';
        }
    }

    Run run;
    runHelper(program, {u"exitWithPlugins"_s}, &run);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, expectedErr);
    QCOMPARE(run.status, 0);
}

// The helper reports a main-thread id that outlives the application object; a
// framework that resets it leaves the output empty. Either way the status is 0.
// Which of the two this framework does, a probe of its own tells, so that a
// helper that never reports cannot pass where the id is kept.
void ExitHelperTest::mainAppInAThread()
{
    Run probe;
    runHelper(QStringLiteral(MAINTHREADIDPROBE_PATH), {}, &probe);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(probe.status, 0);
    QVERIFY2(probe.out == "kept\n" || probe.out == "reset\n", probe.out.constData());

    Run run;
    runHelper(helperPath, {u"mainAppInAThread"_s}, &run);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    if (probe.out == "reset\n") {
        QCOMPARE(run.out, QByteArray());
        return;
    }

    static const QRegularExpression extant(
            uR"(^QCoreApplicationPrivate::theMainThreadId \((0x[0-9a-f]+)\) still extant )"
            uR"(\(native handle (0x[0-9a-f]+)\)\n$)"_s);
    const QRegularExpressionMatch match = extant.match(QString::fromLatin1(run.out));
    QVERIFY2(match.hasMatch(), run.out.constData());
    // The id left behind is that of the thread that built the application.
    QCOMPARE(match.captured(1), match.captured(2));
}

QTEST_GUILESS_MAIN(ExitHelperTest)
#include "ExitHelperTest.moc"
