// Path and shell-quoting utilities of the project language. Paths are Unix
// paths: '/' is the only separator, and a path is absolute exactly when it
// starts with '/'.

#ifndef IOUTILS_H
#define IOUTILS_H

#include <QtCore/qstring.h>

namespace DUvevInternal {

class IoUtils
{
public:
    enum FileType {
        FileAbsent = 0,     // nothing there, or neither a regular file nor a directory
        FileIsRegular = 1,
        FileIsDir = 2
    };

    static FileType fileType(const QString &fileName);
    static bool exists(const QString &fileName) { return fileType(fileName) != FileAbsent; }
    static bool isRelativePath(const QString &fileName);
    static bool isAbsolutePath(const QString &fileName) { return !isRelativePath(fileName); }
    // Both views point into the argument, which must outlive them.
    static QStringView pathName(const QString &fileName); // up to and including the last '/'
    static QStringView fileName(const QString &fileName); // after the last '/'
    static QString resolvePath(const QString &baseDir, const QString &fileName);
    static QString shellQuoteUnix(const QString &arg);
    static QString shellQuoteWin(const QString &arg);
    static bool touchFile(const QString &targetFileName, const QString &referenceFileName,
                          QString *errorString);
    static QString binaryAbsLocation(const QString &argv0);
};

} // namespace DUvevInternal

#endif // IOUTILS_H
