/* Stands in for the compiler and the archiver when the benchmark measures scheduling alone: it
   sleeps a fixed time instead of working, writes its output file (and the dependency file a
   compile names), and appends its start and end times to the file $SLEEP_COMMAND_LOG. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void writeFile(const char *name, const char *text)
{
    const int file = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (file < 0)
        exit(1);
    if (write(file, text, strlen(text)) < 0)
        exit(1);
    close(file);
}

int main(int argc, char **argv)
{
    const long long start = now();
    const char *output = NULL, *dependencies = NULL, *source = "";
    for (int i = 1; i + 1 < argc; ++i) {
        if (!strcmp(argv[i], "-o"))
            output = argv[i + 1];
        else if (!strcmp(argv[i], "-MF"))
            dependencies = argv[i + 1];
        else if (!strcmp(argv[i], "-c"))
            source = argv[i + 1];
    }
    if (argc > 2 && !strcmp(argv[1], "rcs"))
        output = argv[2];
    const char *milliseconds = getenv("SLEEP_COMMAND_MS");
    const long wait = milliseconds ? atol(milliseconds) : 5;
    struct timespec pause = {wait / 1000, (wait % 1000) * 1000000L};
    nanosleep(&pause, NULL);
    if (output)
        writeFile(output, "x");
    if (dependencies && output) {
        char rule[8192];
        snprintf(rule, sizeof rule, "%s: %s\n", output, source);
        writeFile(dependencies, rule);
    }
    const char *log = getenv("SLEEP_COMMAND_LOG");
    if (log) {
        char line[64];
        snprintf(line, sizeof line, "%lld %lld\n", start, now());
        const int file = open(log, O_WRONLY | O_CREAT | O_APPEND, 0666);
        if (file >= 0) {
            if (write(file, line, strlen(line)) < 0)
                return 1;
            close(file);
        }
    }
    return 0;
}
