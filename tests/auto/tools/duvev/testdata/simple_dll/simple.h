/*
 * Declares simpleText(), which returns a QString, so users of the library need QtCore headers.
 */
#pragma once

#include <QtCore/QString>

QString simpleText();
