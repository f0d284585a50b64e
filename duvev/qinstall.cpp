/*
 * Implements the "qinstall" install mode, which copies a file, a symlink or a directory tree so
 * that the destination changes in one step. A file is written to a temporary beside the
 * destination and renamed over it; a symlink is recreated with its link text under a temporary
 * name and renamed the same way. A directory is copied into a staging directory beside the
 * destination, then renamed into place or, if the destination directory exists, merged entry by
 * entry. Every helper returns false and fills the error out-parameter on failure; runInstallMode
 * parses "qinstall [-exe] SOURCE DESTINATION" and prints that message to stderr.
 */
#include "qinstall.h"

#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtemporaryfile.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Read and write for the owner, read for group and others (0644); together with exePermissions
// this gives 0755.
constexpr QFileDevice::Permissions plainPermissions = QFileDevice::ReadOwner
        | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
        | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions exePermissions = QFileDevice::ExeOwner | QFileDevice::ExeUser
        | QFileDevice::ExeGroup | QFileDevice::ExeOther;

QString systemError()
{
    // Reads errno, so it must be called right after the failing system call, before anything else
    // can change errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

const char usage[] = "Usage: duvev -install qinstall [-exe] SOURCE DESTINATION";

// Replaces whatever is at destination in one step.
bool moveInPlace(const QString &from, const QString &destination, QString *error)
{
    // rename() replaces an existing file in one step but cannot cross file systems, which is why
    // the callers create their temporaries in the destination's directory.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(destination).constData())
        == 0) {
        return true;
    }
    *error = u"Cannot write %1: %2"_s.arg(destination, systemError());
    return false;
}

bool copySymLink(const QString &source, const QString &destination, QString *error)
{
    // The link keeps its text: a relative link still points beside itself.
    QByteArray target(4096, Qt::Uninitialized);
    // readlink() does not terminate the text; truncate() cuts the buffer to the returned length,
    // and constData() then gives a terminated C string.
    const ssize_t size = ::readlink(QFile::encodeName(source).constData(), target.data(),
                                    size_t(target.size()));
    if (size < 0) {
        *error = u"Cannot read %1: %2"_s.arg(source, systemError());
        return false;
    }
    target.truncate(size);
    const QString temporary = QFileInfo(destination).path() + "/.qinstall-"_L1
            + QFileInfo(destination).fileName();
    // symlink() fails if the name is taken, so a temporary left by an earlier run is removed
    // first.
    QFile::remove(temporary);
    if (::symlink(target.constData(), QFile::encodeName(temporary).constData()) != 0) {
        *error = u"Cannot write %1: %2"_s.arg(destination, systemError());
        return false;
    }
    if (!moveInPlace(temporary, destination, error)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// Writes a complete copy beside the destination first, so that a failed copy
// leaves the old destination, or nothing, in place.
bool copyFile(const QString &source, const QString &destination, bool executable,
              QString *error)
{
    const QFileInfo sourceInfo(source);
    // Checked before anything is opened, so a symlink is recreated as a link rather than having
    // its target copied.
    if (sourceInfo.isSymLink())
        return copySymLink(source, destination, error);

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = u"Cannot read %1: %2"_s.arg(source, in.errorString());
        return false;
    }
    const QFileInfo destinationInfo(destination);
    // A symlink to a directory is not refused here; the rename below replaces the link itself.
    if (destinationInfo.isDir() && !destinationInfo.isSymLink()) {
        *error = u"Cannot write %1: it is a directory."_s.arg(destination);
        return false;
    }
    // The temporary lives in the destination's directory so the final rename stays on one file
    // system; until auto-removal is turned off, any early return deletes it.
    QTemporaryFile out(destinationInfo.path() + "/.qinstall-XXXXXX"_L1);
    if (!out.open()) {
        *error = u"Cannot write %1: %2"_s.arg(destination, out.errorString());
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        if (got < 0) {
            *error = u"Cannot read %1: %2"_s.arg(source, in.errorString());
            return false;
        }
        if (got == 0)
            break;
        if (out.write(buffer, got) != got) {
            *error = u"Cannot write %1: %2"_s.arg(destination, out.errorString());
            return false;
        }
    }
    const QFileDevice::Permissions permissions =
            executable ? plainPermissions | exePermissions : plainPermissions;
    // The copy gets 0644, or 0755 with -exe, and the source's modification time.
    if (!out.flush() || !out.setPermissions(permissions)
        || !out.setFileTime(sourceInfo.lastModified(), QFileDevice::FileModificationTime)) {
        *error = u"Cannot write %1: %2"_s.arg(destination, out.errorString());
        return false;
    }
    // Closed before the rename so all data is on disk under the temporary name.
    out.close();
    if (!moveInPlace(out.fileName(), destination, error))
        return false;
    // After the rename the temporary name no longer exists, so auto-removal is turned off; if the
    // rename fails, auto-removal still deletes the temporary.
    out.setAutoRemove(false);
    return true;
}

bool copyTree(const QString &source, const QString &destination, QString *error)
{
    // Hidden and system entries are included and sorted by name, so dot files are installed too.
    const QFileInfoList entries = QDir(source).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = destination + u'/' + entry.fileName();
        // A symlink to a directory is handed to copyFile, which recreates it as a link instead of
        // descending into it.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!QDir().mkdir(target)) {
                *error = u"Cannot create directory %1."_s.arg(target);
                return false;
            }
            if (!copyTree(entry.absoluteFilePath(), target, error))
                return false;
        } else {
            // Any execute bit on the source entry makes the copy 0755; otherwise it is 0644.
            const bool executable = entry.permissions() & exePermissions;
            if (!copyFile(entry.absoluteFilePath(), target, executable, error))
                return false;
        }
    }
    // Every copied directory ends up 0755, whatever the source directory had.
    return QFile::setPermissions(destination, plainPermissions | exePermissions);
}

