/*
 * Declares greeting(), which both main.cpp and greeting.cpp include.
 */
#pragma once

const char *greeting();
