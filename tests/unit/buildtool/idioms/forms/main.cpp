// Fails unless the form's label reads what the command line says it does.
#include "greeter.h"

#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString expected = QString::fromLocal8Bit(argc > 1 ? argv[1] : "");
    const Greeter greeter;
    if (greeter.text() == expected)
        return 0;
    std::printf("label reads \"%s\"\n", qPrintable(greeter.text()));
    return 1;
}
