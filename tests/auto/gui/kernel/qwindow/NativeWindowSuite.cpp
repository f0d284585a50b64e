// Checks foreign windows: framework windows wrapped around native X11 windows
// that this program makes on an X connection of its own, as the native side
// sees their geometry and parents.

// Switches high-DPI scaling off at load time, before the connection below.
#define TESTCASE_LOWDPI
#include <QtTest/QTest>

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <xcb/xcb.h>

#include <memory>

namespace {

// The program's own X connection, open for its whole run.
class Connection
{
    Q_DISABLE_COPY_MOVE(Connection)
public:
    Connection() : m_connection(xcb_connect(nullptr, nullptr)) { }
    ~Connection() { xcb_disconnect(m_connection); }

    operator xcb_connection_t *() const { return m_connection; }

private:
    xcb_connection_t *m_connection;
};

Connection connection;

const xcb_screen_t *firstScreen()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

// A native window made outside the framework, 1 x 1 at 0,0 on the root window.
class NativeWindow
{
    Q_DISABLE_COPY_MOVE(NativeWindow)
public:
    NativeWindow();
    ~NativeWindow();

    void setGeometry(const QRect &rect);
    QRect geometry() const;

    operator WId() const { return m_xcbWindow; }

    WId parentWinId() const;
    bool isParentOf(WId childWinId);
    void setParent(WId parentWinId);

private:
    xcb_window_t m_xcbWindow = 0;
};

NativeWindow::NativeWindow()
{
    const xcb_screen_t *screen = firstScreen();
    m_xcbWindow = xcb_generate_id(connection);
    const uint32_t backgroundPixel = 0xFFFFAAFF;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_xcbWindow, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      &backgroundPixel);
    // A round trip, not just a flush: the framework names this window in
    // requests over its own connection, and the server may take those first
    // while ours still waits to be read.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

NativeWindow::~NativeWindow()
{
    xcb_destroy_window(connection, m_xcbWindow);
}

void NativeWindow::setGeometry(const QRect &rect)
{
    const uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y
            | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
    const uint32_t values[] = { uint32_t(rect.x()), uint32_t(rect.y()),
                                uint32_t(rect.width()), uint32_t(rect.height()) };
    xcb_configure_window(connection, m_xcbWindow, mask, values);
    xcb_flush(connection);
}

QRect NativeWindow::geometry() const
{
    xcb_get_geometry_reply_t *reply =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, m_xcbWindow), nullptr);
    if (!reply)
        return {};
    const QRect rect(reply->x, reply->y, reply->width, reply->height);
    free(reply);
    return rect;
}

WId NativeWindow::parentWinId() const
{
    xcb_query_tree_reply_t *reply =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, m_xcbWindow), nullptr);
    if (!reply)
        return 0;
    const WId parent = reply->parent;
    free(reply);
    return parent;
}

bool NativeWindow::isParentOf(WId childWinId)
{
    xcb_query_tree_reply_t *reply = xcb_query_tree_reply(
            connection, xcb_query_tree(connection, xcb_window_t(childWinId)), nullptr);
    if (!reply)
        return false;
    const bool isParent = reply->parent == m_xcbWindow;
    free(reply);
    return isParent;
}

void NativeWindow::setParent(WId parentWinId)
{
    xcb_reparent_window(connection, m_xcbWindow,
                        parentWinId ? xcb_window_t(parentWinId) : firstScreen()->root, 0, 0);
}

} // namespace

class NativeWindowSuite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fromWinId();
    void initialState();
    void embedForeignWindow();
    void embedInForeignWindow();
    void destroyExplicitly();
    void destroyWhenParentIsDestroyed();
};

void NativeWindowSuite::initTestCase()
{
    if (!QGuiApplicationPrivate::platformIntegration()->hasCapability(
                QPlatformIntegration::ForeignWindows)) {
        QSKIP("This platform does not support foreign windows");
    }
    // Every native window below is made on this connection.
    QVERIFY2(!xcb_connection_has_error(connection), "Cannot open the test's own X connection");
}

void NativeWindowSuite::fromWinId()
{
    NativeWindow nativeWindow;
    QVERIFY(nativeWindow);

    std::unique_ptr<QWindow> foreignWindow(QWindow::fromWinId(nativeWindow));
    QVERIFY(foreignWindow);
    QVERIFY(foreignWindow->flags().testFlag(Qt::ForeignWindow));
    QVERIFY(foreignWindow->handle());
}

