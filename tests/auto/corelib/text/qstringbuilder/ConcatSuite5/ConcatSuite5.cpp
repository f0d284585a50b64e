// The concatenation scenario built without implicit conversion from 8-bit strings.
#include "../stringbuilder.cpp"

class ConcatSuite5 : public QObject
{
    Q_OBJECT
private slots:
    void scenario() { runScenario(); }
};

QTEST_APPLESS_MAIN(ConcatSuite5)
#include "ConcatSuite5.moc"
