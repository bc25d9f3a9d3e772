#ifndef HARNESS_H
#define HARNESS_H
/* Test-only semihosting: the programs on qemu report their texts on its standard output and end
   it with their status. */
void harness_print(const char *text);
/* Prints the text with control characters and backslashes escaped, then a line end. */
void harness_line(const char *text);
void harness_exit(int status) __attribute__((noreturn));
#endif
