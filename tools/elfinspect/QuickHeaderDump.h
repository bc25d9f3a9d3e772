#pragma once
// `elfinspect -header file` of a sound ELF file, answered from the header and the program table
// alone and without Qt: the dump a user runs most, paying only the C library's start-up. Any
// other command line, and any file the full run would warn about or refuse, is left to the full run.
class QuickHeaderDump
{
public:
    // The exit status once the header is printed, or -1 when the full run must answer.
    static int run(int argc, char **argv);
};
