// Small classes whose property declarations the suite reads back.
#ifndef PROPERTY_CLASSES_H
#define PROPERTY_CLASSES_H

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

// Properties without a name: the empty literal stands where the name goes.
class AnonymousPropertyTest1 : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int "" READ value WRITE setValue)

public:
    // These accessors back the nameless property through m_value.
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }

private:
    int m_value = 0;
};

class AnonymousPropertyTest2 : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int "" READ value WRITE setValue)

public:
    // Allocates the int that value reads; copying and moving are disabled so the pointer is
    // deleted only once.
    AnonymousPropertyTest2() : m_value(new int(0)) { }
    ~AnonymousPropertyTest2() override { delete m_value; }

    int value() const { return *m_value; }
    void setValue(int value) { *m_value = value; }

private:
    Q_DISABLE_COPY_MOVE(AnonymousPropertyTest2)
    int *m_value;
};

// Declares nothing beyond Q_OBJECT, so the derived class's property indexes begin right after
// QObject's own.
class QTBUG5590_DummyObject : public QObject
{
    Q_OBJECT
};

// The direct base declares no property of its own.
class QTBUG5590_PropertyObject : public QTBUG5590_DummyObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int value2 READ value2 WRITE setValue2)

public:
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }
    int value2() const { return m_value2; }
    void setValue2(int value) { m_value2 = value; }

private:
    // The distinct starting values 85 and 40 let a reader tell the two properties apart.
    int m_value = 85;
    int m_value2 = 40;
};

// Only required carries REQUIRED; otherwise both are plain MEMBER properties over public ints.
class RequiredTest : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int required MEMBER required REQUIRED)
    Q_PROPERTY(int notRequired MEMBER notRequired)

public:
    int required = 0;
    int notRequired = 0;
};

// Invokables declared next to read-only properties.
class QTBUG_17635_InvokableAndProperty : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int numberOfEggs READ numberOfEggs)
    Q_PROPERTY(int numberOfChickens READ numberOfChickens)

public:
    // Ignores index and always returns "Egg", and getChicken below likewise always returns
    // "Chicken".
    Q_INVOKABLE QString getEgg(int index)
    {
        Q_UNUSED(index);
        return QString::fromLatin1("Egg");
    }
    Q_INVOKABLE QString getChicken(int index)
    {
        Q_UNUSED(index);
        return QString::fromLatin1("Chicken");
    }

private:
    // These read accessors are private, yet they still supply numberOfEggs (2) and
    // numberOfChickens (4) through the meta-object.
    int numberOfEggs() const { return 2; }
    int numberOfChickens() const { return 4; }
};

#endif
