// Finality and export markers between the class keyword and the base clause.
#ifndef FINAL_CLASSES_H
#define FINAL_CLASSES_H

#include <QtCore/qobject.h>

#ifndef sealed
// Unless something defines sealed first, it expands to final, so the three sealed classes below
// are final to the compiler.
#  define sealed final
#endif

#define EXPORT_MACRO Q_DECL_EXPORT
// The X argument is ignored and the expansion equals EXPORT_MACRO, but a parenthesised argument
// list now sits between the class keyword and the class name.
#define EXPORT_MACRO2(X) Q_DECL_EXPORT

class FinalTestClassQt Q_DECL_FINAL : public QObject
{
    Q_OBJECT
};

class EXPORT_MACRO ExportedFinalTestClassQt Q_DECL_FINAL : public QObject
{
    Q_OBJECT
};

class EXPORT_MACRO2(X) ExportedFinalTestClassQtX Q_DECL_FINAL : public QObject
{
    Q_OBJECT
};

class FinalTestClassCpp11 final : public QObject
{
    Q_OBJECT
};

class EXPORT_MACRO ExportedFinalTestClassCpp11 final : public QObject
{
    Q_OBJECT
};

class EXPORT_MACRO2(X) ExportedFinalTestClassCpp11X final : public QObject
{
    Q_OBJECT
};

// The marker after the class name is a macro here, not the final keyword itself.
class SealedTestClass sealed : public QObject
{
    Q_OBJECT
};

class EXPORT_MACRO ExportedSealedTestClass sealed : public QObject
{
    Q_OBJECT
};

class EXPORT_MACRO2(X) ExportedSealedTestClassX sealed : public QObject
{
    Q_OBJECT
};

#endif
