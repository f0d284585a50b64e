// Checks the parts of the project-language library that the suite does not
// reach: the lifetime of the file-id tables, reading and writing files
// through the virtual file system, the parse cache, the directory of a parsed
// file, the file-time copy, the PATH search, shell quoting beyond the
// suite's rows, the list edits, hash caching and text editing of the value
// items, and the suite's message handler; and that the suite's scratch
// directory never lands outside what the suite made.
#include "testhandler.h"

#include <ioutils.h>
#include <parsecache.h>
#include <profile.h>
#include <proitems.h>
#include <vfs.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

// All four execute bits Qt reports. The writeFile checks mask permissions with it and compare the
// result against all of it or none of it, so a file with only some execute bits fails either way.
constexpr QFileDevice::Permissions anyExecute = QFileDevice::ExeOwner | QFileDevice::ExeUser
        | QFileDevice::ExeGroup | QFileDevice::ExeOther;
// Read and write for owner and user, read for group and others, and no execute bit. A file that
// starts with these and ends up executable must have gained the bits from the code under test.
constexpr QFileDevice::Permissions plainPerms = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup
        | QFileDevice::ReadOther;

// Succeeds only when the file opens and every byte is written. A short write counts as a failure,
// so no row runs on a half-written file.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike here. Tests that must tell them apart check existence on their own.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts a file's modification time well into the past, so that any rewrite
// shows in it whatever the file system's time resolution.
bool backdate(const QString &path, const QDateTime &when)
{
    // ReadWrite opens without truncating, so the content stays as written. The file has to be open
    // for setFileTime to apply.
    QFile f(path);
    return f.open(QIODevice::ReadWrite)
            && f.setFileTime(when, QFileDevice::FileModificationTime);
}

// touchFile's failure rows also call this on a target that may not exist, and only compare the
// results before and after the call.
QDateTime modificationTime(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

} // namespace

// For each slot with a matching _data slot, QtTest runs the slot once per row that the _data slot
// adds. Slots without one run once.
class ProjectLanguageLibTest : public QObject
{
    Q_OBJECT

private slots:
    void idsRestartAfterLastHolder_data();
    void idsRestartAfterLastHolder();
    void parseCacheDiscards_data();
    void parseCacheDiscards();
    void proFileDirectory_data();
    void proFileDirectory();
    void readFile_data();
    void readFile();
    void writeFile_data();
    void writeFile();
    void touchFile_data();
    void touchFile();
    void binaryAbsLocation_data();
    void binaryAbsLocation();
    void shellQuoting_data();
    void shellQuoting();
    void listEdits_data();
    void listEdits();
    void indexOf_data();
    void indexOf();
    void hashIsComputedOnce();
    void rwUserExtract();
    void concatenation();
    void testHandler();
    void suiteScratchDirectory_data();
    void suiteScratchDirectory();
};

void ProjectLanguageLibTest::idsRestartAfterLastHolder_data()
{
    // True keeps the id tables alive through a static reference while the only DUvevVfs is
    // destroyed.
    QTest::addColumn<bool>("extraHolder");

    QTest::newRow("last vfs goes") << false;
    QTest::newRow("another holder outlives the vfs") << true;
}

void ProjectLanguageLibTest::idsRestartAfterLastHolder()
{
    QFETCH(bool, extraHolder);

    // As the checks below expect, ids come from tables that every DUvevVfs shares. They count up
    // from 1 in order of first request, and a name asked for again gets its old id.
    auto vfs = std::make_unique<DUvevVfs>();
    QCOMPARE(vfs->idForFileName(u"/a.pro"_s, {}), 1);
    QCOMPARE(vfs->idForFileName(u"/b.pro"_s, {}), 2);
    QCOMPARE(vfs->idForFileName(u"/a.pro"_s, {}), 1);
    // Names are taken exactly as given: no cleaning makes them the same.
    QCOMPARE(vfs->idForFileName(u"//a.pro"_s, {}), 3);
    // VfsLookupOnly reports 0 for an unknown name and assigns nothing, which is why the next real
    // request gets 4 and not 5.
    QCOMPARE(vfs->idForFileName(u"/c.pro"_s, DUvevVfs::VfsLookupOnly), 0);
    QCOMPARE(vfs->idForFileName(u"/c.pro"_s, {}), 4);
    QCOMPARE(vfs->fileNameForId(2), u"/b.pro"_s);
    // An id never handed out maps to a null name.
    QVERIFY(vfs->fileNameForId(99).isNull());

    if (extraHolder)
        DUvevVfs::ref();
    // With no extra holder, this drops the last holder and the tables go. With one, they survive.
    vfs.reset();
    if (extraHolder) {
        // While the static reference holds them, a new instance still sees the old names, and
        // numbering goes on after the four ids used above: /d.pro gets 5.
        DUvevVfs probe;
        QCOMPARE(probe.fileNameForId(2), u"/b.pro"_s);
        QCOMPARE(probe.idForFileName(u"/d.pro"_s, {}), 5);
    }
    if (extraHolder)
        DUvevVfs::deref();

    // Once every holder has gone, the tables start over: the old id 2 is unknown and the first new
    // name gets 1 again.
    DUvevVfs fresh;
    QVERIFY(fresh.fileNameForId(2).isNull());
    QCOMPARE(fresh.idForFileName(u"/a.pro"_s, DUvevVfs::VfsLookupOnly), 0);
    QCOMPARE(fresh.idForFileName(u"/b.pro"_s, {}), 1);
}

