/* Plays the debugger's part of debug I/O inside the program: the link names this program's
   operation as the mechanism, which checks the requests of the system calls and answers them. */
#include "harness.h"

#include <stdio.h>
#include <string.h>

extern volatile int __dbgEnabled;

static int operations[8], lists[8][4], requests;
static char writtenText[8];
static int noInputYet = 1;

void fake_operation(int operation, void *block)
{
    int *first = (int *)block;
    const int *list = (const int *)first[0];
    if (requests < 8) {
        operations[requests] = operation;
        for (int i = 0; i < 4; ++i)
            lists[requests][i] = ((operation & 0x7f) == 46) ? 0 : list[i];
    }
    ++requests;
    switch (operation & 0x7f) {
    case 34: /* write items: buffer, size, count, handle */
        memcpy(writtenText, (const char *)list[0], list[2] < 8 ? (size_t)list[2] : 8);
        first[0] = list[1] * list[2];
        break;
    case 18: /* read a line: buffer, size, handle */
        if (noInputYet) {
            noInputYet = 0;
            first[0] = -2;
        } else {
            strcpy((char *)list[0], "17 abc");
            first[0] = 0;
        }
        break;
    default:
        first[0] = -1;
    }
}

static void verdict(const char *name, int good)
{
    harness_print(good ? "ok " : "FAIL ");
    harness_line(name);
}

int main(void)
{
    __dbgEnabled = 1;
    const int written = printf("hi %d", 5);
    verdict("printf answers the written count", written == 4);
    verdict("write request", requests == 1 && operations[0] == (34 | 0x80) && lists[0][1] == 1
                                 && lists[0][2] == 4 && lists[0][3] == 1
                                 && !memcmp(writtenText, "hi 5", 4));
    int number = 0;
    char word[8] = "";
    const int scanned = scanf("%d %s", &number, word);
    verdict("scanf over terminal lines", scanned == 2 && number == 17 && !strcmp(word, "abc"));
    verdict("no input yet is asked again", requests == 3 && operations[1] == (18 | 0x80)
                                               && operations[2] == (18 | 0x80) && lists[2][2] == 0);
    __dbgEnabled = 0;
    verdict("dropped without a debugger", printf("x") == 1 && requests == 3);
    harness_exit(0);
}
