// A test of the framework's test library that passes when it builds and runs.
#include <QtTest/QTest>

class tst_Idiom : public QObject
{
    Q_OBJECT

private slots:
    void compares() { QCOMPARE(QString::number(6 * 7), QStringLiteral("42")); }
};

QTEST_APPLESS_MAIN(tst_Idiom)
#include "tst_idiom.moc"
