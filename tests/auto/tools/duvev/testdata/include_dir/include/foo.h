/*
 * Supplies the exit code, zero, that foo.cpp's main returns.
 */
#pragma once

constexpr int fooExitCode = 0;
