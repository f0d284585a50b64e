/*
 * A namespace with Q_NAMESPACE and an enum registered by Q_ENUM_NS, which needs moc output.
 */
#pragma once
#include <QtCore/qobjectdefs.h>

namespace Spaced {
Q_NAMESPACE
enum class Kind { First, Second };
Q_ENUM_NS(Kind)
}
