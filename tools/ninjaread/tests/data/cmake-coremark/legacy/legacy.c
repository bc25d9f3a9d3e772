/* Compiled as C90, which defines no __STDC_VERSION__. */
#ifdef __STDC_VERSION__
#error "this module must be compiled as C90"
#endif

int legacy_checksum(const char *text)
{
    int sum = 0;
    while (*text)
        sum = sum * 31 + *text++;
    return sum;
}