void ProjectLanguageLibTest::parseCacheDiscards_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QStringList>("remaining");

    // The prefix includes its slash, so /pq/d.pro survives even though its name begins with "/p".
    // All three entries under /p/ go, the null one included.
    QTest::newRow("files under a prefix")
            << u"discardFiles"_s << u"/p/"_s << QStringList { u"/q/c.pro"_s, u"/pq/d.pro"_s };
    // Every name starts with the empty prefix, so all five entries go.
    QTest::newRow("empty prefix empties the cache") << u"discardFiles"_s << QString()
                                                    << QStringList {};
    // Discarding by name also removes an entry whose parse failed and holds no ProFile.
    QTest::newRow("a failed file by name")
            << u"discardFile"_s << u"/p/failed.pro"_s
            << QStringList { u"/p/a.pro"_s, u"/p/b.pro"_s, u"/q/c.pro"_s, u"/pq/d.pro"_s };
    // This name never received an id, so nothing matches and the cache keeps all five entries.
    QTest::newRow("a name without an id") << u"discardFile"_s << u"/nowhere.pro"_s
            << QStringList { u"/p/a.pro"_s, u"/p/b.pro"_s, u"/p/failed.pro"_s, u"/q/c.pro"_s,
                             u"/pq/d.pro"_s };
}

void ProjectLanguageLibTest::parseCacheDiscards()
{
    QFETCH(QString, edit);
    QFETCH(QString, arg);
    QFETCH(QStringList, remaining);

    // The cache is filled directly through m_parsedFiles, so no parsing takes part. Only the two
    // discard calls are exercised.
    DUvevVfs vfs;
    ProFileCache cache;
    for (const QString &name : { u"/p/a.pro"_s, u"/p/b.pro"_s, u"/p/failed.pro"_s, u"/q/c.pro"_s,
                                 u"/pq/d.pro"_s }) {
        // The loop order gives ids 1 to 5.
        const int id = vfs.idForFileName(name, {});
        // The cache takes over the only reference; a failed file is a null entry.
        cache.m_parsedFiles.insert(id, { name.contains("failed"_L1) ? nullptr
                                                                    : new ProFile(id, name) });
    }
    // Each edit gets the same vfs that assigned the ids, so names can be mapped to cache keys.
    if (edit == "discardFiles"_L1)
        cache.discardFiles(arg, &vfs);
    else
        cache.discardFile(arg, &vfs);

    QStringList names;
    for (auto it = cache.m_parsedFiles.cbegin(); it != cache.m_parsedFiles.cend(); ++it) {
        names << vfs.fileNameForId(it.key());
        // Each surviving ProFile still carries the id of its key, so a discard moved no entry
        // under another key.
        if (it->pro)
            QCOMPARE(it->pro->id(), it.key());
    }
    // Both sides are sorted, so the cache's iteration order is not relied on.
    names.sort();
    remaining.sort();
    QCOMPARE(names, remaining);
    // Discarding an unknown name only looks it up: afterwards it still has no id.
    QCOMPARE(vfs.idForFileName(u"/nowhere.pro"_s, DUvevVfs::VfsLookupOnly), 0);
}

void ProjectLanguageLibTest::proFileDirectory_data()
{
    QTest::addColumn<QString>("name");         // relative to a scratch directory
    QTest::addColumn<QString>("directory");    // likewise; empty stays empty

    // The command-line name gets no directory even though a directory of that name exists in the
    // scratch root.
    QTest::newRow("command line, even when such an entry exists")
            << u"(command line)"_s << QString();
    // Only the directory part has to exist. x.pro itself is never created.
    QTest::newRow("file in a directory") << u"sub/x.pro"_s << u"sub"_s;
    QTest::newRow("symbolic links resolved") << u"link/x.pro"_s << u"sub"_s;
    QTest::newRow("missing directory") << u"missing/x.pro"_s << QString();
    // A name without a slash resolves to the existing entry itself. A missing one gives nothing.
    QTest::newRow("name without slash that exists") << u"sub"_s << u"sub"_s;
    QTest::newRow("name without slash that does not exist") << u"in"_s << QString();
}

