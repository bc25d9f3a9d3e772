#pragma once
// Builds a one-file program with ccfront as the example solution builds its programs: a Cortex-M3
// of qemu's MPS2 AN385 board, the installation's start-up and libraries, and the given options.
#include "ToolRun.h"

inline ToolResult buildForExampleBoard(const QString &folder, const QString &source, const QString &output,
                                       const QStringList &options)
{
    const QString board = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello/board/");
    return runTool("ccfront",
                   QStringList{"-mcpu=cortex-m3", "-mthumb", "-g", "-memorymap", board + "MPS2_AN385_MemoryMap.xml",
                               "-placement", board + "flash_placement.xml", "-Wl,--defsym=__STACKSIZE__=4096",
                               "-Wl,--entry=reset_handler", source, "-o", output}
                       << options,
                   folder);
}
