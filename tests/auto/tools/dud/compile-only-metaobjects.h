// The meta-objects of the classes that only have to pass through the build.
// They live in a unit of their own: the global class Foo among them would
// clash with the namespace Foo of the enumeration fixtures.
#ifndef COMPILE_ONLY_METAOBJECTS_H
#define COMPILE_ONLY_METAOBJECTS_H

#include <QtCore/qlist.h>

struct QMetaObject;

QList<const QMetaObject *> compileOnlyMetaObjects();

#endif
