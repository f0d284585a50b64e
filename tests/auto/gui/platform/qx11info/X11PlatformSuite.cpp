// Checks the X11 information class: its answers without an application, the
// start-up id taken from the environment, the application and user times and
// peeking into the X event queue with peeker ids.

#include <QtCore/QDeadlineTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtGui/private/qtx11extras_p.h>
#include <QtTest/QTest>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

// startupId compares nextStartupId against this value before any window is shown, so the two must
// match character for character.
constexpr char startupIdFromEnv[] = "startupid_TIME123456";

// The first window the program shows consumes this id; it has to be in the
// environment before any application reads it.
void initialize()
{
    qputenv("DESKTOP_STARTUP_ID", startupIdFromEnv);
}

// Returns why the running platform plugin is not X11 (Wayland or offscreen), or an empty string
// when the X11 checks may run. Every caller constructs its QGuiApplication before calling this,
// because the platform name is read from the application.
QString checkSkip()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith("wayland"_L1, Qt::CaseInsensitive))
        return u"This test is only for X11, not Wayland."_s;
    if (platform.startsWith("offscreen"_L1, Qt::CaseInsensitive))
        return u"This test is only for X11, not offscreen."_s;
    return {};
}

} // namespace

// Runs initialize as the program loads, before main and so before any test creates its
// application.
Q_CONSTRUCTOR_FUNCTION(initialize)

// Runs every peek check inside its first expose event, while the events it
// provokes are still waiting in the queue.
class PeekerTest : public QWindow
{
public:
    // Takes two peeker ids and interns the two property atoms the checks look for. A failed step
    // fails the current test, and peeker() checks for that before showing the window.
    PeekerTest();

    // Peek callback that returns true only for a property-notify event about the atom that data
    // points at.
    static bool checkForPropertyNotifyByAtom(xcb_generic_event_t *event, void *data);

protected:
    void exposeEvent(QExposeEvent *) override;

private:
    void runPeekChecks();

    // Atoms interned by the constructor; -1 marks one not yet interned.
    xcb_atom_t m_atomFirst = xcb_atom_t(-1);
    xcb_atom_t m_atomSecond = xcb_atom_t(-1);
    // The first id keeps a cached index across the counting loop. The second id is removed from
    // inside its own peek.
    int m_peekerFirstId = -1;
    int m_peekerSecondId = -1;
    // Positions, counted from zero, at which countingPeeker first met each property event; -1
    // while it has not met them.
    int m_indexFirst = -1;
    int m_indexSecond = -1;
    bool m_foundFirstEventAgain = false;
    // Events countingPeeker has been shown, minus one, so -1 means none. m_countFromStart uses the
    // same offset for a single pass from the queue's start, which keeps the two comparable.
    int m_countWithCaching = -1;
    int m_countFromStart = -1;
    // Expose can arrive more than once, but the checks must run only once.
    bool m_exposeHandled = false;
    bool m_foundSecondBeforeFirst = false;
};

PeekerTest::PeekerTest()
{
    setGeometry(100, 100, 400, 400);
    m_peekerFirstId = QX11Info::generatePeekerId();
    QVERIFY(m_peekerFirstId >= 0);
    // The checks rely on consecutive ids, with the second one above the first.
    m_peekerSecondId = QX11Info::generatePeekerId();
    QVERIFY(m_peekerSecondId == m_peekerFirstId + 1);

    xcb_connection_t *connection = QX11Info::connection();
    // Pairs each atom name with the member that receives its interned value.
    const std::pair<const char *, xcb_atom_t *> atoms[] = {
        { "QT_XCB_PEEKER_TEST_FIRST", &m_atomFirst },
        { "QT_XCB_PEEKER_TEST_SECOND", &m_atomSecond },
    };
    for (const auto &[name, atom] : atoms) {
        // Passing false for only_if_exists makes the server create the atom if it does not exist
        // yet.
        const xcb_intern_atom_cookie_t cookie =
                xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        QVERIFY2(reply != nullptr, name);
        *atom = reply->atom;
        // The xcb reply belongs to the caller and is released with free.
        free(reply);
    }
}

bool PeekerTest::checkForPropertyNotifyByAtom(xcb_generic_event_t *event, void *data)
{
    // The high bit of response_type marks an event sent by another client. Masking it off lets
    // such copies match as well.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *propertyNotify = reinterpret_cast<xcb_property_notify_event_t *>(event);
    return propertyNotify->atom == *static_cast<xcb_atom_t *>(data);
}

