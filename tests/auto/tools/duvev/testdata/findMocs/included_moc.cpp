#include "included_moc.h"

#include "moc_included_moc.cpp"
