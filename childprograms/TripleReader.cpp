#include <QtCore/QTextStream>

#include <cstdio>

int main()
{
    QTextStream in(stdin);
    // A pipe does not know it is empty until read from.
    in.skipWhiteSpace();
    if (!in.atEnd()) {
        int a = 0, b = 0, c = 0;
        in >> a >> b >> c;
        fprintf(stderr, "%d %d %d\n", a, b, c);
    }
    return 0;
}