void PeekerTest::exposeEvent(QExposeEvent *)
{
    if (m_exposeHandled)
        return;
    m_exposeHandled = true;
    runPeekChecks();
}

void PeekerTest::runPeekChecks()
{
    xcb_connection_t *connection = QX11Info::connection();
    // By default the lambda peeks from the queue's start without a peeker id.
    const auto peekForAtom = [](xcb_atom_t *atom, QX11Info::PeekOptions option = QX11Info::PeekDefault,
                                qint32 peekerId = -1) {
        return QX11Info::peekEventQueue(checkForPropertyNotifyByAtom, atom, option, peekerId);
    };
    // Stops at the first event it is shown. The calls below use it only to see whether a peek with
    // given options and id runs at all.
    const auto alwaysStop = [](xcb_generic_event_t *, void *) { return true; };

    xcb_flush(connection);
    // The property changes have not been sent yet, so neither atom can be in the queue.
    bool found = peekForAtom(&m_atomFirst);
    QVERIFY2(!found, "Found m_atomFirst which should not be in the queue yet");
    found = peekForAtom(&m_atomSecond);
    QVERIFY2(!found, "Found m_atomSecond which should not be in the queue yet");

    const xcb_window_t rootWindow = QX11Info::appRootWindow();
    // An append of zero elements is still a property change, and the server reports it as a
    // property-notify event.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, rootWindow, m_atomFirst,
                        XCB_ATOM_INTEGER, 32, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, rootWindow, m_atomSecond,
                        XCB_ATOM_INTEGER, 32, 0, nullptr);
    // The two requests leave the connection's buffer only here.
    xcb_flush(connection);

    // Counts the events it is shown and notes where the two property events
    // stand; with a working index cache it never meets an event twice.
    const auto countingPeeker = [](xcb_generic_event_t *event, void *data) {
        // data is the PeekerTest passed in by the loop below.
        auto *self = static_cast<PeekerTest *>(data);
        ++self->m_countWithCaching;
        if (checkForPropertyNotifyByAtom(event, &self->m_atomFirst)) {
            // Meeting the first event a second time means the cached index let the scan start
            // before it. Returning true ends the loop with earlyExit set.
            if (self->m_indexFirst != -1) {
                self->m_foundFirstEventAgain = true;
                return true;
            }
            self->m_indexFirst = self->m_countWithCaching;
            return false;
        }
        if (checkForPropertyNotifyByAtom(event, &self->m_atomSecond)) {
            self->m_indexSecond = self->m_countWithCaching;
            // The second event showing up before the first also stops the scan.
            if (self->m_indexFirst == -1) {
                self->m_foundSecondBeforeFirst = true;
                return true;
            }
        }
        return false;
    };
    // The events come back from the server through the connection's reader
    // thread: poll for them, but not forever.
    const QDeadlineTimer deadline(5000);
    bool earlyExit = false;
    // Each pass resumes from where the first peeker id stopped on the previous pass. The loop ends
    // once both events have positions or a callback has stopped the scan.
    while (!earlyExit && (m_indexFirst == -1 || m_indexSecond == -1)) {
        earlyExit = QX11Info::peekEventQueue(countingPeeker, this, QX11Info::PeekFromCachedIndex,
                                             m_peekerFirstId);
        // While the callback has been shown nothing, the queue was empty, and the peek must have
        // reported false.
        if (m_countWithCaching == -1)
            QVERIFY2(!earlyExit, "Unexpected return value for an empty queue");
        QVERIFY2(!deadline.hasExpired(), "The property events did not reach the event queue in time");
    }

    QVERIFY2(!m_foundFirstEventAgain, "Found the same notify event twice, maybe broken index cache?");
    QVERIFY2(!m_foundSecondBeforeFirst, "Found second event before first");
    QVERIFY2(!earlyExit, "Unexpected return value for a peeker that always scans to the end of the queue");

    // PeekDefault ignores the id's cached index and scans from the start, so the first event is
    // found even though the cache lies past it.
    found = peekForAtom(&m_atomFirst, QX11Info::PeekDefault, m_peekerFirstId);
    QVERIFY2(found, "Failed to find m_atomFirst, when peeking from start and ignoring "
                    "the cached index associated with the passed in peeker id");
    // This succeeds only if the index cached for the first id still stands at or before the second
    // event.
    found = peekForAtom(&m_atomSecond, QX11Info::PeekFromCachedIndex, m_peekerFirstId);
    QVERIFY2(found, "Unexpectedly failed to find m_atomSecond");

    QVERIFY(m_indexFirst <= m_countWithCaching);
    QVERIFY(m_indexSecond <= m_countWithCaching);
    // The order of the two positions must follow the order in which the two property changes were
    // sent.
    QVERIFY(m_indexFirst < m_indexSecond);

    // A full pass from the start, with no id, counts every queued event. The cached scans can have
    // seen no more than that.
    QX11Info::peekEventQueue([](xcb_generic_event_t *, void *data) {
        ++static_cast<PeekerTest *>(data)->m_countFromStart;
        return false;
    }, this);
    QVERIFY(m_countWithCaching <= m_countFromStart);

    // The second id has not peeked yet, so its cached scan starts at the head of the queue and
    // meets the first event.
    found = peekForAtom(&m_atomFirst, QX11Info::PeekFromCachedIndex, m_peekerSecondId);
    QVERIFY2(found, "m_peekerSecondId failed to find the event");

    // The callback removes its own peeker id while the peek using it is running. The next cached
    // peek with that id must then refuse to run.
    QX11Info::peekEventQueue([](xcb_generic_event_t *, void *data) {
        QX11Info::removePeekerId(static_cast<PeekerTest *>(data)->m_peekerSecondId);
        return true;
    }, this, QX11Info::PeekFromCachedIndex, m_peekerSecondId);
    bool ok = QX11Info::peekEventQueue(alwaysStop, nullptr, QX11Info::PeekFromCachedIndex,
                                       m_peekerSecondId);
    QVERIFY2(!ok, "Unexpected return value when attempting to peek from cached index "
                  "when peeker id has been removed from the cache");

    // removePeekerId reports false for an id it never handed out.
    QVERIFY(!QX11Info::removePeekerId(-99));
    // Only a peek from the start with no id at all (-1) is accepted. Any other negative id, and
    // any cached peek without an id, is refused.
    ok = QX11Info::peekEventQueue(alwaysStop, nullptr, QX11Info::PeekFromCachedIndex, -100);
    QVERIFY2(!ok, "PeekFromCachedIndex with invalid peeker id unexpectedly succeeded");
    ok = QX11Info::peekEventQueue(alwaysStop, nullptr, QX11Info::PeekDefault, -100);
    QVERIFY2(!ok, "PeekDefault with invalid peeker id unexpectedly succeeded");
    ok = QX11Info::peekEventQueue(alwaysStop, nullptr, QX11Info::PeekFromCachedIndex, -1);
    QVERIFY2(!ok, "PeekFromCachedIndex without peeker id unexpectedly succeeded");
    ok = QX11Info::peekEventQueue(alwaysStop, nullptr, QX11Info::PeekDefault, -1);
    QVERIFY2(ok, "PeekDefault without peeker id unexpectedly failed");

    // Processing events takes the queued events, the two property notifies among them, off the
    // queue.
    QCoreApplication::processEvents();
    found = peekForAtom(&m_atomFirst);
    QVERIFY2(!found, "Found m_atomFirst in the queue after flushing");
    found = peekForAtom(&m_atomSecond);
    QVERIFY2(!found, "Found m_atomSecond in the queue after flushing");

    // The first id is still registered here; removing it succeeds once and fails on a repeat.
    QVERIFY(QX11Info::removePeekerId(m_peekerFirstId));
    QVERIFY2(!QX11Info::removePeekerId(m_peekerFirstId),
             "Removing the same peeker id twice unexpectedly succeeded");
}

