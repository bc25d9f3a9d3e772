/* Format cases shared by the programs that run on qemu and the host tests that judge their
   output, one line of output per case in table order.
   PRINTF_CASE(format, kind, value, compare, expected): kind I int, LL long long, D double,
   S string, WS wide string, WC wide character; compare says which peers must print the same
   text (NEWLIB, HOST, and GLIBC for the build machine's own snprintf); expected, when not 0,
   is the text our cores must print. Debian's newlib is built without "hh", "%F" and wide arguments, so those compare with the host engine only.
   "#" gives a zero its "0x" and octal its "0" prefix whatever the value; newlib, glibc and the
   host engine print no prefix for a zero and a single leading zero for octal, so those rows
   compare with no peer.
   SCANF_CASE(input, format, kind, compare, expected): kind I int, U unsigned, HH char, LL long
   long, F float, D double, S string, C three characters, IN int then count, IS int then string;
   the line reads "<result> <stored values>", with floating values as their bit patterns. */

#define NEWLIB 1
/* The peers are separate bits, so a row joins them with |: NEWLIB | HOST is 3 and HOST | GLIBC is
   6. A compare of 0 names no peer and leaves the expected text as the only judge, so a row needs a
   peer, an expected text or both; with 0 in both places it would check nothing. Two rows show why
   HOST can stand alone: "%.0f" of 2.5 must give "3", the half rounded away from zero, where newlib
   and glibc round to the even "2", and "%'d" must group 1234567 with commas even in the C locale. */
#define HOST 2
/* Printf rows carry this bit through ALL, and once as HOST | GLIBC for "%#hhx" of 255, where the
   newlib bit is left out because that build lacks "hh". The row before it passes 256, whose low
   byte is 0: our cores then print "0x0" where glibc prints a bare "0", so it names no peer. No
   scanf row carries this bit. Before adding it to a row, check that standard C fixes the text,
   because flags such as "^", or a width in "%5%", leave the peers free to print something else. */
#define GLIBC 4
/* The value is 3, which leaves glibc out even where it would agree, so a row with BOTH says
   nothing about glibc. Where such a row has 0 as its expected text, the comparison alone judges
   it. The others also pin the text: "%hd" of 70000 keeps the low 16 bits, 70000 - 65536 = 4464;
   "%05d" of -42 counts the sign in the width and puts the zeros behind it, "-0042"; "[%.0d]" of 0
   prints no digit, which the brackets make visible. The "|" after a field shows its trailing
   spaces in the same way. */
#define BOTH (NEWLIB | HOST)
/* The value is 7. Several of these rows test "%g" where rounding changes the decimal exponent,
   since the style depends on the exponent after rounding: exponent form below -4 or from the
   precision upwards. 999999.5 rounds at six digits to 1000000, exponent 6, so it prints "1e+06".
   9.994e-05 rounds at one digit to 1e-04, and -4 still gives the fixed form "0.0001". 999.95
   rounds at four digits to 1000, exponent 3 below precision 4, so it prints "1000", and "#" keeps
   the point as "1000.". Choosing the style from the unrounded value would break such rows. */
#define ALL (NEWLIB | HOST | GLIBC)

/* The including source defines PRINTF_CASE before it expands this list, and each row becomes
   whatever that macro makes of it. Output lines are matched by position, so a new, moved or
   dropped row needs the target program and the host tests rebuilt together. Kind must fit the type
   the conversion reads from the variable arguments. Some rows pin rules of our own cores: "%^e"
   keeps the exponent a multiple of three, so 12345.6789 at two decimals is "12.35e+03" and 999.999
   carries over to "1.00e+03"; "%3ls" cuts L"abcdef" to "abc", while "%6ls" pads L"ab". */
