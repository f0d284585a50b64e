#pragma once

// Included directly by some sources and through indirect.h by another.
inline const char *commonName() { return "common"; }
