// Member declarations that repeat their own class name as a qualifier.
#ifndef EXTRAQUALIFICATION_H
#define EXTRAQUALIFICATION_H

#include <QtCore/qobject.h>

class Test : public QObject
{
    Q_OBJECT
public:
    Test() {}

    int plainMember() const { return 0; }

    void anotherPlain();

public slots:
    void Test::badFunctionDeclaration();

public:
    Q_INVOKABLE void Test::anotherOne();
};

#endif
