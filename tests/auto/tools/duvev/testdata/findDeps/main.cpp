/*
 * Calls every source's meta-object accessor, so the program builds only if each file's moc include
 * was found and its output made. It exits 1 if any class name is null.
 */
#include <QtCore/qobjectdefs.h>

const QMetaObject *spacedMetaObject();
const QMetaObject *commentedMetaObject();
const QMetaObject *angledMetaObject();
const QMetaObject *joinedMetaObject();
const QMetaObject *tabbedMetaObject();
const QMetaObject *after_commentMetaObject();

int main()
{
    const QMetaObject *metaObjects[] = {
        spacedMetaObject(), commentedMetaObject(), angledMetaObject(),
        joinedMetaObject(), tabbedMetaObject(),    after_commentMetaObject(),
    };
    for (const QMetaObject *metaObject : metaObjects) {
        if (!metaObject->className())
            return 1;
    }
    return 0;
}
