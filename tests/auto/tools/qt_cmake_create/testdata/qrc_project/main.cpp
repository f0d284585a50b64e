#include <QtCore/qfile.h>

int main()
{
    QFile notes(":/notes.txt");
    return notes.open(QIODevice::ReadOnly) ? 0 : 1;
}
