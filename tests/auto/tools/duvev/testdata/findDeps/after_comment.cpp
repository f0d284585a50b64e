/*
 * A class whose moc include follows a block comment on the same line.
 */
#include <QtCore/qobject.h>


namespace {
class AfterComment : public QObject
{
    Q_OBJECT
};
}

const QMetaObject *after_commentMetaObject()
{
    return &AfterComment::staticMetaObject;
}

/* a comment first */ #include "after_comment.moc"
