// Property types that are only forward-declared here; the generated code,
// compiled on its own, gets their definitions through Q_MOC_INCLUDE.
#ifndef FWD_PROPERTIES_H
#define FWD_PROPERTIES_H

#include <QtCore/qobject.h>
#include <QtCore/qscopedpointer.h>

struct FwdClass1;
struct FwdClass2;
struct FwdClass3;

class TestFwdProperties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FwdClass1 prop1 READ getProp1 WRITE setProp1)
    Q_PROPERTY(FwdClass2 prop2 READ getProp2 WRITE setProp2)
    Q_PROPERTY(FwdClass3 prop3 READ getProp3 WRITE setProp3)
    Q_MOC_INCLUDE("fwdclass1.h")
    Q_MOC_INCLUDE("fwdclass2.h")
    Q_MOC_INCLUDE("fwdclass3.h")

public:
    ~TestFwdProperties() override;

    FwdClass1 getProp1() const;
    void setProp1(const FwdClass1 &value);
    FwdClass2 getProp2() const;
    void setProp2(const FwdClass2 &value);
    FwdClass3 getProp3() const;
    void setProp3(const FwdClass3 &value);

    QScopedPointer<FwdClass1> prop1;
    QScopedPointer<FwdClass2> prop2;
    QScopedPointer<FwdClass3> prop3;
};

#endif
