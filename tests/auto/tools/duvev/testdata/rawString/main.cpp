/*
 * Uses every raw-string function and both meta-objects, and exits 0 only if all of them are
 * non-null.
 */
#include "decoy.h"
#include "object.h"

const QMetaObject *sourceObjectMetaObject();

int main()
{
    return RawObject::staticMetaObject.className() && sourceObjectMetaObject() && decoyText()
                   && directory() && opener() && delimited()
               ? 0
               : 1;
}
