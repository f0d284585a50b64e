/*
 * Puts Q_INVOKABLE before the inline and virtual specifiers of two empty methods.
 */
#ifndef INVOKABLE_BEFORE_INLINE_H
#define INVOKABLE_BEFORE_INLINE_H

#include <QtCore/qobject.h>

class InvokableBeforeInline : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE inline void foo() {}
    Q_INVOKABLE virtual void bar() {}
};

#endif
