#pragma once
// The value of a digit in bases up to 36 ("0"-"9", then "a"-"z" or "A"-"Z" as 10 to 35), or -1.

inline int digitValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return -1;
}
