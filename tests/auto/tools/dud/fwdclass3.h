/*
 * Defines FwdClass3 for the generated code that names it through Q_MOC_INCLUDE.
 */
#ifndef FWDCLASS3_H
#define FWDCLASS3_H

struct FwdClass3
{
    int x = 0;
};

#endif
