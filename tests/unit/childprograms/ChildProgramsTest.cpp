// Checks the contracts of the child programs: bytes on each stream, how they
// end and with which status.
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cerrno>

#include <signal.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Joins the name onto the directory fixed at build time as CHILDPROGRAMS_DIR; every test starts
// its child through this path, so a program missing from that directory makes waitForStarted fail.
QString programPath(const QString &name)
{
    return QDir(QStringLiteral(CHILDPROGRAMS_DIR)).filePath(name);
}

// Builds the exact output expected from NumberPrinter and EarlyQuitter: lines numbered 0 to 10239,
// each followed by the suffix. For example, the suffix " -this is a number\n" gives "0 -this is a
// number\n1 -this is a number\n" and so on.
QByteArray numberedLines(const char *suffix)
{
    QByteArray all;
    for (int i = 0; i < 10240; ++i)
        all += QByteArray::number(i) + suffix;
    return all;
}

}

// Each slot uses a fresh QProcess. normalExit covers every child that ends by itself, row by row.
// The other slots cover children that must be killed or signalled, or whose output cannot be fixed
// in a table.
class ChildProgramsTest : public QObject
{
    Q_OBJECT

private slots:
    void normalExit_data();
    void normalExit();
    void mirrorToNulWaitsForZeroByte();
    void gentleQuitterIgnoresTerminate();
    void sleeperEndsBySignal();
    void tumblerCrashesWithoutCore();
    void twicePrinterRepeatsSeed();
};

// The input column is written to the child's standard input, which is then closed. expectedStatus
// is compared with exitCode only after a normal exit.
void ChildProgramsTest::normalExit_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expectedOut");
    QTest::addColumn<QByteArray>("expectedErr");
    QTest::addColumn<int>("expectedStatus");

    // The explicit length 7 keeps the zero byte and "def"; a constructor taking only a char
    // pointer would stop at the zero byte. The "abc" expected back shows that nothing after the
    // zero byte is echoed.
    const QByteArray abcZeroDef("abc\0def", 7);
    QTest::newRow("MirrorBoth stops at zero byte")
        << u"MirrorBoth"_s << QStringList() << abcZeroDef << "abc"_ba << "abc"_ba << 0;
    QTest::newRow("MirrorBoth stops at end of input")
        << u"MirrorBoth"_s << QStringList() << "xy"_ba << "xy"_ba << "xy"_ba << 0;
    QTest::newRow("Reflector stops at zero byte")
        << u"Reflector"_s << QStringList() << abcZeroDef << "abc"_ba << QByteArray() << 0;
    QTest::newRow("MirrorToNul stops at zero byte")
        << u"MirrorToNul"_s << QStringList() << abcZeroDef << "abc"_ba << "abc"_ba << 0;
    // All 40 input bytes are the same letter, so this row checks only that 31 of them come out.
    QTest::newRow("TailCollector keeps 31 of 40 bytes")
        << u"TailCollector"_s << QStringList() << QByteArray(40, 'q') << QByteArray(31, 'q')
        << QByteArray() << 0;
    QTest::newRow("TailCollector prints up to zero byte")
        << u"TailCollector"_s << QStringList() << QByteArray("ab\0cd", 5) << "ab"_ba
        << QByteArray() << 0;
    QTest::newRow("PingPonger answers once")
        << u"PingPonger"_s << QStringList{u"x"_s} << "y"_ba << "x\nx\n"_ba << QByteArray() << 0;
    // With no input, PingPonger still prints its argument once, then ends with status 255 instead
    // of answering.
    QTest::newRow("PingPonger without input")
        << u"PingPonger"_s << QStringList{u"x"_s} << QByteArray() << "x\n"_ba << QByteArray() << 255;
    QTest::newRow("StatusSetter 3") << u"StatusSetter"_s << QStringList{u"3"_s} << QByteArray()
                                    << QByteArray() << QByteArray() << 3;
    // The platform keeps only the low eight bits of the exit status, so 256 gives 0, 300 gives 300
    // - 256 = 44, and -1 gives 255.
    QTest::newRow("StatusSetter 256 wraps") << u"StatusSetter"_s << QStringList{u"256"_s}
                                            << QByteArray() << QByteArray() << QByteArray() << 0;
    QTest::newRow("StatusSetter 300 wraps") << u"StatusSetter"_s << QStringList{u"300"_s}
                                            << QByteArray() << QByteArray() << QByteArray() << 44;
    QTest::newRow("StatusSetter -1") << u"StatusSetter"_s << QStringList{u"-1"_s} << QByteArray()
                                     << QByteArray() << QByteArray() << 255;
    // These rows fix how the argument is read: a leading blank is skipped, trailing text after the
    // digits is ignored, text without digits gives 0, and no argument at all gives 255.
    QTest::newRow("StatusSetter leading space and trailing text")
        << u"StatusSetter"_s << QStringList{u" 7x"_s} << QByteArray() << QByteArray()
        << QByteArray() << 7;
    QTest::newRow("StatusSetter not a number") << u"StatusSetter"_s << QStringList{u"abc"_s}
                                               << QByteArray() << QByteArray() << QByteArray() << 0;
    QTest::newRow("StatusSetter without argument") << u"StatusSetter"_s << QStringList()
                                                   << QByteArray() << QByteArray() << QByteArray()
                                                   << 255;
    // The VarTeller rows depend on the environment that normalExit builds. A set variable prints
    // its value, an empty one prints nothing with status 0, and an unset one gives status 1, so
    // empty and unset can be told apart.
    QTest::newRow("VarTeller set variable")
        << u"VarTeller"_s << QStringList{u"CHILDPROGRAMS_SET"_s} << QByteArray() << "value 1"_ba
        << QByteArray() << 0;
    QTest::newRow("VarTeller empty variable")
        << u"VarTeller"_s << QStringList{u"CHILDPROGRAMS_EMPTY"_s} << QByteArray() << QByteArray()
        << QByteArray() << 0;
    QTest::newRow("VarTeller unset variable")
        << u"VarTeller"_s << QStringList{u"CHILDPROGRAMS_UNSET"_s} << QByteArray() << QByteArray()
        << QByteArray() << 1;
    QTest::newRow("VarTeller without argument") << u"VarTeller"_s << QStringList() << QByteArray()
                                                << QByteArray() << QByteArray() << 1;
    // TripleReader reports on standard error only. A missing number is read as 0, and empty input
    // prints nothing at all.
    QTest::newRow("TripleReader three numbers")
        << u"TripleReader"_s << QStringList() << "1 2 3"_ba << QByteArray() << "1 2 3\n"_ba << 0;
    QTest::newRow("TripleReader empty input") << u"TripleReader"_s << QStringList() << QByteArray()
                                              << QByteArray() << QByteArray() << 0;
    QTest::newRow("TripleReader missing numbers read as 0")
        << u"TripleReader"_s << QStringList() << "7"_ba << QByteArray() << "7 0 0\n"_ba << 0;
    // The output is compared byte for byte, so any line lost, doubled or reordered among the 10240
    // fails the row.
    QTest::newRow("NumberPrinter 10240 lines")
        << u"NumberPrinter"_s << QStringList() << QByteArray()
        << numberedLines(" -this is a number\n") << QByteArray() << 0;
    QTest::newRow("EarlyQuitter 10240 lines")
        << u"EarlyQuitter"_s << QStringList() << QByteArray()
        << numberedLines(" dead while reading\n") << QByteArray() << 0;
    QTest::newRow("QuietExiter") << u"QuietExiter"_s << QStringList() << QByteArray()
                                 << QByteArray() << QByteArray() << 0;
}

