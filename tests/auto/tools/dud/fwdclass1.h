/*
 * Defines FwdClass1 for the generated code that names it through Q_MOC_INCLUDE.
 */
#ifndef FWDCLASS1_H
#define FWDCLASS1_H

struct FwdClass1
{
    int x = 0;
};

#endif