void ProjectLanguageLibTest::proFileDirectory()
{
    QFETCH(QString, name);
    QFETCH(QString, directory);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Canonical, so that the expected paths match results that have links resolved.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(QDir(root).mkpath(u"sub"_s));
    QVERIFY(QDir(root).mkpath(u"(command line)"_s));
    // The link target is the relative name "sub", so the link points to the sibling directory.
    QVERIFY(QFile::link(u"sub"_s, root + "/link"_L1));

    const QString oldCwd = QDir::currentPath();
    // The current directory belongs to the whole process. The guard restores it even when a
    // QVERIFY returns early, so later tests are not affected.
    auto restore = qScopeGuard([&] { QDir::setCurrent(oldCwd); });
    QVERIFY(QDir::setCurrent(root));

    // Names are relative and resolve against the current directory set above. Id 0 is enough
    // because no vfs is involved.
    ProFile *pro = new ProFile(0, name);
    const QString actual = pro->directory();
    // The result is taken before deref, which drops the reference that creation gave to this test.
    pro->deref();
    QCOMPARE(actual, directory.isEmpty() ? QString() : root + u'/' + directory);
}

void ProjectLanguageLibTest::readFile_data()
{
    // A null array writes no file. QByteArray("") is not null, so the "empty" row gets an empty
    // file.
    QTest::addColumn<QByteArray>("bytes");     // null: no file at all
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("contents");     // "untouched": the output is left alone
    QTest::addColumn<QString>("error");

    QTest::newRow("plain") << QByteArray("A = b\nC = d\n") << int(DUvevVfs::ReadSucceeded)
                           << u"A = b\nC = d\n"_s << QString();
    QTest::newRow("empty") << QByteArray("") << int(DUvevVfs::ReadSucceeded) << u""_s << QString();
    QTest::newRow("missing") << QByteArray() << int(DUvevVfs::ReadFileMissing)
                             << u"untouched"_s << u"No such file or directory"_s;
    // A byte-order mark at the very start fails the read with a message and leaves the output
    // string alone.
    QTest::newRow("utf-8 bom") << QByteArray("\xef\xbb\xbf" "A = b\n") << int(DUvevVfs::ReadFailed)
                               << u"untouched"_s << u"Unexpected UTF-8 BOM"_s;
    // The same bytes further into the text are decoded as an ordinary U+FEFF character and kept.
    QTest::newRow("bom later in the text") << QByteArray("A = \xef\xbb\xbf\n")
                                           << int(DUvevVfs::ReadSucceeded)
                                           << u"A = \uFEFF\n"_s << QString();
}

void ProjectLanguageLibTest::readFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, contents);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"read.pro"_s);
    if (!bytes.isNull())
        QVERIFY(writeBytes(path, bytes));

    DUvevVfs vfs;
    // The sentinel shows whether readFile assigned its output. On failure it must still read
    // "untouched".
    QString read = u"untouched"_s;
    QString errStr;
    // The status enum is compared as an int, the type the rows store.
    QCOMPARE(int(vfs.readFile(vfs.idForFileName(path, {}), &read, &errStr)), status);
    QCOMPARE(read, contents);
    QCOMPARE(errStr, error);
}

void ProjectLanguageLibTest::writeFile_data()
{
    QTest::addColumn<QByteArray>("before");    // null: no file yet
    QTest::addColumn<QFileDevice::Permissions>("permsBefore");
    QTest::addColumn<bool>("append");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("contents");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("rewritten");       // the modification time moved

    const auto exec = plainPerms | anyExecute;
    // Same content and no append: the file is not rewritten and its modification time stays in the
    // past.
    QTest::newRow("identical content is left alone")
            << QByteArray("X = 1\n") << plainPerms << false << false << u"X = 1\n"_s
            << QByteArray("X = 1\n") << false;
    // Even without a rewrite, the flag adds the execute bits.
    QTest::newRow("identical content still gains execute bits")
            << QByteArray("X = 1\n") << plainPerms << false << true << u"X = 1\n"_s
            << QByteArray("X = 1\n") << false;
    // Without the flag, execute bits are removed, again without rewriting the content.
    QTest::newRow("identical content still loses execute bits")
            << QByteArray("X = 1\n") << exec << false << false << u"X = 1\n"_s
            << QByteArray("X = 1\n") << false;
    QTest::newRow("changed content is rewritten")
            << QByteArray("X = 1\n") << plainPerms << false << false << u"X = 2\n"_s
            << QByteArray("X = 2\n") << true;
    QTest::newRow("shorter content truncates")
            << QByteArray("X = 1\nY = 2\n") << plainPerms << false << false << u"X = 1\n"_s
            << QByteArray("X = 1\n") << true;
    // Append mode skips the comparison with the old content, so identical text is written a second
    // time.
    QTest::newRow("append always writes")
            << QByteArray("X = 1\n") << plainPerms << true << false << u"X = 1\n"_s
            << QByteArray("X = 1\nX = 1\n") << true;
    // No earlier file and two directory levels that do not exist: writeFile creates them.
    QTest::newRow("new file in a new directory")
            << QByteArray() << plainPerms << false << true << u"X = 1\n"_s
            << QByteArray("X = 1\n") << true;
}

