#pragma once
// Whether what a command wrote can be trusted although the command reported success: some
// programs ignore a failed write (the GNU linker does with its map file), so a full disk or an
// ELF output shorter than its own headers say means the output was cut short.
#include <QString>

// Why the command's output cannot be trusted; empty when nothing speaks against it.
QString cutShortOutputReason(const QString &outputFile);
