// What every evaluator of one run shares: switches and names from the command
// line, the environment the project language sees, the property table, the
// source and build roots, and the cache of prepared base environments.
#pragma once

#include "proitems.h"

#include <QtCore/qhash.h>
#include <QtCore/qprocess.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

class DUvevBaseKey;
class DUvevBaseEnv;

// ---- Command line: what one run of addCommandLineArguments gathers ----
class DUvevCmdLineParserState
{
public:
    explicit DUvevCmdLineParserState(const QString &workingDirectory)
        : workingDirectory(workingDirectory) {}

    QString workingDirectory;
    QStringList assignments[4];
    QStringList configWords[4];
    QStringList extraArguments;
    int currentPhase = 1;   // DUvevGlobals::PhaseBefore
};

class DUvevGlobals
{
public:
    // Indices of extraCommands: where in a project's evaluation each text runs.
    enum CommandPhase { PhaseEarly, PhaseBefore, PhaseAfter, PhaseLate, PhaseCount };

    DUvevGlobals();
    ~DUvevGlobals();
    Q_DISABLE_COPY_MOVE(DUvevGlobals)

    void setDirectories(const QString &input, const QString &output);
    QString getEnv(const QString &name) const;
    QString expandEnvVars(const QString &text) const;
    QString shadowedPath(const QString &fileName) const;
    QStringList splitPathList(const QString &value) const;
    QStringList getPathListEnv(const QString &name) const { return splitPathList(getEnv(name)); }
    void useEnvironment();

    static void parseProperties(const QByteArray &data, QHash<ProKey, ProString> &table);

    // ---- Command line ----
    enum ArgumentStatus { ArgumentNotRecognised, ArgumentLacksValue, ArgumentsAccepted };
    ArgumentStatus addCommandLineArguments(DUvevCmdLineParserState &state, QStringList &args,
                                           int *pos);
    void commitCommandLineArguments(DUvevCmdLineParserState &state);
    void setCommandLineArguments(const QString &workingDirectory, const QStringList &args);
    QString cleanSpec(DUvevCmdLineParserState &state, const QString &spec);

    bool searchCacheFiles = true;
    QString dirSeparator = QStringLiteral("/");
    QString dirListSeparator = QStringLiteral(":");
    QString cacheFile;
    // Deliberately not the process's own environment: the embedding program decides.
    QProcessEnvironment processEnvironment;
    QString duvevLocation;
    QStringList duvevArgs;
    QStringList duvevExtraArgs;
    QString qtconfFile;
    QString hostSpec;
    QString targetSpec;
    QString userTemplate;
    QString userTemplatePrefix;
    QString extraCommands[PhaseCount];
    int debugLevel = 0;
    QString shadowSourceRoot;
    QString shadowBuildRoot;
    QHash<ProKey, ProString> propertyTable;
    QHash<DUvevBaseKey, DUvevBaseEnv *> baseEnvironments;
};
