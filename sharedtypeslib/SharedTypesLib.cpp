// Meta-type handles as a separately built module sees them. A meta-type test
// loads this library and compares these handles with the ones it makes itself.
#include <QtCore/QCollator>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <cstdlib>

namespace Lib1 {

Q_DECL_EXPORT QMetaType metatype_void();
Q_DECL_EXPORT QMetaType metatype_int();
Q_DECL_EXPORT QMetaType metatype_QString();
Q_DECL_EXPORT QMetaType metatype_QCollator();
Q_DECL_EXPORT QMetaType metatype_div_t();

QMetaType metatype_void()
{
    return QMetaType::fromType<void>();
}

QMetaType metatype_int()
{
    return QMetaType::fromType<int>();
}

QMetaType metatype_QString()
{
    return QMetaType::fromType<QString>();
}

QMetaType metatype_QCollator()
{
    return QMetaType::fromType<QCollator>();
}

QMetaType metatype_div_t()
{
    return QMetaType::fromType<div_t>();
}

}
