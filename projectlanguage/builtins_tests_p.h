// What the test-function units share: results from conditions, and the value matching of contains() and infile().
#pragma once

#include "evaluator.h"

#include <QtCore/qregularexpression.h>

namespace DUvevInternal {

// The first line to give the parser for text run at the current location;
// 0xffff marks a block parsed without line numbers.
inline int lineForParser(const DUvevEvaluator::Location &location)
{
    return location.line == 0xffff ? -1 : location.line;
}

inline DUvevEvaluator::EvalResult boolResult(bool condition)
{
    return condition ? DUvevEvaluator::EvalTrue : DUvevEvaluator::EvalFalse;
}

// A bare word is compared exactly; any other text is also tried as a pattern
// that must match a whole value.
class ValueMatcher
{
public:
    explicit ValueMatcher(const ProString &text);

    bool isValid() const { return !m_isPattern || m_pattern.isValid(); }
    bool matches(const ProString &value) const;
    bool matchesAny(const ProStringList &values) const;

private:
    QString m_text;
    QRegularExpression m_pattern;
    bool m_isPattern;
};

// Of the values that are one of the '|'-separated alternatives, the last one
// decides; null when none of the values is an alternative.
const ProString *lastAlternative(const ProStringList &values, const ProString &alternatives);

} // namespace DUvevInternal
