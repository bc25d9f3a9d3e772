/*
 * Exits with 0 just when the library's sum is 8, which depends on the build's definitions.
 */
#include "util.h"

int main(void)
{
    return util_sum(APP_MODE + 2) == 8 ? 0 : 1;
}
