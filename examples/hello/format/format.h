#ifndef FORMAT_H
#define FORMAT_H
/* Small helpers of the example's static library. */
#ifdef __cplusplus
extern "C" {
#endif

/* The sum of the first n squares. */
unsigned sum_of_squares(unsigned n);
/* Prints one line "label: value" through the C library. */
void print_value(const char *label, unsigned value);

#ifdef __cplusplus
}
#endif
#endif
