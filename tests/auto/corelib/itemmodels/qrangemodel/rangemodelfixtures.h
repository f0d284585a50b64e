#ifndef RANGEMODELFIXTURES_H
#define RANGEMODELFIXTURES_H

#include <QtCore/qdebug.h>
#include <QtCore/qobject.h>
#include <QtCore/qlist.h>
#include <QtCore/qrangemodel.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtGui/qcolor.h>

#include <concepts>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

// A type that lists data members in tupleMembers is a tuple of those members.
// The range model finds get through argument-dependent lookup, and needs
// tuple_size and tuple_element of the type itself, also behind a pointer.
template <typename T>
concept MemberTuple = std::is_same_v<T, std::remove_cv_t<T>> && requires { T::tupleMembers; };

template <std::size_t I, typename T>
    requires MemberTuple<std::remove_cvref_t<T>>
decltype(auto) get(T &&tuple)
{
    return (std::forward<T>(tuple).*std::get<I>(std::remove_cvref_t<T>::tupleMembers));
}

template <typename MemberPointer>
struct member_pointer_value;
template <typename Class, typename Value>
struct member_pointer_value<Value Class::*> { using type = Value; };

template <MemberTuple T>
struct std::tuple_size<T>
    : std::integral_constant<std::size_t, std::tuple_size_v<decltype(T::tupleMembers)>>
{};
template <std::size_t I, MemberTuple T>
struct std::tuple_element<I, T>
{
    using type = typename member_pointer_value<
            std::remove_cv_t<std::tuple_element_t<I, decltype(T::tupleMembers)>>>::type;
};

// The element types live at namespace scope: the range model reports their
// type names as header texts, and an anonymous namespace would change them.

// A gadget whose properties become columns when it is the row type.
class Item
{
    Q_GADGET
    Q_PROPERTY(QString display READ display WRITE setDisplay)
    Q_PROPERTY(QColor decoration READ decoration WRITE setDecoration)
    Q_PROPERTY(QString toolTip READ toolTip WRITE setToolTip)
public:
    Item() = default;
    Item(const QString &display, const QColor &decoration, const QString &toolTip)
        : m_display(display), m_decoration(decoration), m_toolTip(toolTip)
    {}

    QString display() const { return m_display; }
    void setDisplay(const QString &display) { m_display = display; }
    QColor decoration() const { return m_decoration; }
    void setDecoration(const QColor &decoration) { m_decoration = decoration; }
    // An unset tool tip falls back to the display text.
    QString toolTip() const { return m_toolTip.isEmpty() ? m_display : m_toolTip; }
    void setToolTip(const QString &toolTip) { m_toolTip = toolTip; }

    friend bool operator==(const Item &lhs, const Item &rhs) = default;

private:
    QString m_display;
    QColor m_decoration;
    QString m_toolTip;
};

// A gadget that the range model treats as one item with many roles.
class MultiRoleGadget
{
    Q_GADGET
    Q_PROPERTY(QString display MEMBER m_display)
    Q_PROPERTY(int number READ number WRITE setNumber)
    Q_PROPERTY(QColor decoration MEMBER m_decoration)
    Q_PROPERTY(QVariant user MEMBER m_user)
public:
    MultiRoleGadget() = default;
    MultiRoleGadget(const QString &display, const QColor &decoration)
        : m_display(display), m_decoration(decoration)
    {}

    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }

    QString m_display;
    QColor m_decoration;
    QVariant m_user;
    int m_number = 0;
};

template <>
struct QRangeModel::RowOptions<MultiRoleGadget>
{
    static constexpr auto rowCategory = QRangeModel::RowCategory::MultiRoleItem;
};

class Object : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString string READ string WRITE setString)
    Q_PROPERTY(int number READ number WRITE setNumber)
public:
    Object() = default;

    QString string() const { return m_string; }
    void setString(const QString &string) { m_string = string; }
    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }

private:
    QString m_string = u"1234"_s;
    int m_number = 42;
};

// An object that is also a two-element tuple: as a row it gives two columns
// that the model reaches through the tuple interface, not the properties.
class MetaObjectTuple : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString display MEMBER m_display)
    Q_PROPERTY(int number MEMBER m_number)
public:
    MetaObjectTuple() = default;

    QString m_display = u"4321"_s;
    int m_number = 24;

    static constexpr auto tupleMembers = std::tuple(&MetaObjectTuple::m_display,
                                                    &MetaObjectTuple::m_number);
};

// A plain struct with three tuple elements: an item, a number and a text.
struct Row
{
    Item m_item;
    int m_number = 0;
    QString m_description;

    static constexpr auto tupleMembers = std::tuple(&Row::m_item, &Row::m_number,
                                                    &Row::m_description);

    friend bool operator==(const Row &lhs, const Row &rhs) = default;
};

// A one-element tuple whose element is handed out by value, so the model can
// read the column but has nothing to write to.
struct ConstRow
{
    QString m_value;
};

template <std::size_t I>
QString get(const ConstRow &row)
{
    static_assert(I == 0);
    return row.m_value;
}

