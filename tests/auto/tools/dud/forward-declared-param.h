// Parameter types that are incomplete where the class is declared; the
// generated code is compiled in forward-declared-param.cpp, where they are not.
#ifndef FORWARD_DECLARED_PARAM_H
#define FORWARD_DECLARED_PARAM_H

#include <QtCore/qhashfunctions.h>
#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>

class ForwardDeclaredParam;
template <typename T>
class ForwardDeclaredContainer;

// This is the complete type among the four overload arguments below, with the equality and hash
// that a QSet element needs.
struct FullyDefined
{
    friend bool operator==(const FullyDefined &, const FullyDefined &) { return true; }
};
// The hash returns the seed unchanged, and operator== is always true, so any two FullyDefined
// values count as one set element.
inline size_t qHash(const FullyDefined &, size_t seed = 0) { return seed; }

class ForwardDeclaredParamClass : public QObject
{
    Q_OBJECT
signals:
    void signalNaked(const ForwardDeclaredParam &);
    // These four overloads differ only in the container's argument: an incomplete type, a builtin,
    // a Qt type and a complete user type.
    void signalFDC(const ForwardDeclaredContainer<ForwardDeclaredParam> &);
    void signalFDC(const ForwardDeclaredContainer<int> &);
    void signalFDC(const ForwardDeclaredContainer<QString> &);
    void signalFDC(const ForwardDeclaredContainer<FullyDefined> &);
    // The same four arguments appear again, wrapped in QSet instead of the incomplete template.
    void signalQSet(const QSet<ForwardDeclaredParam> &);
    void signalQSet(const QSet<int> &);
    void signalQSet(const QSet<QString> &);
    void signalQSet(const QSet<FullyDefined> &);

public slots:
    // The slots mirror the signals one for one with empty bodies, so each signal overload has a
    // slot with the same signature.
    void slotNaked(const ForwardDeclaredParam &) {}
    void slotFDC(const ForwardDeclaredContainer<ForwardDeclaredParam> &) {}
    void slotFDC(const ForwardDeclaredContainer<int> &) {}
    void slotFDC(const ForwardDeclaredContainer<QString> &) {}
    void slotFDC(const ForwardDeclaredContainer<FullyDefined> &) {}
    void slotQSet(const QSet<ForwardDeclaredParam> &) {}
    void slotQSet(const QSet<int> &) {}
    void slotQSet(const QSet<QString> &) {}
    void slotQSet(const QSet<FullyDefined> &) {}
};

#endif
