// Tells ExitHelperTest what this framework does with its main-thread id once an
// application object built and destroyed in another thread is gone: prints
// "kept" or "reset". The test learns from it whether ExitHelper's
// "mainAppInAThread" must report or stay silent.
#include <QtCore/private/qcoreapplication_p.h>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <thread>

int main(int argc, char **argv)
{
    std::thread([&argc, argv] { QApplication app(argc, argv); }).join();
    std::puts(QCoreApplicationPrivate::theMainThreadId.loadRelaxed() ? "kept" : "reset");
    return 0;
}
