// The concatenation scenario built with the framework's default implicit conversion from 8-bit strings.
#include "../stringbuilder.cpp"

class ConcatSuite6 : public QObject
{
    Q_OBJECT
private slots:
    void scenario() { runScenario(); }
};

QTEST_APPLESS_MAIN(ConcatSuite6)
#include "ConcatSuite6.moc"
