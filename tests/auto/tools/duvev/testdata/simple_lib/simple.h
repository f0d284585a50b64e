/*
 * Declares simpleValue() with no Qt dependency, for users of the library.
 */
#pragma once

int simpleValue();
