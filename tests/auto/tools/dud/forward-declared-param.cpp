/*
 * Completes both incomplete types before the generated code that needs them.
 */
#include "forward-declared-param.h"

class ForwardDeclaredParam {};

template <typename T>
class ForwardDeclaredContainer {};

#include "moc_forward-declared-param.cpp"
