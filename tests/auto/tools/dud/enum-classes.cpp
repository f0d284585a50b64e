// The generated code of these fixtures is compiled here, apart from the other
// fixtures: the namespace Foo would clash with the global class Foo.
#include "enum-classes.h"

#include "moc_enum-classes.cpp"
