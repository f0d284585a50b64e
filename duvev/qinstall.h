// duvev's file installation mode, which the install rules of its Makefiles
// call:
//
//   duvev -install qinstall [-exe] SOURCE DESTINATION
//
// copies a file (a symbolic link as a link) or a directory tree to
// DESTINATION, which names the copy itself, not the directory it goes into.
// Copies keep the source's modification time and are readable and writable
// by their owner whatever the source's bits; they are executable only with
// -exe, or, inside a directory tree, when the source file was.
#pragma once

#include <QtCore/qstringlist.h>

// Arguments after "-install". Returns the exit status; errors go to stderr.
int runInstallMode(const QStringList &args);

// The copy itself. On failure nothing new is left at the destination and
// *error says why.
bool installPath(const QString &source, const QString &destination, bool executable,
                 QString *error);
