/*
 * Prints load messages on standard output, indented by two blanks per open group; beginGroup and
 * endGroup have to come in pairs, since each moves the depth by one.
 */
#include "TembrelProjectLoadProgress.h"

#include <cstdio>

void TembrelProjectLoadProgress::beginGroup(const QString &text, int)
{
    if (quiet)
        return;
    ++nesting;
    print(text);
}

void TembrelProjectLoadProgress::endGroup()
{
    if (!quiet)
        --nesting;
}

void TembrelProjectLoadProgress::print(const QString &text)
{
    // Matches only at the start of the text.
    for (const char *noise : {"template property target_", "template property arm_target",
                              "template property arm_linker_jtag", "template property arm_simulator"})
        if (text.startsWith(QLatin1String(noise)))
            return;
    printf("%s%s\n", QString(2 * depth(), QLatin1Char(' ')).toLocal8Bit().constData(), text.toLocal8Bit().constData());
}
