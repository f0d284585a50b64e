/*
 * Takes the meta-object of every class, gadget and namespace that the findMocs files declare, so
 * any of them missed by the tool leaves an undefined reference at link time. It exits 1 on a null
 * or empty class name, and also unless the backslash-joined class reports the name Joined.
 */
#include "after_char.h"
#include "after_separator.h"
#include "after_string.h"
#include "gadget.h"
#include "included_moc.h"
#include "joined.h"
#include "namespace.h"
#include "no_classes.h"
#include "plain.h"
#include "sub dir/spaced.h"

#include <cstring>

const QMetaObject *sourceClassMetaObject();

int main()
{
    const QMetaObject *metaObjects[] = {
        &Plain::staticMetaObject,       &AfterString::staticMetaObject,
        &AfterChar::staticMetaObject,   &AfterSeparator::staticMetaObject,
        &Joined::staticMetaObject,      &Gadget::staticMetaObject,
        &Spaced::staticMetaObject,      &InSpacedDir::staticMetaObject,
        &IncludedMoc::staticMetaObject, sourceClassMetaObject(),
    };
    for (const QMetaObject *metaObject : metaObjects) {
        if (!metaObject->className() || !*metaObject->className())
            return 1;
    }
    return std::strcmp(Joined::staticMetaObject.className(), "Joined") == 0 ? 0 : 1;
}
