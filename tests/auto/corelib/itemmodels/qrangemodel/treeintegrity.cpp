#include "gridmodelsuite.h"

#include <QtCore/qset.h>
#include <QtTest/qtest.h>

namespace {

// A parent pointer that is out of sync may point into storage that the model
// has released. While a check runs, only the rows reachable from the data
// set's trees are known to be alive, and the reports read through a parent
// pointer only when it names one of them; any other shows as its address.
const QSet<const tree_row *> *s_liveRows = nullptr;

class LiveRows
{
public:
    explicit LiveRows(const Data &data)
    {
        collect(*data.valueTree);
        collect(*data.pointerTree);
        s_liveRows = &m_rows;
    }
    ~LiveRows() { s_liveRows = nullptr; }
    Q_DISABLE_COPY_MOVE(LiveRows)

private:
    void collect(const std::vector<tree_row> &rows)
    {
        for (const tree_row &row : rows) {
            m_rows.insert(&row);
            if (row.m_children)
                collect(*row.m_children);
        }
    }
    void collect(const QList<tree_row *> &rows)
    {
        for (const tree_row *row : rows) {
            if (!row)
                continue;
            m_rows.insert(row);
            if (row->m_childPointers)
                collect(*row->m_childPointers);
        }
    }

    QSet<const tree_row *> m_rows;
};

bool canReadThrough(const tree_row *row)
{
    return !s_liveRows || s_liveRows->contains(row);
}

const void *address(const tree_row *row)
{
    return row;
}

bool parentInSync(const tree_row &child, const tree_row &holder)
{
    if (child.m_parent == &holder)
        return true;

    qCritical().noquote() << "Parent out of sync for:" << child;
    {
        QDebug actual = qCritical().noquote();
        actual << "  Actual: " << address(child.m_parent);
        if (!child.m_parent)
            actual << tree_row();
        else if (canReadThrough(child.m_parent))
            actual << *child.m_parent;
        else
            actual << "(no row of the trees)";
    }
    qCritical().noquote() << "Expected: " << address(&holder) << holder;
    return false;
}

bool unexpectedNull(const tree_row *row)
{
    if (row)
        return false;
    qCritical("Unexpected null pointer in tree!");
    return true;
}

template <typename Rows, typename RowOf>
void prettyPrintRows(QDebug debug, const Rows &rows, int level, RowOf rowOf)
{
    debug.nospace().noquote();
    const QString indent(level * 2, u' ');
    bool firstRow = true;
    for (const auto &entry : rows) {
        debug << indent << (level > 0 && firstRow ? "\\" : "|");
        firstRow = false;
        const tree_row *row = rowOf(entry);
        if (!row) {
            debug << "(null)" << '\n';
            continue;
        }
        debug << *row << '\n';
        if constexpr (std::is_pointer_v<typename Rows::value_type>) {
            if (row->m_childPointers)
                prettyPrintRows(debug, *row->m_childPointers, level + 1, rowOf);
        } else {
            if (row->m_children)
                prettyPrintRows(debug, *row->m_children, level + 1, rowOf);
        }
    }
}

} // namespace

QDebug operator<<(QDebug debug, const tree_row &row)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << row.m_value << " : " << row.m_description;
    if (row.m_parent) {
        debug << " ^ ";
        if (canReadThrough(row.m_parent))
            debug << row.m_parent->m_value;
        else
            debug << address(row.m_parent);
    }
    if (row.m_children)
        debug << " v " << row.m_children->size();
    return debug;
}

void tree_row::prettyPrint(QDebug debug, const std::vector<tree_row> &rows, int level)
{
    prettyPrintRows(debug, rows, level, [](const tree_row &row) { return &row; });
}

void tree_row::prettyPrint(QDebug debug, const QList<tree_row *> &rows, int level)
{
    prettyPrintRows(debug, rows, level, [](const tree_row *row) { return row; });
}

// Only children are compared with the rows that hold them: a failing child
// ends the walk of its own list, a failure further down does not stop the
// walk of the rows that follow.
template <>
bool GridModelSuite::integrityCheck(const std::vector<tree_row> &rows)
{
    bool result = true;
    for (const tree_row &row : rows) {
        if (!row.m_children)
            continue;
        for (const tree_row &child : *row.m_children) {
            if (!parentInSync(child, row))
                return false;
        }
        result = integrityCheck(*row.m_children) && result;
    }
    return result;
}

template <>
bool GridModelSuite::integrityCheck(const QList<tree_row *> &rows)
{
    bool result = true;
    for (const tree_row *row : rows) {
        if (unexpectedNull(row))
            return false;
        if (!row->m_childPointers)
            continue;
        for (const tree_row *child : *row->m_childPointers) {
            if (unexpectedNull(child) || !parentInSync(*child, *row))
                return false;
        }
        result = integrityCheck(*row->m_childPointers) && result;
    }
    return result;
}

// Called where a model over a tree is about to be built. The model follows the
// tree's parent links, and the model tester reads every index through them: a
// fixture whose links are broken would crash the program there. The callers
// hand back a model and cannot return early, so a broken tree throws out of
// the test function, which fails the row alone and lets the run go on.
template <typename Rows>
void GridModelSuite::requireIntactTree(const Rows &rows)
{
    const QTest::ThrowOnFailEnabler throwOnFail;
    const LiveRows liveRows(*m_data);
    QVERIFY2(integrityCheck(rows), "The tree's parent links are broken; no model is built over it");
}

template void GridModelSuite::requireIntactTree(const std::vector<tree_row> &);
template void GridModelSuite::requireIntactTree(const QList<tree_row *> &);

bool GridModelSuite::treeIntegrityCheck()
{
    const LiveRows liveRows(*m_data);

    if (!integrityCheck(*m_data->valueTree)) {
        QDebug debug = qDebug().nospace();
        debug << '\n' << "Tree of Values:" << '\n';
        tree_row::prettyPrint(debug, *m_data->valueTree, 0);
        return false;
    }
    if (!integrityCheck(*m_data->pointerTree)) {
        QDebug debug = qDebug().nospace();
        debug << '\n' << "Tree of Pointers:" << '\n';
        tree_row::prettyPrint(debug, *m_data->pointerTree, 0);
        return false;
    }
    return true;
}
