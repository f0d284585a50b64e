// The cache of parsed files, keyed by file id, so that a file included or
// loaded several times is read and parsed once.

#ifndef PARSECACHE_H
#define PARSECACHE_H

#include <QtCore/qhash.h>
#include <QtCore/qstring.h>

class DUvevVfs;
class ProFile;

class ProFileCache
{
public:
    // A null file remembers that reading or parsing it failed. The cache
    // owns one reference of every file it holds.
    struct Entry
    {
        ProFile *pro = nullptr;
    };

    // Holds the file-id tables of DUvevVfs alive, so cached ids stay valid.
    ProFileCache();
    ~ProFileCache();
    Q_DISABLE_COPY_MOVE(ProFileCache)

    void discardFile(int id);
    void discardFile(const QString &fileName, DUvevVfs *vfs);
    void discardFiles(const QString &prefix, DUvevVfs *vfs);

    // Filled by the parser.
    QHash<int, Entry> m_parsedFiles;
};

#endif // PARSECACHE_H
