// Override and finality markers after the parameter list.
#ifndef EXPLICIT_OVERRIDE_CONTROL_H
#define EXPLICIT_OVERRIDE_CONTROL_H

#include <QtCore/qobject.h>

// The "sealed" spelling of final.
#ifndef sealed
#  define sealed final
#endif

// The four slots are pure virtual and private, and two of them are const. Each derived class
// implements all four with one spelling of the final or override markers, and the generated
// meta-object must keep the slots and their constness.
class ExplicitOverrideControlBase : public QObject
{
    Q_OBJECT
private slots:
    // Because of the pure virtual slots this base is abstract, and only the derived classes can be
    // instantiated.
    virtual void pureSlot0() = 0;
    virtual void pureSlot1() = 0;
    virtual void pureSlot2() const = 0;
    virtual void pureSlot3() const = 0;
};

// Q_DECL_FINAL is the framework macro for the final marker.
class ExplicitOverrideControlFinalQt : public ExplicitOverrideControlBase
{
    Q_OBJECT
private slots:
    void pureSlot0() Q_DECL_FINAL {}
    void pureSlot1() Q_DECL_FINAL {}
    void pureSlot2() const Q_DECL_FINAL {}
    void pureSlot3() const Q_DECL_FINAL {}
};

class ExplicitOverrideControlFinalCxx11 : public ExplicitOverrideControlBase
{
    Q_OBJECT
private slots:
    void pureSlot0() final {}
    void pureSlot1() final {}
    void pureSlot2() const final {}
    void pureSlot3() const final {}
};

// sealed expands to final through the definition at the top of this file, unless something already
// defined it.
class ExplicitOverrideControlSealed : public ExplicitOverrideControlBase
{
    Q_OBJECT
private slots:
    void pureSlot0() sealed {}
    void pureSlot1() sealed {}
    void pureSlot2() const sealed {}
    void pureSlot3() const sealed {}
};

// Q_DECL_OVERRIDE is the framework macro for the override marker.
class ExplicitOverrideControlOverrideQt : public ExplicitOverrideControlBase
{
    Q_OBJECT
private slots:
    void pureSlot0() Q_DECL_OVERRIDE {}
    void pureSlot1() Q_DECL_OVERRIDE {}
    void pureSlot2() const Q_DECL_OVERRIDE {}
    void pureSlot3() const Q_DECL_OVERRIDE {}
};

class ExplicitOverrideControlOverrideCxx11 : public ExplicitOverrideControlBase
{
    Q_OBJECT
private slots:
    void pureSlot0() override {}
    void pureSlot1() override {}
    void pureSlot2() const override {}
    void pureSlot3() const override {}
};

// Both framework macros follow each other after the parameter list and after const.
class ExplicitOverrideControlFinalQtOverrideQt : public ExplicitOverrideControlBase
{
    Q_OBJECT
private slots:
    void pureSlot0() Q_DECL_FINAL Q_DECL_OVERRIDE {}
    void pureSlot1() Q_DECL_FINAL Q_DECL_OVERRIDE {}
    void pureSlot2() const Q_DECL_FINAL Q_DECL_OVERRIDE {}
    void pureSlot3() const Q_DECL_FINAL Q_DECL_OVERRIDE {}
};

// Both keywords appear together, with final before override.
class ExplicitOverrideControlFinalCxx11OverrideCxx11 : public ExplicitOverrideControlBase
{
    Q_OBJECT
private slots:
    void pureSlot0() final override {}
    void pureSlot1() final override {}
    void pureSlot2() const final override {}
    void pureSlot3() const final override {}
};

// The macro spelling sealed combined with the keyword override.
class ExplicitOverrideControlSealedOverride : public ExplicitOverrideControlBase
{
    Q_OBJECT
private slots:
    void pureSlot0() sealed override {}
    void pureSlot1() sealed override {}
    void pureSlot2() const sealed override {}
    void pureSlot3() const sealed override {}
};

#endif
