// qxp::is_detected and friends ask whether a type expression is well formed.
// Every check here is a static assertion: the program passes once it builds.
#include <QtCore/qxptype_traits.h>
#include <QtTest/QTest>

#include <type_traits>
#include <utility>

namespace {

struct Sized
{
    long size() const;
};

struct PrivatelySized
{
private:
    long size() const;
};

struct DeletedSize
{
    long size() const = delete;
};

struct VoidSize
{
    void size() const;
};

struct Overloaded
{
    void take(int);
    void take(long);
};

struct Shape
{
    friend bool operator==(Shape, Shape) = default;
};

template <typename T>
using SizeResult = decltype(std::declval<const T &>().size());

template <typename T, typename U>
using EqualityResult = decltype(std::declval<T>() == std::declval<U>());

template <typename T, typename Arg>
using TakeResult = decltype(std::declval<T &>().take(std::declval<Arg>()));

// Well formed or not, with and without a member by that name.
static_assert(qxp::is_detected_v<SizeResult, Sized>);
static_assert(!qxp::is_detected_v<SizeResult, int>);
static_assert(!qxp::is_detected_v<SizeResult, Shape>);
// Access and deletion count: the expression is not usable, so not detected.
static_assert(!qxp::is_detected_v<SizeResult, PrivatelySized>);
static_assert(!qxp::is_detected_v<SizeResult, DeletedSize>);
// A void result is still a well-formed expression.
static_assert(qxp::is_detected_v<SizeResult, VoidSize>);
static_assert(std::is_same_v<qxp::detected_t<SizeResult, VoidSize>, void>);

// Several arguments, and overload resolution that fails by ambiguity.
static_assert(qxp::is_detected_v<EqualityResult, Shape, Shape>);
static_assert(!qxp::is_detected_v<EqualityResult, Shape, int>);
static_assert(qxp::is_detected_v<TakeResult, Overloaded, int>);
static_assert(!qxp::is_detected_v<TakeResult, Overloaded, unsigned>);
static_assert(!qxp::is_detected_v<TakeResult, const Overloaded, int>);

// is_detected is a boolean constant type, not only a value.
static_assert(std::is_same_v<qxp::is_detected<SizeResult, Sized>, std::true_type>);
static_assert(std::is_same_v<qxp::is_detected<SizeResult, int>, std::false_type>);

// detected_t names the expression's type, or nonesuch.
static_assert(std::is_same_v<qxp::detected_t<SizeResult, Sized>, long>);
static_assert(std::is_same_v<qxp::detected_t<EqualityResult, Shape, Shape>, bool>);
static_assert(std::is_same_v<qxp::detected_t<SizeResult, int>, qxp::nonesuch>);

// detected_or falls back to the default type and says which one it took.
static_assert(std::is_same_v<qxp::detected_or_t<short, SizeResult, Sized>, long>);
static_assert(std::is_same_v<qxp::detected_or_t<short, SizeResult, int>, short>);
static_assert(qxp::detected_or<short, SizeResult, Sized>::value_t::value);
static_assert(!qxp::detected_or<short, SizeResult, int>::value_t::value);

// nonesuch can be neither made, copied, assigned nor destroyed, so it never
// passes for a real result.
static_assert(!std::is_default_constructible_v<qxp::nonesuch>);
static_assert(!std::is_copy_constructible_v<qxp::nonesuch>);
static_assert(!std::is_copy_assignable_v<qxp::nonesuch>);
static_assert(!std::is_destructible_v<qxp::nonesuch>);

} // namespace

class DetectionIdiomSuite : public QObject
{
    Q_OBJECT
};

QTEST_APPLESS_MAIN(DetectionIdiomSuite)

#include "DetectionIdiomSuite.moc"