void ProjectLanguageLibTest::writeFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QFileDevice::Permissions, permsBefore);
    QFETCH(bool, append);
    QFETCH(bool, executable);
    QFETCH(QString, contents);
    QFETCH(QByteArray, after);
    QFETCH(bool, rewritten);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Two levels of directories under the scratch root, created only when a "before" file is
    // needed.
    const QString path = dir.filePath(u"sub/dir/out.txt"_s);
    // Two days back, so any rewrite visibly moves the modification time.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-2);
    if (!before.isNull()) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(writeBytes(path, before));
        // Permissions are set after writing, so the "loses execute bits" row starts with all of
        // them.
        QVERIFY(QFile::setPermissions(path, permsBefore));
        QVERIFY(backdate(path, past));
    }

    DUvevVfs vfs;
    QString errStr;
    // Truncate stands for the non-append case, where content is compared first.
    const QIODeviceBase::OpenMode mode = append ? QIODevice::Append : QIODevice::Truncate;
    const DUvevVfs::VfsFlags flags = executable ? DUvevVfs::VfsMakeExecutable : DUvevVfs::VfsFlags();
    QVERIFY2(vfs.writeFile(vfs.idForFileName(path, {}), mode, flags, contents, &errStr),
             qPrintable(errStr));
    QVERIFY(errStr.isEmpty());
    QCOMPARE(readBytes(path), after);
    if (!before.isNull())
        QCOMPARE(modificationTime(path) != past, rewritten);
    const QFileDevice::Permissions perms = QFile::permissions(path);
    // Worked case for "identical content still loses execute bits": it starts with all execute
    // bits and runs without the flag or a rewrite, so it takes the last branch and expects none.
    // The rewritten rows start from plainPerms, so their middle branch also expects none.
    if (executable)
        QCOMPARE(perms & anyExecute, anyExecute);
    else if (rewritten)
        QCOMPARE(perms & anyExecute, permsBefore & anyExecute);
    else
        QCOMPARE(perms & anyExecute, QFileDevice::Permissions());
}

void ProjectLanguageLibTest::touchFile_data()
{
    QTest::addColumn<bool>("haveReference");
    QTest::addColumn<bool>("haveTarget");
    // The placeholders are replaced with the actual paths before comparing.
    QTest::addColumn<QString>("error");        // with the paths of {reference} and {target}

    QTest::newRow("copies the modification time") << true << true << QString();
    QTest::newRow("missing reference")
            << false << true << u"Cannot stat() reference file {reference}: No such file or directory."_s;
    // A missing target makes the call fail and is not created.
    QTest::newRow("missing target is not created")
            << true << false << u"Cannot touch {target}: No such file or directory."_s;
}

void ProjectLanguageLibTest::touchFile()
{
    QFETCH(bool, haveReference);
    QFETCH(bool, haveTarget);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString reference = dir.filePath(u"reference"_s);
    const QString target = dir.filePath(u"target"_s);
    // The odd milliseconds make a copy that drops the sub-second part fail wherever the file
    // system keeps it.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3).addMSecs(123);
    if (haveReference) {
        QVERIFY(writeBytes(reference, "r"));
        QVERIFY(backdate(reference, past));
    }
    if (haveTarget)
        QVERIFY(writeBytes(target, "t"));
    // Taken before the call, so the failure rows can show that the target was left as it was.
    const QDateTime targetBefore = modificationTime(target);

    // The sentinel must survive a success: errors are written only on failure.
    QString errStr = u"untouched"_s;
    const bool ok = IoUtils::touchFile(target, reference, &errStr);
    if (error.isEmpty()) {
        QVERIFY2(ok, qPrintable(errStr));
        QCOMPARE(errStr, u"untouched"_s);
        QCOMPARE(modificationTime(target), modificationTime(reference));
        // Only the time is copied. The target's content stays.
        QCOMPARE(readBytes(target), QByteArray("t"));
    } else {
        QVERIFY(!ok);
        QCOMPARE(errStr, QString(error).replace("{reference}"_L1, reference).replace("{target}"_L1, target));
        QCOMPARE(QFileInfo::exists(target), haveTarget);
        QCOMPARE(modificationTime(target), targetBefore);
    }
}

