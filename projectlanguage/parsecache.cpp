/*
 * Removes parsed files from the cache by id, by name or by file-name prefix, and drops the cache's
 * reference to each non-null file. Construction and destruction take and release a reference on
 * the DUvevVfs id tables.
 */
#include "parsecache.h"

#include "profile.h"
#include "vfs.h"

ProFileCache::ProFileCache()
{
    DUvevVfs::ref();
}

ProFileCache::~ProFileCache()
{
    for (const Entry &ent : std::as_const(m_parsedFiles))
        if (ent.pro)
            ent.pro->deref();
    DUvevVfs::deref();
}

void ProFileCache::discardFile(int id)
{
    const auto it = m_parsedFiles.constFind(id);
    if (it == m_parsedFiles.cend())
        return;
    if (it->pro)
        it->pro->deref();
    m_parsedFiles.erase(it);
}

void ProFileCache::discardFile(const QString &fileName, DUvevVfs *vfs)
{
    // Looks the name up only: an unknown name gives id 0, and nothing is discarded.
    if (const int id = vfs->idForFileName(fileName, DUvevVfs::VfsLookupOnly))
        discardFile(id);
}

void ProFileCache::discardFiles(const QString &prefix, DUvevVfs *vfs)
{
    for (auto it = m_parsedFiles.begin(); it != m_parsedFiles.end();) {
        // A plain string prefix, so /a/b also matches /a/bc.
        if (vfs->fileNameForId(it.key()).startsWith(prefix)) {
            if (it->pro)
                it->pro->deref();
            it = m_parsedFiles.erase(it);
        } else {
            ++it;
        }
    }
}