// Moves the entries of a finished copy into an existing directory.
bool mergeInto(const QString &from, const QString &destination, QString *error)
{
    const QFileInfoList entries = QDir(from).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = destination + u'/' + entry.fileName();
        const QFileInfo targetInfo(target);
        // Only a real directory on both sides is merged recursively; everything else is renamed
        // over the target, replacing an existing file. Entries that exist only in the destination
        // are kept.
        if (entry.isDir() && !entry.isSymLink() && targetInfo.isDir()
            && !targetInfo.isSymLink()) {
            if (!mergeInto(entry.absoluteFilePath(), target, error))
                return false;
        } else if (!moveInPlace(entry.absoluteFilePath(), target, error)) {
            return false;
        }
    }
    return true;
}

bool copyDirectory(const QString &source, const QString &destination, QString *error)
{
    const QFileInfo destinationInfo(destination);
    // An existing file, or a symlink even to a directory, is refused rather than replaced by a
    // tree.
    if (destinationInfo.exists() && (!destinationInfo.isDir() || destinationInfo.isSymLink())) {
        *error = u"Cannot write %1: it is not a directory."_s.arg(destination);
        return false;
    }
    // The whole tree is copied beside the destination, then moved in.
    QTemporaryDir staging(destinationInfo.path() + "/.qinstall-XXXXXX"_L1);
    if (!staging.isValid()) {
        *error = u"Cannot write %1: %2"_s.arg(destination, staging.errorString());
        return false;
    }
    if (!copyTree(source, staging.path(), error))
        return false;
    // Staging keeps auto-removal here, so once the merge has moved its contents out, what remains
    // of it is deleted.
    if (destinationInfo.exists())
        return mergeInto(staging.path(), destination, error);
    if (!moveInPlace(staging.path(), destination, error))
        return false;
    // The staging path was renamed to the destination, so auto-removal must not act on it any
    // more.
    staging.setAutoRemove(false);
    return true;
}

} // namespace

bool installPath(const QString &source, const QString &destination, bool executable,
                 QString *error)
{
    const QFileInfo sourceInfo(source);
    // exists() follows links, so a dangling symlink reports false; the isSymLink() test lets it
    // through to be copied as a link.
    if (!sourceInfo.exists() && !sourceInfo.isSymLink()) {
        *error = u"Cannot install %1: it does not exist."_s.arg(source);
        return false;
    }
    const QString destinationDir = QFileInfo(destination).absolutePath();
    // The destination's parent directory must already exist; it is never created here.
    if (!QFileInfo(destinationDir).isDir()) {
        *error = u"Cannot write %1: the directory %2 does not exist."_s.arg(destination,
                                                                           destinationDir);
        return false;
    }
    if (sourceInfo.isDir() && !sourceInfo.isSymLink()) {
        // A copy inside the tree would be copied again and again.
        const QString from = QDir::cleanPath(sourceInfo.absoluteFilePath());
        const QString to = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
        // The trailing '/' matters: source /a/doc with destination /a/doc/copy is refused, while
        // /a/docs is allowed.
        if (to == from || to.startsWith(from + u'/')) {
            *error = u"Cannot install %1 into itself: %2."_s.arg(source, to);
            return false;
        }
        return copyDirectory(from, to, error);
    }
    // The -exe flag applies only to this single-file path; in a tree each file's own execute bits
    // decide.
    return copyFile(source, QFileInfo(destination).absoluteFilePath(), executable, error);
}

int runInstallMode(const QStringList &args)
{
    QStringList rest = args;
    // value(0) returns an empty string for an empty list, so a missing mode gets the same message
    // as an unknown one.
    if (rest.value(0) != "qinstall"_L1) {
        fprintf(stderr, "duvev: Unknown installation mode '%s'.\n%s\n",
                rest.value(0).toLocal8Bit().constData(), usage);
        return 1;
    }
    rest.removeFirst();
    // -exe is recognized only directly after "qinstall"; after that exactly a source and a
    // destination must remain.
    const bool executable = rest.value(0) == "-exe"_L1;
    if (executable)
        rest.removeFirst();
    if (rest.size() != 2) {
        fprintf(stderr, "duvev: %s\n", usage);
        return 1;
    }
    QString error;
    if (!installPath(rest.at(0), rest.at(1), executable, &error)) {
        fprintf(stderr, "duvev: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