// Runs one child with a fixed environment, feeds it the row's input, and checks the exit kind,
// both streams and the status.
void ChildProgramsTest::normalExit()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expectedOut);
    QFETCH(QByteArray, expectedErr);
    QFETCH(int, expectedStatus);

    QProcess process;
    // The environment starts from the test's own, with CHILDPROGRAMS_SET forced to "value 1",
    // CHILDPROGRAMS_EMPTY forced to an empty string and CHILDPROGRAMS_UNSET removed. This keeps
    // the VarTeller rows independent of the caller's environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"CHILDPROGRAMS_SET"_s, u"value 1"_s);
    environment.insert(u"CHILDPROGRAMS_EMPTY"_s, QString());
    environment.remove(u"CHILDPROGRAMS_UNSET"_s);
    process.setProcessEnvironment(environment);
    process.start(programPath(program), arguments);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    // Closing the write channel gives the child end of input. Rows without a zero byte, such as
    // MirrorBoth with "xy", rely on this to end instead of running into the time-out.
    process.write(input);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));

    // The exit kind is checked first, so that a crashing child is reported as a crash rather than
    // as wrong output.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.readAllStandardOutput(), expectedOut);
    QCOMPARE(process.readAllStandardError(), expectedErr);
    QCOMPARE(process.exitCode(), expectedStatus);
}

