// The runner's throw-on-fail and throw-on-skip mode, switched on at compile
// time: a failed check or a skip leaves the test function by throwing, in the
// test's own thread and inside a task on the global thread pool. The failures
// and skips are the point; CTest judges the runner's report of them.
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#if !defined(QTEST_THROW_ON_FAIL) || !defined(QTEST_THROW_ON_SKIP)
#  error "This program needs QTEST_THROW_ON_FAIL and QTEST_THROW_ON_SKIP"
#endif

static int function(int i)
{
    QCOMPARE_NE(i, 42);
    return 17;
}

class tst_ThrowingSuite : public QObject
{
    Q_OBJECT

private slots:
    void throwOnFail() const;
    void throwOnSkip() const;
    void throwOnFailWorksFromConcurrent() const;
    void throwOnSkipWorksFromConcurrent() const;
};

void tst_ThrowingSuite::throwOnFail() const
{
    int i = 17;
    QCOMPARE(i, 42);
    // Only reached when the failure above did not throw.
    i = 42;
    QCOMPARE(i, 67);
}

void tst_ThrowingSuite::throwOnSkip() const
{
    // A skip from a nested function ends the test function too.
    [] { QSKIP("skipped"); }();
}

void tst_ThrowingSuite::throwOnFailWorksFromConcurrent() const
{
    QCOMPARE(QtConcurrent::run(&function, 42).result(), 17);
    QVERIFY(false);
}

void tst_ThrowingSuite::throwOnSkipWorksFromConcurrent() const
{
    const auto lambda = [] {
        QSKIP("skipped from QtConcurrent::run()");
        return 42;
    };
    QCOMPARE(QtConcurrent::run(lambda).result(), 42);
    QVERIFY(false);
}

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QCoreApplication app(argc, argv);
    tst_ThrowingSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_ThrowingSuite.moc"
