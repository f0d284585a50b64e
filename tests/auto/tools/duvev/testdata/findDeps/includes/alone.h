/*
 * A header that angled.cpp reaches through an angle-bracket include.
 */
#pragma once

inline const char *aloneName() { return "alone"; }
