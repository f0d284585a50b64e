// Properties whose accessors and storage live in a private part, and a
// MEMBER property over a public data member.
#ifndef PRIVATE_PROPERTIES_H
#define PRIVATE_PROPERTIES_H

#include <QtCore/qobject.h>
#include <QtCore/qproperty.h>
#include <QtCore/qstring.h>

// One ordinary property sits beside properties routed through the d pointer to a Private object.
// Each Q_PRIVATE_PROPERTY names d and the Private accessor or member it uses.
class PrivatePropertyTest : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int foo READ foo WRITE setFoo)
    Q_PRIVATE_PROPERTY(PrivatePropertyTest::d, int bar READ bar WRITE setBar)
    Q_PRIVATE_PROPERTY(PrivatePropertyTest::d, int plop READ plop WRITE setPlop)
    Q_PRIVATE_PROPERTY(PrivatePropertyTest::d, int baz READ baz WRITE setBaz)
    Q_PRIVATE_PROPERTY(PrivatePropertyTest::d, QString blub MEMBER sharedBlub)
    Q_PRIVATE_PROPERTY(PrivatePropertyTest::d, QString blub2 MEMBER sharedBlub READ blubCopy)
    Q_PRIVATE_PROPERTY(PrivatePropertyTest::d, QString blub3 MEMBER sharedBlub WRITE assignBlub)
    Q_PRIVATE_PROPERTY(PrivatePropertyTest::d, QString blub4 MEMBER sharedBlub NOTIFY blub4Changed)
    Q_PRIVATE_PROPERTY(PrivatePropertyTest::d, QString blub5 MEMBER sharedBlub NOTIFY blub5Changed)
    Q_PRIVATE_PROPERTY(PrivatePropertyTest::d, QString blub6 MEMBER constBlub CONSTANT)
    Q_PRIVATE_PROPERTY(PrivatePropertyTest::d, int zap READ zap WRITE setZap BINDABLE bindableZap)

public:
    // Holds the storage and accessors that the private properties reach through d. Since blub
    // through blub5 all use sharedBlub, writing any one of them changes what the others read.
    class Private
    {
    public:
        int bar() const { return m_bar; }
        void setBar(int value) { m_bar = value; }
        int plop() const { return m_plop; }
        void setPlop(int value) { m_plop = value; }
        int baz() const { return m_baz; }
        void setBaz(int value) { m_baz = value; }
        int zap() const { return m_zap; }
        void setZap(int value) { m_zap = value; }
        // Wraps m_zap so that the zap property is bindable, which requires m_zap to be a
        // QProperty.
        QBindable<int> bindableZap() { return QBindable<int>(&m_zap); }
        QString blubCopy() const { return sharedBlub; }
        void assignBlub(const QString &value) { sharedBlub = value; }

        QString sharedBlub;
        // Fixed at construction, this member backs the CONSTANT property blub6.
        const QString constBlub = QStringLiteral("const");
        int m_bar = 0;
        int m_plop = 0;
        int m_baz = 0;
        QProperty<int> m_zap{0};
    };

    // Allocates the Private object, which the class owns and deletes in its destructor. Copying
    // and moving are disabled, so no two objects delete the same pointer.
    explicit PrivatePropertyTest(QObject *parent = nullptr)
        : QObject(parent), m_foo(0), d(new Private)
    {
    }
    ~PrivatePropertyTest() override { delete d; }

    int foo() const { return m_foo; }
    void setFoo(int value) { m_foo = value; }

signals:
    void blub4Changed();
    // blub5's notify signal carries the new value, while blub4's carries nothing.
    void blub5Changed(const QString &newBlub);

private:
    Q_DISABLE_COPY_MOVE(PrivatePropertyTest)

    int m_foo;
    Private *d;
};

class ClassWithOneMember : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int member MEMBER member)

public:
    // Starts at 442, so reading the member property returns 442 until something writes to it.
    int member = 442;
};

#endif
