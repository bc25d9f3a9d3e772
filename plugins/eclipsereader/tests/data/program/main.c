/*
 * Needs BLINKS from the build; main returns 0 only when it is 3.
 */
#ifndef BLINKS
#error the project defines BLINKS
#endif

int main(void)
{
    volatile int blinks = BLINKS;
    return blinks - 3;
}
