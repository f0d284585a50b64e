#include <QtCore/qobject.h>

namespace {
class SourceObject : public QObject
{
    Q_OBJECT
};

// A lone quote and comment openers inside: read as an ordinary string, the
// literal ends at the quote and the rest opens a comment over the include
// below.
const char *rawText = R"*(" /* // )" )*";
}

const QMetaObject *sourceObjectMetaObject()
{
    return rawText ? &SourceObject::staticMetaObject : nullptr;
}

#include "source_object.moc"
// */
