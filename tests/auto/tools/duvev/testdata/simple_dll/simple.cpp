/*
 * Defines the library project's text function on top of QString.
 */
#include "simple.h"

QString simpleText()
{
    return QStringLiteral("simple dll");
}
