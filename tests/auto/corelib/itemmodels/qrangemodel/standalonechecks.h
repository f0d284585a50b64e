#ifndef STANDALONECHECKS_H
#define STANDALONECHECKS_H

// Parts of stand-alone checks that build many model types, each of which
// compiles on its own, so they live in units apart from their test function.
// Each returns at its first failed check; the caller decides whether to go on.

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>

void checkObjectTableOwnership();
void checkSharedRowOwnership();

void checkGadgetRoleNames(const QHash<int, QByteArray> &qaimRoleNames);
void checkMultiRoleGadgetRoleNames();

#endif // STANDALONECHECKS_H
