/*
 * Reaches pwdinclude.h through angle brackets, so its include directory must be on the include
 * path.
 */
#include <pwdinclude.h>

int main()
{
    return pwdExitCode;
}
