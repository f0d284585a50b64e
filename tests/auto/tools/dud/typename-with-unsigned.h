// Type names that begin with the word "unsigned" must not be read as the
// keyword followed by another name.
#ifndef TYPENAME_WITH_UNSIGNED_H
#define TYPENAME_WITH_UNSIGNED_H

#include <QtCore/qobject.h>

struct unsigned1
{
    int value = 0;
};

struct unsignedQImage
{
    int value = 0;
};

class TypenameWithUnsigned : public QObject
{
    Q_OBJECT
public slots:
    void a(unsigned) {}
    void b(unsigned u) { Q_UNUSED(u); }
    void c(unsigned *) {}
    void d(unsigned *p) { Q_UNUSED(p); }
    void e(unsigned &) {}
    void f(unsigned &r) { Q_UNUSED(r); }
    void g(unsigned1) {}
    void h(unsigned1 u1) { Q_UNUSED(u1); }
    void i(unsigned, unsigned1) {}
    void j(unsigned1, unsigned) {}
    void k(unsignedQImage) {}
    void l(unsignedQImage uqi) { Q_UNUSED(uqi); }
};

#endif
