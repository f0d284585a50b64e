/*
 * Defines FwdClass2 for the generated code that names it through Q_MOC_INCLUDE.
 */
#ifndef FWDCLASS2_H
#define FWDCLASS2_H

struct FwdClass2
{
    int x = 0;
};

#endif
