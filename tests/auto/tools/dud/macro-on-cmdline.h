// Declares a class only when FOO is defined: on the command line, in a forced
// include, or in a header found through the include path.
#ifndef MACRO_ON_CMDLINE_H
#define MACRO_ON_CMDLINE_H

#include <QtCore/qobject.h>

#ifdef FOO
class MacroOnCmdline : public QObject
{
    Q_OBJECT
public slots:
    void fooIsDefined() {}
};
#endif

#endif
