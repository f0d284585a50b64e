// Revisions on properties, signals, slots and invokables, in the one-number
// and the two-number form.
#ifndef REVISION_CLASSES_H
#define REVISION_CLASSES_H

#include <QtCore/qobject.h>

// Each member kind is declared plain, with a one-number revision and with a two-number revision.
// The signals and slots each come in two sections, so revisioned members also follow a second
// access label of the same kind.
class VersionTest : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int prop1 READ foo)
    Q_PROPERTY(int prop2 READ foo REVISION 2)
    Q_PROPERTY(int prop514 READ foo REVISION(5, 14))

public:
    // Q_ENUM registers the enum with the meta-object, next to the revisioned members.
    enum TestEnum { One, Two };
    Q_ENUM(TestEnum)

    int foo() const { return 0; }

    Q_INVOKABLE void method1() {}
    Q_INVOKABLE Q_REVISION(4) void method2() {}
    // Revision 6, 0 is written in the two-number form, while slot3 and slot4 carry the one-number
    // revision 6.
    Q_INVOKABLE Q_REVISION(6, 0) void method60() {}

signals:
    void signal1();
    Q_REVISION(5) void signal2();
    Q_REVISION(6, 2) void signal62();

public slots:
    void slot1() {}
    Q_REVISION(3) void slot2() {}
    Q_REVISION(6, 1) void slot61() {}

signals:
    // Two signals in a row carry the same revision, 7.
    Q_REVISION(7) void signal3();
    Q_REVISION(7) void signal4();
    Q_REVISION(5, 15) void signal515();

public slots:
    Q_REVISION(6) void slot3() {}
    Q_REVISION(6) void slot4() {}
    Q_REVISION(5, 12) void slot512() {}
};

// This class has the same members as VersionTest, except that prop1 has a NOTIFY signal.
class VersionTestNotify : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int prop1 READ foo NOTIFY fooChanged)
    Q_PROPERTY(int prop2 READ foo REVISION 2)
    Q_PROPERTY(int prop514 READ foo REVISION(5, 14))

public:
    enum TestEnum { One, Two };
    Q_ENUM(TestEnum)

    int foo() const { return 0; }

    Q_INVOKABLE void method1() {}
    Q_INVOKABLE Q_REVISION(4) void method2() {}
    Q_INVOKABLE Q_REVISION(6, 0) void method60() {}

signals:
    // The notify signal of prop1 carries no revision, like prop1 itself.
    void fooChanged();
    void signal1();
    Q_REVISION(5) void signal2();
    Q_REVISION(6, 2) void signal62();

public slots:
    void slot1() {}
    Q_REVISION(3) void slot2() {}
    Q_REVISION(6, 1) void slot61() {}

signals:
    Q_REVISION(7) void signal3();
    Q_REVISION(7) void signal4();
    Q_REVISION(5, 15) void signal515();

public slots:
    Q_REVISION(6) void slot3() {}
    Q_REVISION(6) void slot4() {}
    Q_REVISION(5, 12) void slot512() {}
};

#endif
