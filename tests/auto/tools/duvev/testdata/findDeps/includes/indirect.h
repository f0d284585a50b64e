/*
 * Brings common.h in one level deep, so commented.cpp reaches it only through this header.
 */
#pragma once

#include <common.h>

inline const char *indirectName() { return commonName(); }
