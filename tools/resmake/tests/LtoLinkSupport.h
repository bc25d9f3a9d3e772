#pragma once
// Building and running the small project of the link-time-optimisation tests: a main module and
// a helper compiled for LTO, native start-up code and an archive whose member main needs.
#include "elf/tests/ToolRun.h"

#include <gtest/gtest.h>

namespace ltotest {

inline QString bin(const char *tool)
{
    return QStringLiteral(QUENMARK_INSTALL_DIR "/bin/") + QLatin1String(tool);
}

inline void writeProject()
{
    scratchFile("main.c", "extern int lib(int);\nextern int helper(int);\nint result;\n"
                          "static void finish(int ok) { register int r0 __asm__(\"r0\") = 0x18;\n"
                          "  register int r1 __asm__(\"r1\") = ok ? 0x20026 : 0x20024;\n"
                          "  __asm__ volatile(\"bkpt 0xab\" :: \"r\"(r0), \"r\"(r1)); for (;;) {} }\n"
                          "int main(void) { result = helper(lib(2)); finish(result == 14); return 0; }\n");
    scratchFile("helper.c", "int helper(int x) { return x * 2; }\n");
    scratchFile("lib.c", "int lib(int x) { return x + 5; }\n");
    scratchFile("start.c", "extern int main(void);\nextern unsigned _estack;\n"
                           "void Reset_Handler(void) { main(); for (;;) {} }\n"
                           "__attribute__((section(\".vectors\"), used)) void *vectors[2] = {&_estack, "
                           "(void *)Reset_Handler};\n");
    scratchFile("link.ld", "MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 256K\n"
                           "         RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 64K }\n"
                           "SECTIONS { .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH\n"
                           "  .data : { *(.data*) } > RAM AT > FLASH\n"
                           "  .bss : { *(.bss*) *(COMMON) } > RAM\n"
                           "  _estack = ORIGIN(RAM) + LENGTH(RAM); }\n");
}

// Runs a program in the scratch folder.
inline ToolResult runInScratch(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(scratchPath(QString()));
    process.start(program, arguments);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Runs a tool in the scratch folder and expects it to succeed.
inline void runIn(const QString &program, const QStringList &arguments)
{
    const ToolResult r = runInScratch(program, arguments);
    ASSERT_EQ(r.status, 0) << program.toStdString() << " " << arguments.join(' ').toStdString() << "\n"
                           << r.err.toStdString();
}

// Links the LTO object with the final-link list and runs the program: true when it reports success.
inline bool linksAndRuns(const QString &object, const QString &linkList, const QString &program)
{
    runIn("arm-none-eabi-ld", {"-T", "link.ld", "-o", program, object, "@" + linkList});
    QProcess qemu;
    qemu.setWorkingDirectory(scratchPath(QString()));
    qemu.start("qemu-system-arm", {"-M", "mps2-an385", "-nographic", "-semihosting", "-kernel", program});
    if (!qemu.waitForFinished(20000)) {
        qemu.kill();
        qemu.waitForFinished();
        return false;
    }
    return qemu.exitStatus() == QProcess::NormalExit && qemu.exitCode() == 0;
}

inline QByteArray readScratch(const QString &name)
{
    QFile file(scratchPath(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace ltotest
