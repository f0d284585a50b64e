// The file system behind the project language. Every file read or written gets
// a small integer id; values and parsed files carry these ids to name their
// origin. The id tables are process-wide and live from the first holder (a
// DUvevVfs or a parse cache) to the last, after which ids start again at 1.

#ifndef VFS_H
#define VFS_H

#include <QtCore/qatomic.h>
#include <QtCore/qflags.h>
#include <QtCore/qhash.h>
#include <QtCore/qiodevicebase.h>
#include <QtCore/qstring.h>

class DUvevVfs
{
public:
    enum VfsFlag {
        VfsMakeExecutable = 1,
        VfsLookupOnly = 0x10    // idForFileName never makes a new id
    };
    Q_DECLARE_FLAGS(VfsFlags, VfsFlag)

    enum ReadStatus {
        ReadSucceeded = 0,
        ReadFileMissing = 1,
        ReadFailed = 2          // exists but unreadable, or starts with a UTF-8 BOM
    };

    DUvevVfs();
    ~DUvevVfs();
    Q_DISABLE_COPY_MOVE(DUvevVfs)

    // For holders that are not a DUvevVfs themselves, such as the parse cache.
    static void ref();
    static void deref();

    int idForFileName(const QString &fileName, VfsFlags flags);
    QString fileNameForId(int id);
    bool exists(const QString &fileName, VfsFlags flags);
    // The error text pointers must not be null; they are written only on failure.
    ReadStatus readFile(int id, QString *contents, QString *errStr);
    bool writeFile(int id, QIODeviceBase::OpenMode mode, VfsFlags flags, const QString &contents,
                   QString *errStr);

private:
    static void reset();

    static int s_refCount;
    static QAtomicInt s_fileIdCounter;
    static QHash<QString, int> s_fileIdMap;
    static QHash<int, QString> s_idFileMap;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DUvevVfs::VfsFlags)

#endif // VFS_H