void ProjectLanguageLibTest::binaryAbsLocation_data()
{
    QTest::addColumn<QByteArray>("pathVar");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expect");       // "%1": the scratch directory

    // An absolute name is cleaned of doubled slashes and "." parts and returned without a PATH
    // search.
    QTest::newRow("absolute stays, cleaned") << QByteArray("") << u"/usr//bin/./tool"_s
                                             << u"/usr/bin/tool"_s;
    // A name with a slash is resolved against the current directory, and PATH is not consulted.
    QTest::newRow("with a slash: from the current directory")
            << QByteArray("") << u"./bin/tool"_s << u"%1/bin/tool"_s;
    // Entries are tried in order: the missing directory and the empty entry give nothing, and bin
    // wins over other.
    QTest::newRow("first PATH entry that has it")
            << QByteArray("%1/none::%1/bin:%1/other") << u"tool"_s << u"%1/bin/tool"_s;
    // A relative entry resolves against the current directory, so other/tool comes first here.
    QTest::newRow("relative PATH entry") << QByteArray("other:bin") << u"tool"_s
                                         << u"%1/other/tool"_s;
    // No entry has the name, so the result is empty.
    QTest::newRow("not found") << QByteArray("%1/none") << u"tool"_s << QString();
}

void ProjectLanguageLibTest::binaryAbsLocation()
{
    QFETCH(QByteArray, pathVar);
    QFETCH(QString, name);
    QFETCH(QString, expect);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(QDir(root).mkpath(u"bin"_s));
    QVERIFY(QDir(root).mkpath(u"other"_s));
    // Both tools get default permissions from writeBytes, and the rows expect them to be found as
    // they are.
    QVERIFY(writeBytes(root + "/bin/tool"_L1, "#!/bin/sh\n"));
    QVERIFY(writeBytes(root + "/other/tool"_L1, "#!/bin/sh\n"));

    const QString oldCwd = QDir::currentPath();
    const QByteArray oldPath = qgetenv("PATH");
    // PATH and the current directory are process-wide, so both are put back on any exit from this
    // test.
    auto restore = qScopeGuard([&] {
        QDir::setCurrent(oldCwd);
        qputenv("PATH", oldPath);
    });
    QVERIFY(QDir::setCurrent(root));
    // arg() is called only where a placeholder exists, since QString::arg warns when there is
    // none.
    const auto withRoot = [&root](const QString &s) {
        return s.contains("%1"_L1) ? s.arg(root) : s;
    };
    qputenv("PATH", withRoot(QString::fromLatin1(pathVar)).toLocal8Bit());

    const QString expected = withRoot(expect);
    QCOMPARE(IoUtils::binaryAbsLocation(name), expected);
}

void ProjectLanguageLibTest::shellQuoting_data()
{
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");

    // None of these characters forces quoting under the Unix rules.
    QTest::newRow("unix: plain punctuation stays bare")
            << false << u"a%+,-./:=^_@b\x7f"_s << QString();
    // Tab, a control character, forces single quotes around the whole value.
    QTest::newRow("unix: a control character quotes") << false << u"a\tb"_s << u"'a\tb'"_s;
    QTest::newRow("unix: a dollar quotes") << false << u"a$b"_s << u"'a$b'"_s;
    QTest::newRow("unix: nothing above ASCII is special") << false << u"a\u00e9b"_s << QString();
    QTest::newRow("win: no trigger among these") << true << u"a!#$%*?'\\b"_s << QString();
    // Once the value is quoted, a metacharacter inside the quotes needs no caret.
    QTest::newRow("win: meta inside the quotes gets no caret") << true << u"a&b"_s
                                                              << u"\"a&b\""_s;
    // The escaped inner quote leaves the interpreter outside a quoted region, so the later | and
    // the closing quote each get a caret.
    QTest::newRow("win: meta after an escaped quote gets a caret")
            << true << u"a|b\"c|d"_s << u"\"a|b\\\"c^|d^\""_s;
    // A second escaped quote puts the interpreter back inside, so | and the closing quote stay
    // plain.
    QTest::newRow("win: a second quote closes again")
            << true << u"a\"b\"|c"_s << u"\"a\\\"b\\\"|c\""_s;
}

