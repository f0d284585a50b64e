#pragma once

// Nothing here for the meta-object compiler: Q_OBJECT in a comment,
/* Q_GADGET in another, */
inline const char *macroName() { return "Q_OBJECT"; }
#define NOT_A_CLASS_Q_OBJECT 1
