// Every member declared with a trailing return type.
#ifndef CXX11_TRAILING_RETURN_H
#define CXX11_TRAILING_RETURN_H

#include <QtCore/qobject.h>

// All slots and the signal use trailing return types; fun and arguments are defined after the
// class.
class CXX11TrailingReturn : public QObject
{
    Q_OBJECT
public slots:
    inline auto fun() -> void;
    inline auto arguments(int i, char b) -> int;
    inline auto inlineFunc(int i) -> int { return i + 1; }
    inline auto constRefReturn() -> const CXX11TrailingReturn & { return *this; }
    inline auto constConstRefReturn() const -> const CXX11TrailingReturn & { return *this; }

signals:
    auto trailingSignalReturn(int i) -> void;
};

auto CXX11TrailingReturn::fun() -> void {}

auto CXX11TrailingReturn::arguments(int i, char b) -> int
{
    // The char is widened to int and then added: arguments(1, 'A') gives 66 where the character
    // set is ASCII.
    return i + int(b);
}

#endif