// Beyond the suite's rows: which characters force quoting, and where the
// command interpreter needs a caret. An empty "out" means unchanged.
void ProjectLanguageLibTest::shellQuoting()
{
    QFETCH(bool, windows);
    QFETCH(QString, in);
    QFETCH(QString, out);

    const QString quoted = windows ? IoUtils::shellQuoteWin(in) : IoUtils::shellQuoteUnix(in);
    QCOMPARE(quoted, out.isEmpty() ? in : out);
}

void ProjectLanguageLibTest::listEdits_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("arg");
    QTest::addColumn<QStringList>("expect");

    QTest::newRow("removeAll keeps order") << QStringList { u"a"_s, u"b"_s, u"a"_s, u"c"_s }
            << u"removeAll"_s << QStringList { u"a"_s } << QStringList { u"b"_s, u"c"_s };
    // Empty values in the argument remove nothing: both empty strings stay, and only "a" goes.
    QTest::newRow("removeEach passes over empty values")
            << QStringList { u""_s, u"a"_s, u"b"_s, u""_s } << u"removeEach"_s
            << QStringList { u""_s, u"a"_s } << QStringList { u""_s, u"b"_s, u""_s };
    // Given the list itself, removeEach empties it even though it reads the list while removing.
    QTest::newRow("removeEach of the list itself")
            << QStringList { u"a"_s, u"b"_s, u"a"_s } << u"removeEach"_s << QStringList {}
            << QStringList {};
    QTest::newRow("removeEmpty") << QStringList { u""_s, u"a"_s, u""_s, u"b"_s }
            << u"removeEmpty"_s << QStringList {} << QStringList { u"a"_s, u"b"_s };
    QTest::newRow("removeDuplicates keeps the first")
            << QStringList { u"a"_s, u"b"_s, u"a"_s, u"c"_s, u"b"_s } << u"removeDuplicates"_s
            << QStringList {} << QStringList { u"a"_s, u"b"_s, u"c"_s };
    // The empty value, the second "b" and the "a" already present are all skipped.
    QTest::newRow("insertUnique skips empty and repeated values")
            << QStringList { u"a"_s } << u"insertUnique"_s
            << QStringList { u""_s, u"b"_s, u"b"_s, u"a"_s } << QStringList { u"a"_s, u"b"_s };
    QTest::newRow("insertUnique of the list itself")
            << QStringList { u"a"_s, u"b"_s } << u"insertUnique"_s << QStringList {}
            << QStringList { u"a"_s, u"b"_s };
}

void ProjectLanguageLibTest::listEdits()
{
    QFETCH(QStringList, list);
    QFETCH(QString, edit);
    QFETCH(QStringList, arg);
    QFETCH(QStringList, expect);

    ProStringList values(list);
    // An empty argument list stands for the list itself.
    const ProStringList args = arg.isEmpty() ? values : ProStringList(arg);
    // For removeEach and insertUnique, an empty row argument passes values itself, which tests the
    // case where the argument and the edited list are the same object.
    if (edit == "removeAll"_L1)
        values.removeAll(args.first());
    else if (edit == "removeEach"_L1)
        values.removeEach(arg.isEmpty() ? values : args);
    else if (edit == "removeEmpty"_L1)
        values.removeEmpty();
    else if (edit == "removeDuplicates"_L1)
        values.removeDuplicates();
    else if (edit == "insertUnique"_L1)
        values.insertUnique(arg.isEmpty() ? values : args);
    else
        QFAIL("unknown edit");
    // Compared as plain strings, so the order of the values counts.
    QCOMPARE(values.toQStringList(), expect);
}

void ProjectLanguageLibTest::indexOf_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("expect");

    // Offsets count within the view "abcabc": b sits at 1 and 4.
    QTest::newRow("from the start") << QChar(u'b') << 0 << true << 1;
    QTest::newRow("from inside") << QChar(u'b') << 2 << true << 4;
    // -2 becomes 6 - 2 = 4, which is the b at 4.
    QTest::newRow("negative counts from the end") << QChar(u'b') << -2 << true << 4;
    // -7 gives 6 - 7 = -1, before the start, so nothing is found.
    QTest::newRow("before the start") << QChar(u'b') << -7 << true << -1;
    // Starting at the view's length finds nothing, even though the underlying text has more b's
    // after the view.
    QTest::newRow("at the end") << QChar(u'b') << 6 << true << -1;
    QTest::newRow("case sensitive") << QChar(u'B') << 0 << true << -1;
    QTest::newRow("case insensitive") << QChar(u'B') << 0 << false << 1;
}

void ProjectLanguageLibTest::indexOf()
{
    QFETCH(QChar, c);
    QFETCH(int, from);
    QFETCH(bool, caseSensitive);
    QFETCH(int, expect);

    // The view excludes text on both sides, which must not be found.
    const ProString value(u"bbabcabcbb"_s, 2, 6);
    QCOMPARE(value.indexOf(c, from, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive),
             expect);
}

