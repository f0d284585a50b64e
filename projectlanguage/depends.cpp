// sort_depends() and resolve_depends(): items ordered so that each comes
// before what it depends on, the dependencies and priorities read from
// variables named after the items.
#include "evaluator.h"
#include "evaluator_p.h"

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

// Joins the three parts with nothing between them: prefix "x.", item "a" and suffix ".depends"
// give the key "x.a.depends".
ProKey composedKey(const ProString &prefix, const ProString &item, const ProString &suffix)
{
    return ProKey(prefix.toQString() + item.toQString() + suffix.toQString());
}

} // namespace

// Depth-first walk that fills three tables. The first holds, for each item, the set of
// dependencies it still waits on. The second holds, for each dependency, the items that list it.
// The third holds, keyed by priority, the items that wait on nothing. An item is entered in
// dependencies before its own dependencies are walked, so meeting it again, also through a cycle,
// stops the walk there.
void DUvevEvaluator::populateDeps(const ProStringList &deps, const ProString &prefix,
                                  const ProStringList &suffixes, const ProString &priosfx,
                                  QHash<ProKey, QSet<ProKey>> &dependencies,
                                  QMap<ProKey, ProStringList> &dependees,
                                  QMultiMap<int, ProString> &rootSet) const
{
    for (const ProString &item : deps) {
        const ProKey itemKey(item.toQString());
        if (dependencies.contains(itemKey))
            continue;
        QSet<ProKey> &waiting = dependencies[itemKey];
        ProStringList depends;
        for (const ProString &suffix : suffixes)
            depends += values(composedKey(prefix, item, suffix));
        if (depends.isEmpty()) {
            // The priority is the first value of prefix+item+priosfx read as an integer; a missing
            // or non-numeric value gives 0.
            rootSet.insert(first(composedKey(prefix, item, priosfx)).toInt(), item);
            continue;
        }
        for (const ProString &dep : std::as_const(depends)) {
            waiting.insert(ProKey(dep.toQString()));
            dependees[ProKey(dep.toQString())] << item;
        }
        // The recursion may rehash the table: the reference is not used again.
        populateDeps(depends, prefix, suffixes, priosfx, dependencies, dependees, rootSet);
    }
}

// Args are the variable holding the items, an optional prefix, the dependency suffixes (default
// ".depends") and the priority suffix (default ".priority"). Roots are taken lowest priority first
// and each is prepended, so items taken later land earlier. With a.depends = b and list a, b is
// taken first, giving [b]; that empties a's waiting set, so a is taken next, giving [a, b].
void DUvevEvaluator::expandDepends(int id, const ProStringList &args, ProStringList &ret)
{
    const ProStringList orgList = values(argumentKey(args.at(0)));
    const ProString prefix = args.size() < 2 ? ProString() : args.at(1);
    const ProStringList suffixes = args.size() < 3
            ? ProStringList(ProString(".depends"))
            : split_value_list(args.at(2).toQStringView(), args.at(2).sourceFile());
    const ProString priosfx = args.size() < 4 ? ProString(".priority") : args.at(3);

    QHash<ProKey, QSet<ProKey>> dependencies;
    QMap<ProKey, ProStringList> dependees;
    QMultiMap<int, ProString> rootSet;
    populateDeps(orgList, prefix, suffixes, priosfx, dependencies, dependees, rootSet);

    ProStringList result;
    while (!rootSet.isEmpty()) {
        const auto it = rootSet.begin();
        const ProString item = *it;
        rootSet.erase(it);
        // Resolve keeps the dependencies the walk pulled in; otherwise only items from the
        // original list are output.
        if (id == E_RESOLVE_DEPENDS || orgList.contains(item))
            result.prepend(item);
        const ProStringList users = dependees.value(ProKey(item.toQString()));
        for (const ProString &user : users) {
            const ProKey userKey(user.toQString());
            QSet<ProKey> &waiting = dependencies[userKey];
            waiting.remove(ProKey(item.toQString()));
            if (waiting.isEmpty())
                rootSet.insert(first(composedKey(prefix, user, priosfx)).toInt(), user);
        }
    }
    ret += result;
}
