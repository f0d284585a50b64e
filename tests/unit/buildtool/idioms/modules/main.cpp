// Uses one exported symbol of each module the project named, so that the
// program links only when each module's headers and library were given.
#include <QtConcurrent/QtConcurrentRun>
#include <QtDBus/QDBusAbstractInterface>
#include <QtNetwork/QHostAddress>
#include <QtOpenGL/QOpenGLBuffer>
#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtPrintSupport/QPrintDialog>
#include <QtSql/QSqlDatabase>
#include <QtXml/QDomDocument>

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <cstring>

// Returns the number of failed checks, so exit code 0 means every module both linked and behaved.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    // Counting through the captured reference instead of stopping at the first failure lets one
    // run name every broken module.
    const auto expect = [&failures](bool ok, const char *what) {
        if (!ok) {
            std::printf("%s failed\n", what);
            ++failures;
        }
    };
    QDomDocument document;
    expect(document.setContent(QByteArrayLiteral("<a><b/></a>"))
               && document.documentElement().tagName() == QLatin1String("a"), "xml");
    // result() blocks until the thread-pool task has finished.
    expect(QtConcurrent::run([] { return 6 * 7; }).result() == 42, "concurrent");
    expect(QHostAddress(QHostAddress::LocalHost).toString() == QLatin1String("127.0.0.1"), "network");
    // The driver name does not exist, so false is expected whatever drivers are installed.
    expect(QSqlDatabase::isDriverAvailable(QStringLiteral("no such driver")) == false, "sql");
    expect(QOpenGLBuffer().type() == QOpenGLBuffer::VertexBuffer, "opengl");
    // Only the metaobject is read, so the symbol has to link but no widget or dialog is created
    // under this QCoreApplication.
    expect(!std::strcmp(QOpenGLWidget::staticMetaObject.className(), "QOpenGLWidget"), "openglwidgets");
    expect(!std::strcmp(QPrintDialog::staticMetaObject.className(), "QPrintDialog"), "printsupport");
    expect(!std::strcmp(QDBusAbstractInterface::staticMetaObject.className(),
                        "QDBusAbstractInterface"), "dbus");
#if !defined(HAVE_NETWORK) || !defined(HAVE_GUI_PRIVATE)
    // Both macros have to come from the project, so a missing define shows up as a named failure.
    expect(false, "qtHaveModule");
#endif
    return failures;
}