#define PRINTF_CASES                                                                               \
    PRINTF_CASE("%d", I, 0, BOTH, 0)                                                               \
    PRINTF_CASE("%d", I, -2147483647 - 1, BOTH, 0)                                                 \
    PRINTF_CASE("%i", I, 42, BOTH, 0)                                                               \
    PRINTF_CASE("%u", I, -1, BOTH, "4294967295")                                                   \
    PRINTF_CASE("%x", I, 0xbeef, BOTH, 0)                                                          \
    PRINTF_CASE("%X", I, 0xbeef, BOTH, "BEEF")                                                     \
    PRINTF_CASE("%o", I, 511, BOTH, 0)                                                             \
    PRINTF_CASE("%8x|", I, 255, BOTH, 0)                                                           \
    PRINTF_CASE("%-8o|", I, 8, BOTH, 0)                                                            \
    PRINTF_CASE("%08u", I, 1234, BOTH, 0)                                                          \
    PRINTF_CASE("%.5d", I, 42, BOTH, 0)                                                            \
    PRINTF_CASE("%.5x", I, 42, BOTH, 0)                                                            \
    PRINTF_CASE("%5d|", I, -42, NEWLIB, "  -42|")                                                  \
    PRINTF_CASE("%+5d|", I, 42, NEWLIB, "  +42|")                                                  \
    PRINTF_CASE("%05d", I, -42, BOTH, "-0042")                                                     \
    PRINTF_CASE("%-5d|", I, -42, BOTH, "-42  |")                                                   \
    PRINTF_CASE("[%.0d]", I, 0, BOTH, "[]")                                                        \
    PRINTF_CASE("% d", I, 42, BOTH, " 42")                                                         \
    PRINTF_CASE("%+d", I, 0, BOTH, "+0")                                                           \
    PRINTF_CASE("%#x", I, 255, BOTH, "0xff")                                                       \
    PRINTF_CASE("%#8x|", I, 255, NEWLIB, "    0xff|")                                              \
    PRINTF_CASE("%#08x", I, 255, BOTH, "0x0000ff")                                                 \
    PRINTF_CASE("%#o", I, 8, BOTH, "010")                                                          \
    PRINTF_CASE("%#x", I, 0, 0, "0x0")                                                             \
    PRINTF_CASE("%#5X|", I, 0, 0, "  0X0|")                                                        \
    PRINTF_CASE("%#o", I, 0, 0, "00")                                                              \
    PRINTF_CASE("[%#.0x]", I, 0, 0, "[0x]")                                                        \
    PRINTF_CASE("[%#.0o]", I, 0, ALL, "[0]")                                                       \
    PRINTF_CASE("%#5o|", I, 0, 0, "   00|")                                                        \
    PRINTF_CASE("%#.3o", I, 8, 0, "0010")                                                          \
    PRINTF_CASE("%#.5o", I, 8, 0, "000010")                                                        \
    PRINTF_CASE("%#08o", I, 8, ALL, "00000010")                                                    \
    PRINTF_CASE("%#-6o|", I, 8, ALL, "010   |")                                                    \
    PRINTF_CASE("%#hhx", I, 256, 0, "0x0")                                                         \
    PRINTF_CASE("%#hhx", I, 255, HOST | GLIBC, "0xff")                                             \
    PRINTF_CASE("%#llx", LL, 0, 0, "0x0")                                                          \
    PRINTF_CASE("%#llo", LL, 0, 0, "00")                                                           \
    PRINTF_CASE("%#.3x", I, 1, ALL, "0x001")                                                       \
    PRINTF_CASE("%'d", I, 1234567, HOST, "1,234,567")                                              \
    PRINTF_CASE("%hd", I, 70000, BOTH, "4464")                                                     \
    PRINTF_CASE("%hhd", I, 300, HOST, "44")                                                        \
    PRINTF_CASE("%hhu", I, -1, HOST, "255")                                                        \
    PRINTF_CASE("%lld", LL, -1234567890123LL, BOTH, 0)                                             \
    PRINTF_CASE("%llx", LL, 0xdeadbeefcafeLL, BOTH, 0)                                             \
    PRINTF_CASE("%llu", LL, -1LL, BOTH, "18446744073709551615")                                    \
    PRINTF_CASE("%c", I, 'A', BOTH, 0)                                                             \
    PRINTF_CASE("%3c|", I, 'B', BOTH, 0)                                                           \
    PRINTF_CASE("%-3c|", I, 'C', BOTH, 0)                                                          \
    PRINTF_CASE("%s", S, "abc", BOTH, 0)                                                           \
    PRINTF_CASE("%.3s", S, "abcdef", BOTH, "abc")                                                  \
    PRINTF_CASE("%10s|", S, "hi", BOTH, 0)                                                         \
    PRINTF_CASE("%-10s|", S, "hi", BOTH, 0)                                                        \
    PRINTF_CASE("%05s|", S, "ab", HOST, "   ab|")                                                  \
    PRINTF_CASE("%s", S, 0, BOTH, "(null)")                                                        \
    PRINTF_CASE("%%|%5%|", I, 0, 0, "%|%|")                                                        \
    PRINTF_CASE("%f", D, 1.5, BOTH, "1.500000")                                                    \
    PRINTF_CASE("%.0f", D, 3.0, BOTH, "3")                                                         \
    PRINTF_CASE("%.0f", D, 2.5, HOST, "3")                                                         \
    PRINTF_CASE("%e", D, 12345.678, BOTH, "1.234568e+04")                                          \
    PRINTF_CASE("%g", D, 0.0001, BOTH, "0.0001")                                                   \
    PRINTF_CASE("%g", D, 0.00001, BOTH, "1e-05")                                                   \
    PRINTF_CASE("%g", D, 100000.0, BOTH, "100000")                                                 \
    PRINTF_CASE("%g", D, 1000000.0, BOTH, "1e+06")                                                 \
    PRINTF_CASE("%#g", D, 1.0, BOTH, "1.00000")                                                    \
    PRINTF_CASE("%g", D, 999999.5, ALL, "1e+06")                                                   \
    PRINTF_CASE("%.1g", D, 9.99, ALL, "1e+01")                                                     \
    PRINTF_CASE("%.2g", D, 99.5, ALL, "1e+02")                                                     \
    PRINTF_CASE("%.1g", D, 9.994e-05, ALL, "0.0001")                                               \
    PRINTF_CASE("%.4g", D, 999.95, ALL, "1000")                                                    \
    PRINTF_CASE("%#.4g", D, 999.95, ALL, "1000.")                                                  \
    PRINTF_CASE("%f", D, -0.0, BOTH, "-0.000000")                                                  \
    PRINTF_CASE("%+f", D, __builtin_inf(), BOTH, "+inf")                                           \
    PRINTF_CASE("%F", D, __builtin_nan(""), HOST, "NAN")                                           \
    PRINTF_CASE("%5f|", D, __builtin_inf(), BOTH, "  inf|")                                        \
    PRINTF_CASE("%-6E|", D, -__builtin_inf(), BOTH, "-INF  |")                                     \
    PRINTF_CASE("%+ f", D, 1.0, BOTH, "+1.000000")                                                 \
    PRINTF_CASE("%e", D, 1e300, BOTH, 0)                                                           \
    PRINTF_CASE("%e", D, 1e-300, BOTH, 0)                                                          \
    PRINTF_CASE("%.3e", D, 0.000123456, BOTH, 0)                                                   \
    PRINTF_CASE("%.10g", D, 1.0 / 3, BOTH, 0)                                                      \
    PRINTF_CASE("%g", D, 3.14159, BOTH, 0)                                                         \
    PRINTF_CASE("%g", D, 1e-10, BOTH, 0)                                                           \
    PRINTF_CASE("%G", D, 1.5e-7, BOTH, 0)                                                          \
    PRINTF_CASE("%.3g", D, 1234.5, BOTH, 0)                                                        \
    PRINTF_CASE("%10.4f|", D, 3.14159, BOTH, 0)                                                    \
    PRINTF_CASE("%-10.2f|", D, 2.5, BOTH, 0)                                                       \
    PRINTF_CASE("%010.3f", D, -3.14159, BOTH, "-00003.142")                                        \
    PRINTF_CASE("%f", D, 1e15, BOTH, 0)                                                            \
    PRINTF_CASE("%.1f", D, 0.96, BOTH, "1.0")                                                      \
    PRINTF_CASE("%#.0f", D, 3.0, BOTH, "3.")                                                       \
    PRINTF_CASE("%#.0e", D, 3.0, BOTH, "3.e+00")                                                   \
    PRINTF_CASE("%g", D, 100.0, BOTH, 0)                                                           \
    PRINTF_CASE("%g", D, 0.1, BOTH, 0)                                                             \
    PRINTF_CASE("%e", D, 9.9999999, BOTH, "1.000000e+01")                                          \
    PRINTF_CASE("%f", D, 999999.9999996, BOTH, "1000000.000000")                                   \
    PRINTF_CASE("%.15g", D, 0.1, BOTH, "0.1")                                                      \
    PRINTF_CASE("%.20f", D, 0.5, BOTH, "0.50000000000000000000")                                   \
    PRINTF_CASE("%f", D, 1e20, 0, "100000000000000000000.000000")                                  \
    PRINTF_CASE("%^e", D, 12345.0, 0, "12.345000e+03")                                             \
    PRINTF_CASE("%^.2e", D, 999.999, 0, "1.00e+03")                                                \
    PRINTF_CASE("%^.2e", D, 12345.6789, 0, "12.35e+03")                                            \
    PRINTF_CASE("%^g", D, 0.00123, 0, "0.00123")                                                  \
    PRINTF_CASE("[%a]", D, 1.0, 0, "[]")                                                           \
    PRINTF_CASE("%ls", WS, L"wide", 0, "wide")                                                \
    PRINTF_CASE("%3ls|", WS, L"abcdef", 0, "abc|")                                                 \
    PRINTF_CASE("%.2ls|", WS, L"abcdef", 0, "ab|")                                            \
    PRINTF_CASE("%6ls|", WS, L"ab", 0, "    ab|")                                             \
    PRINTF_CASE("%-4lc|", WC, 'a', NEWLIB, "a   |")                                                \
    PRINTF_CASE("%lc", WC, 'z', NEWLIB, "z")

