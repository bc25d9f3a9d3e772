#pragma once
// Whether what a command wrote can be trusted although the command reported success: some
// programs ignore a failed write (the GNU linker does with its map file), so a full disk or an
// ELF output shorter than its own headers say means the output was cut short.
#include <QString>

// Why the command's output cannot be trusted; empty when nothing speaks against it.
QString cutShortOutputReason(const QString &outputFile);
// Why a linked ARM program cannot run although the linker reported success: no code at its entry
// address, or, for a Cortex-M core, no vector table while the symbols its link was to start from
// or keep stay undefined (what a link without start-up code leaves); empty for anything else.
QString emptyProgramReason(const QString &outputFile);
