#pragma once
// The console and file requests that the debug-I/O programs compared with newlib's semihosting
// begin with, as C statements for a main that declares int a, b and char word[32]: a greeting
// with numbers, three values read from the console and their sum, and "out.txt" opened for
// writing (FILE *f) with their product; a failed scanf returns 2, a failed fopen 3.
inline constexpr char debugIOConsoleAndFileRequests[] = R"src(    printf("hello %d %s %.2f\n", 42, "there", 1.25);
    if (scanf("%d %d %31s", &a, &b, word) != 3)
        return 2;
    printf("sum %d word %s\n", a + b, word);
    FILE *f = fopen("out.txt", "w");
    if (!f)
        return 3;
    fprintf(f, "product %d\n", a * b);
)src";