void ProjectLanguageLibTest::hashIsComputedOnce()
{
    const QString text = u"VAR ever"_s;
    // Fixed expected values pin the hash function, so a change to it shows here.
    QCOMPARE(ProKey(text, 0, 3).hash(), 23138U);
    QCOMPARE(ProKey(text, 4, 4).hash(), 445634U);
    // A stored hash is taken as it is, even a wrong one.
    const ProKey stored(text, 0, 3, 7);
    QCOMPARE(qHash(stored), 7U);

    ProString value(text, 4, 4);
    // A view made from a plain string starts with no hash.
    QCOMPARE(value.hash(), ProString::NoHash);
    // qHash computes the hash and stores it in the value.
    qHash(value);
    value.append(ProString());
    value.prepend(ProString());
    // Appending or prepending an empty string keeps the stored hash.
    QCOMPARE(value.hash(), 445634U);
    bool pending = false;
    value.append(ProString(), &pending);
    // Appending an empty string leaves the caller's pending flag unset.
    QVERIFY(!pending);
    value.append(QChar(u'!'));
    // A real change drops the stored hash.
    QCOMPARE(value.hash(), ProString::NoHash);
    // The OmitPreHashingTag copy starts without a hash whatever the source had.
    QCOMPARE(ProString(value, ProString::OmitPreHashingTag).hash(), ProString::NoHash);

    ProStringList list { ProString("a"), ProString("a") };
    // removeDuplicates hashes the values it compares, and the kept value holds on to that hash.
    list.removeDuplicates();
    QCOMPARE(list.first().hash(), 97U);
}

void ProjectLanguageLibTest::rwUserExtract()
{
    ProString source(u"x some text x"_s, 2, 9);
    // The source id and the hash computed next are what extract has to carry back.
    source.setSource(42);
    qHash(source);

    QString scratch;
    ProStringRwUser user(scratch);
    // setValue copies the view's text into the scratch string.
    user.setValue(source);
    QCOMPARE(scratch, u"some text"_s);

    // Callers edit a copy of the scratch string: a copy that was not changed
    // still shares its data, an edited one has detached from it.
    QString edited = scratch;
    const ProString same = user.extract(edited);
    // Unchanged text gives back the original value, with its source id and stored hash.
    QCOMPARE(same, source);
    QCOMPARE(same.sourceFile(), 42);
    QCOMPARE(same.hash(), source.hash());

    edited.append(u'!');
    const ProString changed = user.extract(edited);
    QCOMPARE(changed.toQString(), u"some text!"_s);
    QCOMPARE(changed.sourceFile(), 42);
    // Edited text keeps the source id but has no hash, since the text differs from what was
    // hashed.
    QCOMPARE(changed.hash(), ProString::NoHash);

    QString unfilled;
    // A user whose scratch string was never filled gives source 0.
    const ProString fresh = ProStringRwUser(unfilled).extract(u"new"_s);
    QCOMPARE(fresh.toQString(), u"new"_s);
    QCOMPARE(fresh.sourceFile(), 0);
}

void ProjectLanguageLibTest::concatenation()
{
    // Views that do not start at their string's beginning show any offset slip.
    const QString text = u"xxabcxx"_s;
    const ProString view(text, 2, 3);
    // An empty view at the very end of the text.
    const ProString empty(text, 7, 0);
    // String-builder concatenation mixes views, an empty view and a plain character.
    const QString built = u"<"_s % view % empty % QChar(u'>') % view;
    QCOMPARE(built, u"<abc>abc"_s);
    QCOMPARE(view + empty, u"abc"_s);
    QCOMPARE(empty + view, u"abc"_s);
    QCOMPARE(view + view, u"abcabc"_s);
    const ProStringList list { view, empty, view };
    // The separator goes between every pair, empty values included: abc+abc+""+abc+abc.
    QCOMPARE(list.join(view), u"abcabcabcabc"_s);
    QCOMPARE(list.join(u'-'), u"abc--abc"_s);
}

