/* Declares the sum that links the program to the library. */
int util_sum(int count);
