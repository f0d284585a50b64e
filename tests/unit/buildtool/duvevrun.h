// Runs our duvev tool in a directory and keeps what it printed.
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QStringList>

struct DuvevRun
{
    int exitCode = -1;  // stays -1 when the tool did not finish normally
    QString output;     // standard error and output together
};

inline DuvevRun runDuvev(const QString &workDir, const QStringList &args)
{
    DuvevRun run;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(DUVEV_PATH), args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}