// The suite's rows can only fail on a stray or missing message if the
// handler reports them.
void ProjectLanguageLibTest::testHandler()
{
    DUvevTestHandler inOrder;
    // Each awaited message is consumed in order, and these strings fix the shape each kind of
    // message takes.
    inOrder.awaitedMessages = { u"WARNING: in:1: Possible braces mismatch"_s,
                                u"in:-1: Unexpected 'else'."_s, u"f:2: note"_s,
                                u"WARNING: no line"_s, u"Project WARNING: World, be warned!"_s };
    inOrder.message(DUvevParserHandler::ParserWarnLanguage, u"Possible braces mismatch"_s,
                    u"in"_s, 1);
    // The error has no "WARNING:" prefix, and line -1 is still printed in the location.
    inOrder.message(DUvevParserHandler::ParserError, u"Unexpected 'else'."_s, u"in"_s, -1);
    inOrder.message(DUvevParserHandler::MsgInfo, u"note"_s, u"f"_s, 2);
    inOrder.message(DUvevParserHandler::EvalWarnDeprecated, u"no line"_s, u"f"_s, 0);
    // File messages are compared as given.
    inOrder.fileMessage(DUvevParserHandler::MsgWarning, u"Project WARNING: World, be warned!"_s);
    QCOMPARE(inOrder.awaitedMessages, QStringList());
    QVERIFY(!inOrder.strayMessageSeen);

    // Only the head is compared: the second line, arriving first, is stray
    // and stays awaited.
    DUvevTestHandler swapped;
    swapped.awaitedMessages = { u"first"_s, u"second"_s };
    // The stray line is reported as a Qt warning. This absorbs it, and the test also fails if it
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, "second");
    swapped.fileMessage(DUvevParserHandler::MsgInfo, u"second"_s);
    swapped.fileMessage(DUvevParserHandler::MsgInfo, u"first"_s);
    QCOMPARE(swapped.awaitedMessages, QStringList { u"second"_s });
    QVERIFY(swapped.strayMessageSeen);
}

void ProjectLanguageLibTest::suiteScratchDirectory_data()
{
    QTest::addColumn<bool>("testDataBesideBinary");

    QTest::newRow("test data beside the binary") << true;
    QTest::newRow("test data only in the sources") << false;
}

// Runs a copy of the suite from a scratch place: with its test data beside it,
// leftovers of an aborted run go and the clean-up removes the scratch
// directory; found only in the sources, the test data must not get a scratch
// directory there, and no relative "_build" of the current directory is touched.
void ProjectLanguageLibTest::suiteScratchDirectory()
{
    QFETCH(bool, testDataBesideBinary);

    // SUITE_SOURCE_DIR and SUITE_BINARY are set by the build.
    const QString sourceScratch = QStringLiteral(SUITE_SOURCE_DIR) + "/testdata_build"_L1;
    // A leftover scratch directory in the sources would make the check after the run meaningless.
    QVERIFY(!QFileInfo::exists(sourceScratch));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkpath(u"bin"_s));
    // A relative "_build" under the suite's working directory, holding a file that has to survive.
    QVERIFY(root.mkpath(u"work/_build"_s));
    QVERIFY(writeBytes(root.filePath(u"work/_build/keep"_s), "keep"));
    const QString binary = root.filePath(u"bin/ProjectLanguageSuite"_s);
    // The copy runs apart from the build tree, so only the test data set up here is beside it.
    QVERIFY(QFile::copy(QStringLiteral(SUITE_BINARY), binary));
    if (testDataBesideBinary) {
        QVERIFY(root.mkpath(u"bin/testdata"_s));
        // A leftover of an aborted run, which the suite must remove.
        QVERIFY(root.mkpath(u"bin/testdata_build/stale"_s));
    }

    QProcess suite;
    suite.setWorkingDirectory(root.filePath(u"work"_s));
    suite.setProcessChannelMode(QProcess::MergedChannels);
    // The argument runs only the pathUtils test function.
    suite.start(binary, { u"pathUtils"_s });
    // Sixty seconds. If the run times out or cannot start, the error string says why.
    QVERIFY2(suite.waitForFinished(60000), qPrintable(suite.errorString()));
    // Channels are merged, so this is stdout and stderr together.
    const QString output = QString::fromLocal8Bit(suite.readAll());

    QCOMPARE(suite.exitStatus(), QProcess::NormalExit);
    QVERIFY(QFileInfo::exists(root.filePath(u"work/_build/keep"_s)));
    QVERIFY(!QFileInfo::exists(sourceScratch));
    if (testDataBesideBinary) {
        // The output is printed only when the check fails, to show why.
        QVERIFY2(suite.exitCode() == 0, qPrintable(output));
        QVERIFY(!QFileInfo::exists(root.filePath(u"bin/testdata_build"_s)));
    } else {
        // With the test data only in the sources, the suite has to fail with the message checked
        // next.
        QVERIFY2(suite.exitCode() != 0, qPrintable(output));
        QVERIFY2(output.contains("test data not copied into the build tree"_L1),
                 qPrintable(output));
    }
}

// Builds main with a QCoreApplication only. The moc include is needed because the class with
// Q_OBJECT lives in this .cpp file.
QTEST_GUILESS_MAIN(ProjectLanguageLibTest)

#include "ProjectLanguageLibTest.moc"
