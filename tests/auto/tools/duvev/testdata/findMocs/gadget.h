/*
 * A Q_GADGET without a QObject base, whose meta-object moc must still generate.
 */
#pragma once
#include <QtCore/qobjectdefs.h>

class Gadget
{
    Q_GADGET
public:
    int value = 0;
};
