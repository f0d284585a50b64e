/*
 * Supplies the exit code, zero, inline, so the app needs no second source.
 */
#pragma once

inline int exitCode()
{
    return 0;
}
