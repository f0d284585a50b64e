/*
 * Gathers six compile-only classes' meta-objects so other units can reach them without including
 * their header.
 */
#include "compile-only-metaobjects.h"

#include "compile-only-classes.h"

QList<const QMetaObject *> compileOnlyMetaObjects()
{
    return {&MyBooooooostishClass::staticMetaObject, &MyTechPreviewObject::staticMetaObject,
            &QmlMacro::staticMetaObject,             &SignalWithDefaultArg::staticMetaObject,
            &TestPointeeCanBeIncomplete::staticMetaObject, &myns::NameCollision::staticMetaObject};
}
