/*
 * Supplies the zero exit code that the include_pwd main returns.
 */
#pragma once

constexpr int pwdExitCode = 0;
