// Template argument lists closed by ">>" instead of "> >".
#ifndef TEMPLATE_GTGT_H
#define TEMPLATE_GTGT_H

#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qobject.h>

template <typename T>
struct Wrapper
{
    T value;
};

class GtGt : public QObject
{
    Q_OBJECT
signals:
    // Two closing brackets are written as one >> token.
    void nested(const QList<QList<int>> &lists);
    // The >>> closes three argument lists at once, the outermost of them with two arguments.
    void deeper(const QMap<int, QList<Wrapper<int>>> &map);
public slots:
    void take(QList<QList<QList<int>>>) {}
};

#endif
