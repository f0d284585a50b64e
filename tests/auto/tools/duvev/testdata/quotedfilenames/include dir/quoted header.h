/*
 * A header in a directory whose name holds a space; it declares quotedValue().
 */
#pragma once

int quotedValue();