void NativeWindowSuite::initialState()
{
    NativeWindow nativeWindow;
    QVERIFY(nativeWindow);

    const QRect initialGeometry(123, 456, 321, 654);
    nativeWindow.setGeometry(initialGeometry);
    QTRY_COMPARE(nativeWindow.geometry(), initialGeometry);

    // Wrapping neither moves nor resizes the native window.
    std::unique_ptr<QWindow> foreignWindow(QWindow::fromWinId(nativeWindow));
    QCOMPARE(nativeWindow.geometry(), initialGeometry);
    QCOMPARE(foreignWindow->geometry(), initialGeometry);
}

void NativeWindowSuite::embedForeignWindow()
{
    QWindow parentWindow;

    NativeWindow nativeWindow;
    QVERIFY(nativeWindow);

    std::unique_ptr<QWindow> foreignWindow(QWindow::fromWinId(nativeWindow));
    foreignWindow->setParent(&parentWindow);
    QTRY_COMPARE(nativeWindow.parentWinId(), parentWindow.winId());
}

void NativeWindowSuite::embedInForeignWindow()
{
    {
        // Declared so that they go in the order embedded, foreign, native.
        NativeWindow nativeWindow;
        QVERIFY(nativeWindow);

        std::unique_ptr<QWindow> foreignWindow(QWindow::fromWinId(nativeWindow));
        QWindow embeddedWindow;
        embeddedWindow.setParent(foreignWindow.get());
        QTRY_VERIFY(nativeWindow.isParentOf(embeddedWindow.winId()));
    }

    {
        // Embedding into a foreign child window, unembedding again and deleting
        // the wrapper must leave the child where it is in the native tree.
        NativeWindow topLevelNativeWindow;
        NativeWindow childNativeWindow;
        childNativeWindow.setParent(topLevelNativeWindow);
        QVERIFY(topLevelNativeWindow.isParentOf(childNativeWindow));

        std::unique_ptr<QWindow> foreignWindow(QWindow::fromWinId(childNativeWindow));
        QVERIFY(topLevelNativeWindow.isParentOf(childNativeWindow));

        QWindow embeddedWindow;
        embeddedWindow.setParent(foreignWindow.get());
        QTRY_VERIFY(childNativeWindow.isParentOf(embeddedWindow.winId()));
        QVERIFY(topLevelNativeWindow.isParentOf(childNativeWindow));

        embeddedWindow.setParent(nullptr);
        QVERIFY(topLevelNativeWindow.isParentOf(childNativeWindow));

        foreignWindow.reset();
        QVERIFY(topLevelNativeWindow.isParentOf(childNativeWindow));
    }
}

void NativeWindowSuite::destroyExplicitly()
{
    NativeWindow nativeWindow;
    QVERIFY(nativeWindow);

    std::unique_ptr<QWindow> foreignWindow(QWindow::fromWinId(nativeWindow));
    QVERIFY(foreignWindow->handle());
    const QPlatformWindow *windowHandleBeforeDestroy = foreignWindow->handle();
    foreignWindow->destroy();
    QCOMPARE(foreignWindow->handle(), windowHandleBeforeDestroy);
}

void NativeWindowSuite::destroyWhenParentIsDestroyed()
{
    QWindow parentWindow;

    NativeWindow nativeWindow;
    QVERIFY(nativeWindow);

    std::unique_ptr<QWindow> foreignWindow(QWindow::fromWinId(nativeWindow));
    foreignWindow->setParent(&parentWindow);
    QTRY_COMPARE(nativeWindow.parentWinId(), parentWindow.winId());

    QVERIFY(parentWindow.handle());
    parentWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parentWindow));
    QVERIFY(foreignWindow->handle());

    // Destroying the parent takes the child's platform window with it.
    parentWindow.destroy();
    QVERIFY(!foreignWindow->handle());

    foreignWindow->create();
    QVERIFY(foreignWindow->handle());
    QTRY_COMPARE(nativeWindow.parentWinId(), parentWindow.winId());

    parentWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parentWindow));
}

QTEST_MAIN(NativeWindowSuite)

#include "NativeWindowSuite.moc"
