/*
 * The constructor runs before main and sets constructed to 7 * 6 = 42, so main prints 42, zeroed 0
 * and scaled 421, then exits with 3.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int scale(int value);

static int initialised = 7;
static int zeroed;
static int constructed;

__attribute__((constructor)) static void construct(void)
{
    constructed = initialised * 6;
}

int main(void)
{
    char *text = malloc(32);
    if (!text)
        return 99;
    strcpy(text, "from the heap");
    printf("constructed %d, zeroed %d, %s, scaled %d\n", constructed, zeroed, text, scale(constructed));
    free(text);
    return 3;
}
