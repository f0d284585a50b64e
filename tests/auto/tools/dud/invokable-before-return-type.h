/*
 * Puts Q_INVOKABLE before a pointer return type on a const method that returns an empty literal.
 */
#ifndef INVOKABLE_BEFORE_RETURN_TYPE_H
#define INVOKABLE_BEFORE_RETURN_TYPE_H

#include <QtCore/qobject.h>

class InvokableBeforeReturnType : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE const char *foo() const { return ""; }
};

#endif