// Complements the "MirrorToNul stops at zero byte" row: without a zero byte, closing standard
// input does not end the program.
void ChildProgramsTest::mirrorToNulWaitsForZeroByte()
{
    QProcess process;
    process.start(programPath(u"MirrorToNul"_s));
    QVERIFY(process.waitForStarted());
    process.write("abc");
    process.closeWriteChannel();
    // Polls standard output, the default read channel, until all three bytes have been echoed.
    // Only then is the program checked to still be running.
    QTRY_COMPARE(process.bytesAvailable(), 3);
    // End of input does not end it.
    QVERIFY(!process.waitForFinished(1000));
    QCOMPARE(process.state(), QProcess::Running);
    // After the kill, QProcess reports CrashExit, and the bytes echoed earlier can still be read
    // from both streams.
    process.kill();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.readAllStandardOutput(), "abc"_ba);
    QCOMPARE(process.readAllStandardError(), "abc"_ba);
}

void ChildProgramsTest::gentleQuitterIgnoresTerminate()
{
    QProcess process;
    process.start(programPath(u"GentleQuitter"_s));
    QVERIFY(process.waitForStarted());
    // The first terminate is sent only after the child has printed its "Ready" line.
    QVERIFY(process.waitForReadyRead(30000));
    QCOMPARE(process.readLine(), "Ready\n"_ba);

    QElapsedTimer timer;
    timer.start();
    // On Unix, terminate sends SIGTERM. The first one must not end the child within one second.
    process.terminate();
    QVERIFY(!process.waitForFinished(1000));
    // A second SIGTERM ends it, and the child still exits normally with status 0.
    process.terminate();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // It sleeps five seconds in all; part of that passed before the timer.
    QVERIFY2(timer.elapsed() > 3000, qPrintable(QString::number(timer.elapsed())));
}

// Sleeper writes "ready.\n" (7 bytes) to each stream, then waits. SIGTERM ends it, and QProcess
// then reports CrashExit with the signal number as exitCode.
void ChildProgramsTest::sleeperEndsBySignal()
{
    QProcess process;
    process.start(programPath(u"Sleeper"_s));
    QVERIFY(process.waitForStarted());
    QTRY_COMPARE(process.bytesAvailable(), 7);
    QCOMPARE(process.readAllStandardOutput(), "ready.\n"_ba);
    // bytesAvailable counts only the current read channel, so the channel is switched before
    // polling standard error.
    process.setReadChannel(QProcess::StandardError);
    QTRY_COMPARE(process.bytesAvailable(), 7);
    QCOMPARE(process.readAllStandardError(), "ready.\n"_ba);
    QVERIFY(!process.waitForFinished(500));
    process.terminate();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), SIGTERM);
}

void ChildProgramsTest::tumblerCrashesWithoutCore()
{
    // The child runs in an empty temporary directory, so that a core file written to its working
    // directory would show up in the final entry list.
    QTemporaryDir workDir;
    QVERIFY(workDir.isValid());
    QProcess process;
    process.setWorkingDirectory(workDir.path());
    // The environment may already forbid core files. Lift the child's soft
    // limit to its hard one, so that only Tumbler's own code can keep the core
    // file away.
    process.setChildProcessModifier([&process] {
        struct rlimit limit;
        // The modifier runs in the child before the program is executed. failChildProcessModifier
        // makes the start fail with the given text, which waitForStarted then reports through
        // errorString.
        if (getrlimit(RLIMIT_CORE, &limit) != 0)
            process.failChildProcessModifier("getrlimit(RLIMIT_CORE)", errno);
        // With a hard limit of 0 the soft limit cannot be raised, so the test fails rather than
        // passing without checking anything.
        if (limit.rlim_max == 0)
            process.failChildProcessModifier("the hard core-file limit is 0");
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_CORE, &limit) != 0)
            process.failChildProcessModifier("setrlimit(RLIMIT_CORE)", errno);
    });
    process.start(programPath(u"Tumbler"_s));
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    // The trap built-in raises SIGILL on x86-64 and SIGTRAP elsewhere.
    QVERIFY2(process.exitCode() == SIGILL || process.exitCode() == SIGTRAP,
             qPrintable(QString::number(process.exitCode())));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(process.readAllStandardError(), QByteArray());
    // Hidden files are listed too, so a core file with any name in the working directory fails the
    // test.
    QCOMPARE(QDir(workDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void ChildProgramsTest::twicePrinterRepeatsSeed()
{
    QProcess process;
    process.start(programPath(u"TwicePrinter"_s));
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // Splitting "N\nN\n" on line breaks gives three parts, the last one empty. This shows that
    // exactly two lines were printed and that both end in a line break.
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(2), QByteArray());
    bool ok = false;
    // The first line must parse as an unsigned 64-bit number, and the second must repeat it
    // exactly.
    lines.at(0).toULongLong(&ok);
    QVERIFY(ok);
    QCOMPARE(lines.at(1), lines.at(0));
}

// Expands to a main() that builds a QCoreApplication and runs every slot of ChildProgramsTest.
QTEST_GUILESS_MAIN(ChildProgramsTest)
#include "ChildProgramsTest.moc"
