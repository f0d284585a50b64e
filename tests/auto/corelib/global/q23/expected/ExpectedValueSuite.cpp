// Reading the value of a q23::expected that holds one returns it and never
// reaches the bad-access path, which this build (without exceptions) marks as
// unreachable.
#include <QtCore/QCoreApplication>
#include <QtCore/private/qexpected_p.h>
#include <QtTest/QTest>

namespace {

enum class ReadError { Unavailable };

q23::expected<int, ReadError> toExp(int value, bool unexpected)
{
    if (unexpected)
        return q23::unexpected(ReadError::Unavailable);
    return value;
}

} // namespace

class ExpectedValueSuite : public QObject
{
    Q_OBJECT

private slots:
    void value_throw_exception_unreachable_data();
    void value_throw_exception_unreachable();
};

void ExpectedValueSuite::value_throw_exception_unreachable_data()
{
    QTest::addColumn<bool>("unexpected");
    QTest::newRow("") << false;
}

void ExpectedValueSuite::value_throw_exception_unreachable()
{
    QFETCH(const bool, unexpected);
    const int value = 3;
    QCOMPARE(toExp(value, unexpected).value(), value);
}

QTEST_GUILESS_MAIN(ExpectedValueSuite)

#include "ExpectedValueSuite.moc"
