/*
 * Maps file names to positive integer ids in process-wide tables, and reads or writes files by id
 * through QFile. Holders are counted by the DUvevVfs constructor and destructor, or by direct ref
 * and deref calls. When the count drops to zero, both tables and the counter are cleared. readFile
 * and writeFile resolve the id with fileNameForId, so idForFileName must already have created that
 * id; an unknown id gives an empty name.
 */
#include "vfs.h"

#include "ioutils.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

int DUvevVfs::s_refCount = 0;
QAtomicInt DUvevVfs::s_fileIdCounter;
QHash<QString, int> DUvevVfs::s_fileIdMap;
QHash<int, QString> DUvevVfs::s_idFileMap;

// Owner and user bits both map to the owner's execute bit on Unix, so both
// must go for the owner to lose it.
static constexpr QFileDevice::Permissions executeBits = QFileDevice::ExeOwner
        | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

DUvevVfs::DUvevVfs()
{
    ref();
}

DUvevVfs::~DUvevVfs()
{
    deref();
}

void DUvevVfs::ref()
{
    ++s_refCount;
}

void DUvevVfs::deref()
{
    Q_ASSERT(s_refCount > 0);
    // The count is forced back to zero before the reset, so a later ref starts counting from one.
    if (--s_refCount <= 0) {
        s_refCount = 0;
        reset();
    }
}

void DUvevVfs::reset()
{
    s_fileIdCounter.storeRelease(0);
    s_fileIdMap = QHash<QString, int>();
    s_idFileMap = QHash<int, QString>();
}

int DUvevVfs::idForFileName(const QString &fileName, VfsFlags flags)
{
    // Lookup-only mode returns 0 for an unknown name; real ids start at 1, so 0 never names a
    // file.
    if (flags & VfsLookupOnly)
        return s_fileIdMap.value(fileName, 0);
    if (const auto it = s_fileIdMap.constFind(fileName); it != s_fileIdMap.cend())
        return *it;
    // fetchAndAddRelaxed returns the old value: right after a reset it returns 0, so the first id
    // is 1 and the counter then holds 1.
    const int id = s_fileIdCounter.fetchAndAddRelaxed(1) + 1;
    s_fileIdMap.insert(fileName, id);
    s_idFileMap.insert(id, fileName);
    return id;
}

QString DUvevVfs::fileNameForId(int id)
{
    return s_idFileMap.value(id);
}

bool DUvevVfs::exists(const QString &fileName, VfsFlags)
{
    return IoUtils::fileType(fileName) == IoUtils::FileIsRegular;
}

DUvevVfs::ReadStatus DUvevVfs::readFile(int id, QString *contents, QString *errStr)
{
    QFile file(fileNameForId(id));
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists()) {
            *errStr = u"No such file or directory"_s;
            return ReadFileMissing;
        }
        *errStr = file.errorString();
        return ReadFailed;
    }
    const QByteArray bytes = file.readAll();
    // A file that begins with a UTF-8 byte order mark is refused instead of decoded, and contents
    // is left untouched.
    if (bytes.startsWith("\xef\xbb\xbf")) {
        *errStr = u"Unexpected UTF-8 BOM"_s;
        return ReadFailed;
    }
    *contents = QString::fromLocal8Bit(bytes);
    return ReadSucceeded;
}

bool DUvevVfs::writeFile(int id, QIODeviceBase::OpenMode mode, VfsFlags flags,
                         const QString &contents, QString *errStr)
{
    const QString fileName = fileNameForId(id);
    // The parent path is created relative to the current directory, so a relative file name lands
    // under it.
    if (!QDir(QDir::currentPath()).mkpath(QFileInfo(fileName).path())) {
        *errStr = u"Cannot create parent directory"_s;
        return false;
    }
    const QByteArray bytes = contents.toLocal8Bit();
    QFile file(fileName);
    // Leaving an unchanged file alone keeps its time stamp, so nothing that
    // depends on it is rebuilt.
    if (!(mode & QIODevice::Append) && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const bool same = file.readAll() == bytes;
        file.close();
        if (same) {
            const QFileDevice::Permissions perms = file.permissions();
            // With matching content, the execute bits are still brought in line with the flag,
            // either added or removed.
            file.setPermissions((flags & VfsMakeExecutable) ? perms | executeBits
                                                            : perms & ~executeBits);
            return true;
        }
    }
    if (!file.open(mode | QIODevice::WriteOnly | QIODevice::Text)) {
        *errStr = file.errorString();
        return false;
    }
    file.write(bytes);
    file.close();
    if (file.error() != QFile::NoError) {
        *errStr = file.errorString();
        return false;
    }
    // After a real write, the bits are only added; a file that already had them keeps them when
    // the flag is absent.
    if (flags & VfsMakeExecutable)
        file.setPermissions(file.permissions() | executeBits);
    return true;
}
