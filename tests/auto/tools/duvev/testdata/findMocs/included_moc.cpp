#include "included_moc.h"

// Made before this file compiles, as soon as the tool sees the include. A
// tool that misses the header's class does not make it, and the build then
// fails where every other missed class makes it fail: at link time.
#if __has_include("moc_included_moc.cpp")
#include "moc_included_moc.cpp"
#endif