/* The result counts stored conversions, without "%n" or "%*d": "  -42x" gives 1, and the count 5
   covers two spaces and "-42". Input that ends before the first conversion gives -1, a mismatch 0.
   The "0 0" and "-1 0" rows expect the variable to hold zero beforehand. "-100" through "%u" wraps
   to 4294967296 - 100 = 4294967196, and 300 as a char keeps 300 - 256 = 44. In a set a leading "]"
   is a member, but "a-c" is no range: "b" matches nothing, yet the result is 1 with an empty
   string. An unclosed set gives 0. */
#define SCANF_CASES                                                                                \
    SCANF_CASE("  -42x", "%d%n", IN, BOTH, "1 -42 5")                                              \
    SCANF_CASE("0x1A", "%i", I, BOTH, "1 26")                                                      \
    SCANF_CASE("017", "%i", I, BOTH, "1 15")                                                       \
    SCANF_CASE("0x", "%i", I, HOST, "0 0")                                                         \
    SCANF_CASE("0x1f", "%x", I, BOTH, "1 31")                                                      \
    SCANF_CASE("12345", "%3d", I, BOTH, "1 123")                                                   \
    SCANF_CASE("-100", "%u", U, BOTH, "1 4294967196")                                              \
    SCANF_CASE("300", "%hhd", HH, HOST, "1 44")                                                    \
    SCANF_CASE("-9000000000", "%lld", LL, BOTH, "1 -9000000000")                                   \
    SCANF_CASE("077", "%o", I, BOTH, "1 63")                                                       \
    SCANF_CASE("9", "%o", I, BOTH, "0 0")                                                          \
    SCANF_CASE("1.5e3", "%f", F, BOTH, "1 44bb8000")                                               \
    SCANF_CASE("-0.25", "%e", F, BOTH, "1 be800000")                                               \
    SCANF_CASE("3.5e+2x", "%g", F, BOTH, "1 43af0000")                                             \
    SCANF_CASE("2.25", "%lf", D, BOTH, "1 4002000000000000")                                       \
    SCANF_CASE("123456789", "%lf", D, BOTH, 0)                                                     \
    SCANF_CASE("1e400", "%lf", D, BOTH, "1 7ff0000000000000")                                      \
    SCANF_CASE("1e-5000", "%lf", D, BOTH, "1 0000000000000000")                                    \
    SCANF_CASE("0.3", "%lf", D, NEWLIB, "1 3fd3333333333333")                                      \
    SCANF_CASE("2.5e-3", "%lf", D, NEWLIB, "1 3f647ae147ae147b")                                   \
    SCANF_CASE("0e400", "%lf", D, NEWLIB, "1 0000000000000000")                                    \
    SCANF_CASE("0.1", "%f", F, NEWLIB, "1 3dcccccd")                                               \
    SCANF_CASE("12345678901234567890123", "%lf", D, NEWLIB, 0)                                     \
    SCANF_CASE("e5", "%f", F, BOTH, "0 00000000")                                                  \
    SCANF_CASE("1e", "%f", F, 0, "0 00000000")                                                     \
    SCANF_CASE("ab", "%c", C, BOTH, "1 [a..]")                                                     \
    SCANF_CASE("xyz", "%3c", C, BOTH, "1 [xyz]")                                                   \
    SCANF_CASE("a", "%3c", C, 0, "-1 [a..]")                                                    \
    SCANF_CASE("hello world", "%5s", S, BOTH, "1 [hello]")                                         \
    SCANF_CASE("  word  ", "%s", S, BOTH, "1 [word]")                                              \
    SCANF_CASE("ab,cd", "%[^,]", S, NEWLIB, "1 [ab]")                                              \
    SCANF_CASE("]a]x", "%[]a]", S, NEWLIB, "1 []a]]")                                              \
    SCANF_CASE("b", "%[a-c]", S, 0, "1 []")                                                        \
    SCANF_CASE("abc", "%[abc", S, 0, "0 []")                                                       \
    SCANF_CASE("12 ab", "%d %s", IS, BOTH, "2 12 [ab]")                                            \
    SCANF_CASE("42 17", "%*d %d", I, BOTH, "1 17")                                                 \
    SCANF_CASE("%5", "%%%d", I, BOTH, "1 5")                                                       \
    SCANF_CASE("5", "%%%d", I, BOTH, "0 0")                                                        \
    SCANF_CASE("", "%d", I, BOTH, "-1 0")                                                          \
    SCANF_CASE("   ", "%d", I, BOTH, "-1 0")                                                       \
    SCANF_CASE("x", "%d", I, BOTH, "0 0")                                                          \
    SCANF_CASE("7,", "%d,%d", I, BOTH, "1 7")
