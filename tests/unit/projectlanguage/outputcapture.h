// Sends what the process writes to one of its standard streams into a
// temporary file while alive, so a test can compare it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QTemporaryFile>

#include <cstdio>
#include <unistd.h>

class OutputCapture
{
public:
    explicit OutputCapture(FILE *stream) : m_stream(stream)
    {
        if (!m_file.open())
            qFatal("cannot open a temporary file to capture output");
        fflush(m_stream);
        m_saved = dup(fileno(m_stream));
        dup2(m_file.handle(), fileno(m_stream));
    }
    ~OutputCapture() { restore(); }
    Q_DISABLE_COPY_MOVE(OutputCapture)

    QByteArray take()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        fflush(m_stream);
        dup2(m_saved, fileno(m_stream));
        close(m_saved);
        m_saved = -1;
    }

    FILE *m_stream;
    QTemporaryFile m_file;
    int m_saved = -1;
};