class X11PlatformSuite : public QObject
{
    Q_OBJECT

private slots:
    void staticFunctionsBeforeQGuiApplication();
    void startupId();
    void isPlatformX11();
    void appTime();
    void peeker();
    void isCompositingManagerRunning();
};

// Declared first, so it runs while no test has created its application yet. Every getter must
// return its default for a missing display.
void X11PlatformSuite::staticFunctionsBeforeQGuiApplication()
{
    QVERIFY(!QGuiApplication::instance());

    Display *display = QX11Info::display();
    QCOMPARE(display, (Display *)0);
    const int appScreen = QX11Info::appScreen();
    QCOMPARE(appScreen, 0);
    const quint32 appRootWindow = QX11Info::appRootWindow();
    QCOMPARE(appRootWindow, static_cast<unsigned long>(0));
    const int appDpiX = QX11Info::appDpiX();
    const int appDpiY = QX11Info::appDpiY();
    // Without a display, both DPI getters report the fixed value 75.
    QCOMPARE(appDpiX, 75);
    QCOMPARE(appDpiY, 75);

    quint32 appTime = QX11Info::appTime();
    quint32 appUserTime = QX11Info::appUserTime();
    QCOMPARE(appTime, 0ul);
    QCOMPARE(appUserTime, 0ul);
    // Without an application the setters have nothing to set.
    QX11Info::setAppTime(1234);
    QX11Info::setAppUserTime(5678);
    appTime = QX11Info::appTime();
    appUserTime = QX11Info::appUserTime();
    QCOMPARE(appTime, 0ul);
    QCOMPARE(appUserTime, 0ul);

    // Must not crash without a connection; the answer means nothing here.
    QX11Info::isCompositingManagerRunning();
}

