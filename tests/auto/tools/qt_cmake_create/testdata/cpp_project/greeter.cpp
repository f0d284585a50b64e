#include "greeter.h"

#include <QtCore/qdebug.h>

bool greet()
{
    qInfo("Hello");
    return true;
}
