// Invokable constructors of a QObject class and of a gadget.
#ifndef CONSTRUCTOR_CLASSES_H
#define CONSTRUCTOR_CLASSES_H

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

// Only the two Q_INVOKABLE constructors are listed as meta-object constructors; the three-int
// constructor is left out.
class CtorTestClass : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE CtorTestClass(QObject *parent = nullptr);
    // The QObject base is built without a parent, then the string is assigned.
    Q_INVOKABLE CtorTestClass(const QString &str) { m_str = str; }
    CtorTestClass(int, int, int);

    QString m_str;
};

inline CtorTestClass::CtorTestClass(QObject *parent) : QObject(parent) { }

inline CtorTestClass::CtorTestClass(int, int, int) { }

struct WithInvokableCtor
{
    Q_GADGET
    Q_PROPERTY(int thing MEMBER m_thing CONSTANT FINAL)

public:
    Q_INVOKABLE WithInvokableCtor(int theThing) : m_thing(theThing) { }

    int m_thing;
};

#endif
