/*
 * Loads an ELF program into a scripted debugger session and leaves `program` pointing at the
 * debugger's first program file. An empty path skips the load and `program` stays null, so tests
 * check it before they call the helpers, which dereference it.
 */
#pragma once
// The scripted session with the small test program loaded, its code copied into the target on request.
#include "ARMDebuggerSession.h"

#include "elf/ElfDwarfFile.h"
#include "debugger/programs/tests/DebuggerTestPrograms.h"
#include "elf/ElfFile.h"
#include "elf/ElfSymbol.h"

struct ARMLoadedProgram
{
    explicit ARMLoadedProgram(const QString &path = smallProgramElf(), ARMArchitecture architecture = v7M)
        : elfPath(path), s(architecture)
    {
        if (elfPath.isEmpty())
            return;
        s.debugger.loadProgramFile(Path(elfPath), 0);
        program = s.debugger.firstProgramFile();
    }
    uint32_t function(const char *name) const
    {
        // Bit 0 marks Thumb code in a symbol's address: 0x8017 becomes 0x8016.
        const ElfSymbol *symbol = program->elf->findSymbol(QLatin1String(name));
        return symbol ? uint32_t(symbol->address()) & ~1u : 0;
    }
    void copyCode(uint32_t start, uint32_t length)
    {
        for (uint32_t a = start; a < start + length; ++a)
            if (const uint8_t *byte = program->elf->peekBytes(a, 1, true, nullptr, 0, true))
                s.target.image[a] = *byte;
    }

    QString elfPath;
    ARMDebuggerSession s;
    ElfDwarfFile *program = nullptr;
};

