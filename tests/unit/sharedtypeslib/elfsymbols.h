// Reads what a 64-bit ELF shared object offers to the dynamic linker.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

struct ElfExports
{
    QString error;              // empty when the file could be read
    QByteArray soname;
    QList<QByteArray> symbols;  // defined, global or weak, visible names
};

ElfExports readElfExports(const QByteArray &image);