template <>
struct std::tuple_size<ConstRow> : std::integral_constant<std::size_t, 1> {};
template <>
struct std::tuple_element<0, ConstRow> { using type = QString; };

// The row of both test trees: a value tree keeps its children in m_children,
// a pointer tree in m_childPointers, which owns them.
struct tree_row
{
    tree_row() = default;
    tree_row(const QString &value, const QString &description)
        : m_value(value), m_description(description)
    {}
    tree_row(tree_row &&other) noexcept = default;
    tree_row &operator=(tree_row &&other) noexcept = default;
    tree_row(const tree_row &) = delete;
    tree_row &operator=(const tree_row &) = delete;
    ~tree_row()
    {
        if (m_childPointers)
            qDeleteAll(*m_childPointers);
    }

    template <std::size_t N, std::size_t M>
    tree_row &addChild(const char (&value)[N], const char (&description)[M])
    {
        if (!m_children)
            m_children.emplace();
        tree_row &child = m_children->emplace_back(QString::fromUtf8(value),
                                                    QString::fromUtf8(description));
        child.m_parent = this;
        return child;
    }

    template <std::size_t N, std::size_t M>
    tree_row *addChildPointer(const char (&value)[N], const char (&description)[M])
    {
        if (!m_childPointers)
            m_childPointers.emplace();
        auto *child = new tree_row(QString::fromUtf8(value), QString::fromUtf8(description));
        child->m_parent = this;
        m_childPointers->append(child);
        return child;
    }

    // The row operations of the framework's default tree protocol.
    tree_row *parentRow() const { return m_parent; }
    void setParentRow(tree_row *parent) { m_parent = parent; }
    const std::optional<std::vector<tree_row>> &childRows() const { return m_children; }
    std::optional<std::vector<tree_row>> &childRows() { return m_children; }

    struct ProtocolPointerImpl;
    struct ProtocolWithChildrenVector;
    struct ProtocolWithChildrenVectorPtr;

    // Writes rows and all their descendants, one row a line, indented by level.
    static void prettyPrint(QDebug debug, const std::vector<tree_row> &rows, int level);
    static void prettyPrint(QDebug debug, const QList<tree_row *> &rows, int level);

    QString m_value;
    QString m_description;
    tree_row *m_parent = nullptr;
    std::optional<std::vector<tree_row>> m_children;
    std::optional<QList<tree_row *>> m_childPointers;

    static constexpr auto tupleMembers = std::tuple(&tree_row::m_value, &tree_row::m_description);
};

// One row: value, description, the parent's value after " ^ " and the number of
// children after " v ".
QDebug operator<<(QDebug debug, const tree_row &row);

// The model calls protocol operations on a const protocol for reading, with
// const rows, so every operation is const and reads take a const row.

struct tree_row::ProtocolPointerImpl
{
    tree_row *newRow() const { return new tree_row; }
    void deleteRow(tree_row *row) const { delete row; }
    tree_row *parentRow(const tree_row &row) const { return row.m_parent; }
    void setParentRow(tree_row &row, tree_row *parent) const { row.m_parent = parent; }
    const std::optional<QList<tree_row *>> &childRows(const tree_row &row) const
    { return row.m_childPointers; }
    std::optional<QList<tree_row *>> &childRows(tree_row &row) const
    { return row.m_childPointers; }
};

struct tree_row::ProtocolWithChildrenVector
{
    tree_row newRow() const { return tree_row{}; }
    tree_row *parentRow(const tree_row &row) const { return row.m_parent; }
    void setParentRow(tree_row &row, tree_row *parent) const { row.m_parent = parent; }
    std::vector<tree_row> &childRows(tree_row &row) const
    {
        if (!row.m_children)
            row.m_children.emplace();
        return *row.m_children;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 11, 0)
    // The model reads children through a const row since 6.11, so a row that
    // is only read keeps its missing child list and reads as one with an
    // empty list. Before, the operation above was the only one, and every row
    // the model read ended up with an engaged, empty child list.
    const std::vector<tree_row> &childRows(const tree_row &row) const
    {
        static const std::vector<tree_row> noChildren;
        return row.m_children ? *row.m_children : noChildren;
    }
#endif
};

struct tree_row::ProtocolWithChildrenVectorPtr
{
    tree_row newRow() const { return tree_row{}; }
    tree_row *parentRow(const tree_row &row) const { return row.m_parent; }
    void setParentRow(tree_row &row, tree_row *parent) const { row.m_parent = parent; }
    std::vector<tree_row> *childRows(tree_row &row) const
    {
        if (!row.m_children)
            row.m_children.emplace();
        return &*row.m_children;
    }
    const std::vector<tree_row> *childRows(const tree_row &row) const
    {
        return row.m_children ? &*row.m_children : nullptr;
    }
};

// Selects the tree model that makeTreeModel() builds for a tree test row.
enum class TreeProtocol : int {
    ValueImplicit,
    ValueReadOnly,
    PointerExplicit,
    PointerExplicitMoved,
    ChildrenVector,
    ChildrenVectorPtr,
};

#endif // RANGEMODELFIXTURES_H
