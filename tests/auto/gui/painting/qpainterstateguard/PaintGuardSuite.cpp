// QPainterStateGuard: restoring through a guard brings back the state it saved;
// restoring through one that saved nothing is reported and leaves the state.
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtTest/QTest>

namespace {

// How often the guard's check has failed since the row began: the critical
// message it reports is announced once, and an announced message that comes
// again only shows in the log.
int failedGuardChecks = 0;

void reportFailedGuardCheck(const char *check)
{
    ++failedGuardChecks;
    qCritical("%s", check);
}

}

// The guard checks its saved level with an inline assertion, which a release
// build drops and a debug build makes fatal. Compiled here, a failed check of
// the guard (and only of the guard: everything it includes is already in)
// becomes a critical message with the check's text, so the test sees it in
// every build and goes on.
#pragma push_macro("Q_ASSERT")
#undef Q_ASSERT
#define Q_ASSERT(cond) ((cond) ? static_cast<void>(0) : reportFailedGuardCheck(#cond))
#include <QtGui/QPainterStateGuard>
#pragma pop_macro("Q_ASSERT")

Q_DECLARE_METATYPE(QPainterStateGuard::InitialState)

class PaintGuardSuite : public QObject
{
    Q_OBJECT

private slots:
    void basics_data();
    void basics();
};

void PaintGuardSuite::basics_data()
{
    QTest::addColumn<QPainterStateGuard::InitialState>("initialState");
    QTest::addColumn<bool>("expectWarning");

    QTest::newRow("Save") << QPainterStateGuard::InitialState::Save << false;
    QTest::newRow("NoSave") << QPainterStateGuard::InitialState::NoSave << true;
}

void PaintGuardSuite::basics()
{
    QFETCH(QPainterStateGuard::InitialState, initialState);
    QFETCH(bool, expectWarning);

    if (expectWarning) {
        QTest::ignoreMessage(QtCriticalMsg, "m_level > 0");
        QTest::ignoreMessage(QtWarningMsg, "QPainter::restore: Unbalanced save/restore");
    }
    // Beyond the one announced above, an unbalanced restore fails the row.
    QTest::failOnWarning("QPainter::restore: Unbalanced save/restore");

    failedGuardChecks = 0;
    QPixmap pixmap(100, 100);
    QPainter painter(&pixmap);
    const QPen defaultPen = painter.pen();
    {
        QPainterStateGuard guard(&painter, initialState);
        painter.setPen(Qt::red);
        QCOMPARE(painter.pen().color(), Qt::red);
        QCOMPARE(painter.pen().color(), Qt::red);
        guard.restore();
        // Nothing is left saved, so the guard's end adds no restore.
    }
    if (expectWarning)
        QCOMPARE_NE(painter.pen(), defaultPen);
    else
        QCOMPARE(painter.pen(), defaultPen);
    QCOMPARE(failedGuardChecks, expectWarning ? 1 : 0);
}

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplication app(argc, argv);
    PaintGuardSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "PaintGuardSuite.moc"
