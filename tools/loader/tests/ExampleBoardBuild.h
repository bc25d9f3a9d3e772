#pragma once
// Builds a one-file program with ccfront as the example solution builds its programs: a Cortex-M3
// of qemu's MPS2 AN385 board, the installation's start-up and libraries, and the given options;
// and the solution through which dorrin loads such a program, built elsewhere.
#include "ToolRun.h"

inline ToolResult buildForExampleBoard(const QString &folder, const QString &source, const QString &output,
                                       const QStringList &options)
{
    const QString board = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello/board/");
    return runTool("ccfront",
                   QStringList{"-mcpu=cortex-m3", "-mthumb", "-g", "-memorymap", board + "MPS2_AN385_MemoryMap.xml",
                               "-placement", board + "flash_placement.xml", "-Wl,--defsym=__STACKSIZE__=4096", source,
                               "-o", output}
                       << options,
                   folder);
}

// Project "Run" of the solution runs the program of that name in the folder above the solution's.
inline QByteArray externalProgramSolution(const QString &program)
{
    return QStringLiteral(R"xml(<!DOCTYPE Halvane_Project_File>
<solution Name="run" target="8" version="2">
  <configuration Name="Debug"/>
  <project Name="Run">
    <configuration Name="Common" project_type="Externally Built Executable" arm_core_type="Cortex-M3"
      external_build_file_name="$(ProjectDir)/../%1" debug_startup_completion_point="main"/>
  </project>
</solution>
)xml")
        .arg(program)
        .toUtf8();
}
