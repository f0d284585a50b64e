// Comparison operators of QSharedDataPointer: against another pointer, a raw
// payload pointer and nullptr, ordered by payload address.
#include <QtCore/QCoreApplication>
#include <QtCore/QSharedData>
#include <QtCore/QSharedDataPointer>
#include <QtTest/QTest>
#include <QtTest/private/qcomparisontesthelper_p.h>

namespace {

class MyClass : public QSharedData
{
public:
    int m_value = 0;
};

}

class CowPointerSuite : public QObject
{
    Q_OBJECT

private slots:
    void compareCompiles();
    void compare();
};

void CowPointerSuite::compareCompiles()
{
    // The checks are compile-time; at run time each helper only asks whether the test failed.
    QTestPrivate::testAllComparisonOperatorsCompile<QSharedDataPointer<MyClass>>();
    QTestPrivate::testAllComparisonOperatorsCompile<QSharedDataPointer<MyClass>, MyClass *>();
    QTestPrivate::testAllComparisonOperatorsCompile<QSharedDataPointer<MyClass>, std::nullptr_t>();
}

// The compiler cannot see that the extra references below keep the array
// elements from ever reaching operator delete.
QT_WARNING_PUSH
QT_WARNING_DISABLE_GCC("-Wfree-nonheap-object")
void CowPointerSuite::compare()
{
    const QSharedDataPointer<MyClass> ptr;
    const QSharedDataPointer<MyClass> ptr2;
    QT_TEST_ALL_COMPARISON_OPS(ptr, nullptr, Qt::strong_ordering::equal);
    QT_TEST_ALL_COMPARISON_OPS(ptr2, nullptr, Qt::strong_ordering::equal);
    QT_TEST_ALL_COMPARISON_OPS(ptr, ptr2, Qt::strong_ordering::equal);

    const QSharedDataPointer<MyClass> copy(ptr);
    QT_TEST_ALL_COMPARISON_OPS(ptr, copy, Qt::strong_ordering::equal);

    const MyClass *pointer = nullptr;
    QT_TEST_ALL_COMPARISON_OPS(pointer, ptr, Qt::strong_ordering::equal);

    const QSharedDataPointer<MyClass> pointer2(new MyClass);
    QT_TEST_ALL_COMPARISON_OPS(pointer, pointer2, Qt::strong_ordering::less);

    // Elements of one array, so the first lies at the lower address. They live
    // on the stack: the extra reference keeps the pointers from deleting them.
    MyClass myArray[2];
    myArray[0].m_value = 1;
    myArray[0].ref.ref();
    myArray[1].ref.ref();
    const QSharedDataPointer<const MyClass> val0(&myArray[0]);
    const QSharedDataPointer<const MyClass> val1(&myArray[1]);
    QT_TEST_ALL_COMPARISON_OPS(val0, val1, Qt::strong_ordering::less);
    QT_TEST_ALL_COMPARISON_OPS(val0, &myArray[1], Qt::strong_ordering::less);
    QT_TEST_ALL_COMPARISON_OPS(val1, val0, Qt::strong_ordering::greater);
    QT_TEST_ALL_COMPARISON_OPS(&myArray[1], val0, Qt::strong_ordering::greater);
}
QT_WARNING_POP

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QCoreApplication app(argc, argv);
    CowPointerSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "CowPointerSuite.moc"
