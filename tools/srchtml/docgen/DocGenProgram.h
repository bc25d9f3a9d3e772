#pragma once
// The srchtml run: options, then each input through a fresh documentation writer whose pages
// are written before the next input starts.
#include <QStringList>

class DocGenProgram
{
public:
    // The words start with the program's own name; the result is the exit status.
    static int run(const QStringList &words);

private:
    static void showUsage();
};