void X11PlatformSuite::startupId()
{
    int argc = 0;
    // Each test builds its own application, which is destroyed when the slot returns. An argc of
    // zero passes no arguments to it.
    QGuiApplication app(argc, nullptr);
    if (const QString reason = checkSkip(); !reason.isEmpty())
        QSKIP(reason.toUtf8().constData());

    const QByteArray idFromEnv = startupIdFromEnv;
    QCOMPARE(QString(QX11Info::nextStartupId()), QString(idFromEnv));

    // Showing a window consumes the pending id and leaves nextStartupId empty. An id set
    // afterwards is consumed the same way by the next window shown.
    QWindow w;
    w.show();
    QVERIFY(QX11Info::nextStartupId().isEmpty());

    const QByteArray idSecondWindow = "startupid2_TIME234567";
    QX11Info::setNextStartupId(idSecondWindow);
    QCOMPARE(QX11Info::nextStartupId(), idSecondWindow);

    QWindow w2;
    w2.show();
    QVERIFY(QX11Info::nextStartupId().isEmpty());
}

void X11PlatformSuite::isPlatformX11()
{
    int argc = 0;
    QGuiApplication app(argc, nullptr);
    if (const QString reason = checkSkip(); !reason.isEmpty())
        QSKIP(reason.toUtf8().constData());

    QVERIFY(QX11Info::isPlatformX11());
}

void X11PlatformSuite::appTime()
{
    int argc = 0;
    QGuiApplication app(argc, nullptr);
    if (const QString reason = checkSkip(); !reason.isEmpty())
        QSKIP(reason.toUtf8().constData());

    // A fresh application starts with both times at zero.
    QCOMPARE(QX11Info::appTime(), 0ul);
    QCOMPARE(QX11Info::appUserTime(), 0ul);

    // The events that showing a window brings carry server times.
    QWindow window;
    window.show();
    // Waits with the event loop running so those events get processed.
    QTest::qWait(100);
    QVERIFY(QX11Info::appTime() > 0);

    // Adding one gives a value that differs from the current one, so the comparison shows the
    // setter took effect; for example, an appTime of 500 is set to 501.
    const quint32 t1 = QX11Info::appTime() + 1;
    QX11Info::setAppTime(t1);
    QCOMPARE(QX11Info::appTime(), t1);

    const quint32 u1 = QX11Info::appUserTime() + 1;
    QX11Info::setAppUserTime(u1);
    QCOMPARE(QX11Info::appUserTime(), u1);
}

void X11PlatformSuite::peeker()
{
    int argc = 0;
    QGuiApplication app(argc, nullptr);
    if (const QString reason = checkSkip(); !reason.isEmpty())
        QSKIP(reason.toUtf8().constData());

    PeekerTest test;
    // The constructor's checks failed: there are no atoms to peek for.
    if (QTest::currentTestFailed())
        return;
    // Showing the window leads to the expose event in which every peek check runs. Waiting for the
    // exposure makes sure that event is delivered.
    test.show();
    QVERIFY(QTest::qWaitForWindowExposed(&test));
}

void X11PlatformSuite::isCompositingManagerRunning()
{
    int argc = 0;
    QGuiApplication app(argc, nullptr);
    if (const QString reason = checkSkip(); !reason.isEmpty())
        QSKIP(reason.toUtf8().constData());

    // Xvfb runs no compositor, a desktop may: only the calls themselves are
    // checked, for both ways of naming the screen.
    QX11Info::isCompositingManagerRunning();
    // The same call with screen 0 named explicitly.
    QX11Info::isCompositingManagerRunning(0);
}

// main creates no application. Each test that needs one builds it, and the first test checks
// behaviour without one.
QTEST_APPLESS_MAIN(X11PlatformSuite)

#include "X11PlatformSuite.moc"
