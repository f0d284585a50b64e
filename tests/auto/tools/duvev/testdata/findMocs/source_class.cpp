#include <QtCore/qobject.h>

// A class declared in a source file: its meta-object is included below.
class SourceClass : public QObject
{
    Q_OBJECT
};

const QMetaObject *sourceClassMetaObject()
{
    return &SourceClass::staticMetaObject;
}

#  include   "source_class.moc"
