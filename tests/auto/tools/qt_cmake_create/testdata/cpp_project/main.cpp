#include "greeter.h"

#include <QtCore/qcoreapplication.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return greet() ? 0 : 1;
}
