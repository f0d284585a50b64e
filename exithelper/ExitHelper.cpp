// Started by application tests to watch how a widgets application behaves when
// the process ends in unusual ways. The first argument picks the subtest; the
// parent judges the run by the exit status and by what is printed.
#include <QtCore/QCoreApplication>
#include <QtCore/QPluginLoader>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/private/qcoreapplication_p.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <unistd.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<QDialog> maybeShowSomething()
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setModal(true);
    dialog->show();
    return dialog;
}

int exitFromEventLoop(int argc, char **argv)
{
    QApplication app(argc, argv);
    const auto dialog = maybeShowSomething();
    QTimer::singleShot(200ms, &app, [] { std::exit(0); });
    return app.exec();
}

int exitFromThread(int argc, char **argv)
{
    QApplication app(argc, argv);
    const auto dialog = maybeShowSomething();
    const std::unique_ptr<QThread> thread(QThread::create([] {
        if (!QThread::currentThread())
            std::fputs("QThread::currentThread is null!\n", stderr);
        std::exit(0);
    }));
    // The main thread stays blocked in the read: the process must end from the
    // other thread.
    QTimer::singleShot(200ms, thread.get(), [&thread] {
        thread->start();
        char c;
        [[maybe_unused]] const ssize_t got = read(0, &c, 1);
    });
    return app.exec();
}

int exitFromThreadedEventLoop(int argc, char **argv)
{
    class Thread : public QThread
    {
    public:
        ~Thread() override
        {
            quit();
            wait();
        }

    protected:
        void run() override
        {
            QObject context;
            // Qualified: inside a QThread an unqualified exit() is QThread::exit.
            QTimer::singleShot(1ms, &context, [] { std::exit(0); });
            exec();
        }
    };

    qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    const auto dialog = maybeShowSomething();
    Thread thread;
    QTimer::singleShot(200ms, &thread, [&thread] { thread.start(); });
    return app.exec();
}

int exitWithPlugins(int argc, char **argv)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    auto loader = std::make_unique<QPluginLoader>(QCoreApplication::applicationDirPath()
                                                  + u"/ExitHelper_widgets_plugin"_s);
    if (!loader->instance()) {
        std::fprintf(stderr, "Did not get an instance from the plugin: %s\n",
                     loader->errorString().toLocal8Bit().constData());
    }
    auto dialog = maybeShowSomething();
    QTimer::singleShot(200ms, app.get(), &QCoreApplication::quit);
    const int result = app->exec();
    // The order matters to the parent: dialog, then loader (the plugin stays
    // loaded), then the application.
    dialog.reset();
    loader.reset();
    app.reset();
    return result;
}

int mainAppInAThread(int argc, char **argv)
{
    if (void *id = QCoreApplicationPrivate::theMainThreadId.loadRelaxed()) {
        std::fprintf(stderr,
                     "QCoreApplicationPrivate::theMainThreadId (%p) predates QCoreApplication!\n",
                     id);
    }
    std::thread worker([](int argc, char **argv) { QApplication app(argc, argv); }, argc, argv);
    const auto handle = worker.native_handle();
    worker.join();
    if (void *id = QCoreApplicationPrivate::theMainThreadId.loadRelaxed()) {
        std::printf("QCoreApplicationPrivate::theMainThreadId (%p) still extant (native handle "
                    "%#llx)\n",
                    id, static_cast<unsigned long long>(handle));
        std::fflush(stdout);
    }
    return 0;
}

struct Subtest
{
    const char *name;
    int (*run)(int argc, char **argv);
};

constexpr Subtest subtests[] = {
    {"exitFromEventLoop", exitFromEventLoop},
    {"exitFromThread", exitFromThread},
    {"exitFromThreadedEventLoop", exitFromThreadedEventLoop},
    {"exitWithPlugins", exitWithPlugins},
    {"mainAppInAThread", mainAppInAThread},
};

}

int main(int argc, char **argv)
{
    if (argc == 1) {
        std::printf("%s <subtest>\n", argv[0]);
        return 1;
    }
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");

    for (const Subtest &subtest : subtests) {
        // Each application object sees the subtest name as its program name.
        if (std::strcmp(argv[1], subtest.name) == 0)
            return subtest.run(argc - 1, argv + 1);
    }
    std::fprintf(stderr, "%s: unknown test %s\n", argv[0], argv[1]);
    return 1;
}
