// A flags property whose accessors use a plain integer.
#ifndef FLAGS_ACCESS_AS_INTEGER_H
#define FLAGS_ACCESS_AS_INTEGER_H

#include <QtCore/qobject.h>

class ClassWithFlagsAccessAsInteger : public QObject
{
    Q_OBJECT
public:
    enum Flag { F1 = 1, F2 = 2 };
    // The property's declared type is Flags, yet both of its accessors below use uint.
    Q_DECLARE_FLAGS(Flags, Flag)
    Q_FLAG(Flags)
    Q_PROPERTY(Flags flagsValue READ flagsValue WRITE setFlagsValue)

    uint flagsValue() const { return m_flags; }
    void setFlagsValue(uint value) { m_flags = value; }

private:
    // Holds the raw bits: F1 and F2 together are stored as 3.
    uint m_flags = 0;
};

#endif
