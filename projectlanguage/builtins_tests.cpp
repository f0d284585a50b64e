// Test functions that compare or inspect values: requires, greaterThan,
// lessThan, equals, the version tests, CONFIG, contains, count, isEmpty,
// defined and if.
#include "builtins_tests_p.h"
#include "evaluator_p.h"

#include <QtCore/qversionnumber.h>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

// Text that escaping would change, meaning text with regular expression syntax, becomes a pattern
// anchored to the whole value, with dot matching line breaks. Plain text is only ever compared
// literally.
ValueMatcher::ValueMatcher(const ProString &text)
    : m_text(text.toQString())
{
    m_isPattern = m_text != QRegularExpression::escape(m_text);
    if (m_isPattern) {
        m_pattern.setPattern(QRegularExpression::anchoredPattern(m_text));
        m_pattern.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
    }
}

bool ValueMatcher::matches(const ProString &value) const
{
    // Literal equality is tried first, so the text a+b matches the value a+b even though the
    // pattern would not.
    if (value == m_text)
        return true;
    return m_isPattern && m_pattern.matchView(value.toQStringView()).hasMatch();
}

bool ValueMatcher::matchesAny(const ProStringList &values) const
{
    return std::any_of(values.cbegin(), values.cend(),
                       [this](const ProString &value) { return matches(value); });
}

// Returns the value nearest the end of the list that equals any trimmed |-separated alternative.
// The pointer refers into values. Example: values debug release with alternatives debug|release
// give release.
const ProString *DUvevInternal::lastAlternative(const ProStringList &values,
                                                const ProString &alternatives)
{
    const QList<QStringView> pieces =
            alternatives.toQStringView().split(u'|', Qt::SkipEmptyParts);
    for (auto it = values.crbegin(); it != values.crend(); ++it) {
        for (QStringView piece : pieces) {
            if (*it == piece.trimmed())
                return &*it;
        }
    }
    return nullptr;
}

namespace {

// An operator not listed, such as !=, sets known to false and gives false.
bool compareCount(qsizetype count, int expected, const ProString &op, bool *known)
{
    *known = true;
    if (op == ">"_L1 || op == "greaterThan"_L1)
        return count > expected;
    if (op == ">="_L1)
        return count >= expected;
    if (op == "<"_L1 || op == "lessThan"_L1)
        return count < expected;
    if (op == "<="_L1)
        return count <= expected;
    if (op == "equals"_L1 || op == "isEqual"_L1 || op == "="_L1 || op == "=="_L1)
        return count == expected;
    *known = false;
    return false;
}

} // namespace

DUvevEvaluator::EvalResult DUvevEvaluator::evaluateValueTest(int id, const ProStringList &args)
{
    const DUvevStatics &s = statics();
    switch (id) {
    case T_REQUIRES:
        // Only records what fails; as a condition it never holds.
        return checkRequirements(args) == EvalError ? EvalError : EvalFalse;
    case T_GREATERTHAN:
    case T_LESSTHAN: {
        // The comparison is numeric only when both sides parse as integers; otherwise it compares
        // strings. 10 against 9 is greater numerically but less as strings. The left side is the
        // variable's values joined, so several values usually compare as text.
        const QString lhs = values(map(argumentKey(args.at(0)))).join(s.fieldSeparator);
        const QString rhs = args.at(1).toQString();
        bool ok;
        const int rhsNumber = args.at(1).toInt(&ok);
        if (ok) {
            const int lhsNumber = QStringView(lhs).toInt(&ok);
            if (ok)
                return boolResult(id == T_GREATERTHAN ? lhsNumber > rhsNumber
                                                      : lhsNumber < rhsNumber);
        }
        return boolResult(id == T_GREATERTHAN ? lhs > rhs : lhs < rhs);
    }
    case T_EQUALS:
        return boolResult(args.at(1)
                          == values(map(argumentKey(args.at(0)))).join(s.fieldSeparator));
    case T_VERSION_AT_LEAST:
    case T_VERSION_AT_MOST: {
        // The values are joined with dots, so a list 5 15 2 reads as version 5.15.2.
        const QVersionNumber have =
                QVersionNumber::fromString(values(argumentKey(args.at(0))).join(u'.'));
        const QVersionNumber want = QVersionNumber::fromString(args.at(1).toQStringView());
        const int order = QVersionNumber::compare(have, want);
        return boolResult(id == T_VERSION_AT_LEAST ? order >= 0 : order <= 0);
    }
    case T_CONFIG: {
        if (args.size() == 1)
            return boolResult(isActiveConfig(args.at(0).toQStringView()));
        // With mutuals, only the last of the alternatives present in CONFIG decides. If CONFIG
        // holds debug release, CONFIG(debug, debug|release) is false.
        const ProString *decider = lastAlternative(values(s.keyCONFIG), args.at(1));
        return boolResult(decider && *decider == args.at(0));
    }
    case T_CONTAINS: {
        const ValueMatcher matcher(args.at(1));
        if (!matcher.isValid()) {
            evalError(u"contains(): Encountered invalid regular expression '%1'."_s.arg(
                    args.at(1).toQString()));
            return EvalFalse;
        }
        const ProStringList vals = values(map(argumentKey(args.at(0))));
        if (args.size() == 2) {
            return boolResult(matcher.matchesAny(vals));
        }
        // Likewise, only the last listed alternative found in the variable is matched against the
        // value.
        const ProString *decider = lastAlternative(vals, args.at(2));
        return boolResult(decider && matcher.matches(*decider));
    }
    case T_COUNT: {
        const qsizetype count = values(map(argumentKey(args.at(0)))).size();
        const int expected = args.at(1).toInt();
        // With two arguments, the test is plain equality of the count.
        if (args.size() == 2)
            return boolResult(count == expected);
        bool known;
        const bool holds = compareCount(count, expected, args.at(2), &known);
        if (!known) {
            evalError(u"Unexpected modifier to count(%2)."_s.arg(args.at(2).toQString()));
            return EvalFalse;
        }
        return boolResult(holds);
    }
    case T_ISEMPTY:
        return boolResult(values(map(argumentKey(args.at(0)))).isEmpty());
    case T_DEFINED: {
        const ProKey name = argumentKey(args.at(0));
        // With no type, a replace or test function of that name satisfies the test. Variables are
        // checked only with type var.
        if (args.size() == 1)
            return boolResult(replaceFunctionDefs.contains(name)
                              || testFunctionDefs.contains(name));
        const ProString &type = args.at(1);
        if (type == "test"_L1)
            return boolResult(testFunctionDefs.contains(name));
        if (type == "replace"_L1)
            return boolResult(replaceFunctionDefs.contains(name));
        if (type == "var"_L1) {
            ProVariableMap::iterator it;
            return boolResult(findValues(name, &it) != nullptr);
        }
        evalError(u"defined(function, type): unexpected type [%1]."_s.arg(type.toQString()));
        return EvalFalse;
    }
    case T_IF:
        // The condition text is evaluated with the current file name and line.
        return evaluateConditional(args.at(0).toQStringView(), currentFileName(),
                                   lineForParser(currentLocation));
    }
    Q_UNREACHABLE_RETURN(EvalFalse);
}
