#pragma once
// Cortex-M3 programs built at test time with the cross compiler for the MPS2 AN385 memory map
// (code at 0, RAM at 0x20000000), with a start-up file and semihosting output and exit, and
// run either on qemu-system-arm or on the simulator through a test-only semihosting trap.
#include "ARMArchitecture.h"
#include "CM3BaseSimulator.h"
#include "SimRegionMemory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TargetProgram {

// Handlers the program may define; the rest spin. Baseline instructions only, so the Cortex-M0+
// runs it too.
inline const char *startup()
{
    return R"(
    .syntax unified
    .thumb
    .section .vectors, "a"
    .word __stack_top
    .word reset_handler
    .word nmi_handler, hardfault_handler, memmanage_handler, busfault_handler, usagefault_handler
    .word 0, 0, 0, 0
    .word svc_handler, 0, 0, pendsv_handler, systick_handler
    .rept 32
    .word irq_handler
    .endr
    .text
    .thumb_func
    .global reset_handler
reset_handler:
    .ifdef FPU
    ldr r0, =0xE000ED88
    ldr r1, [r0]
    orr r1, r1, #(0xF << 20)
    str r1, [r0]
    dsb
    isb
    .endif
    ldr r0, =__data_load
    ldr r1, =__data_start
    ldr r2, =__data_end
1:  cmp r1, r2
    bhs 2f
    ldr r3, [r0]
    adds r0, r0, #4
    str r3, [r1]
    adds r1, r1, #4
    b 1b
2:  ldr r1, =__bss_start
    ldr r2, =__bss_end
    movs r3, #0
3:  cmp r1, r2
    bhs 4f
    str r3, [r1]
    adds r1, r1, #4
    b 3b
4:  bl main
    bl semihost_exit
5:  b 5b
    .macro default name
    .weak \name
    .thumb_set \name, spin
    .endm
    default nmi_handler
    default hardfault_handler
    default memmanage_handler
    default busfault_handler
    default usagefault_handler
    default svc_handler
    default pendsv_handler
    default systick_handler
    default irq_handler
    .thumb_func
spin: b spin
    .thumb_func
    .global semihost_call
semihost_call:
    bkpt 0xab
    bx lr
)";
}

// The boards the programs are built for: where code and RAM lie and which core runs them.
struct Board {
    const char *machine;
    const char *cpu;
    uint32_t codeBase;
    uint32_t ramBase;
    int architecture;
    uint32_t coreType;
    bool securityExtension;
    // The compiler's floating-point options; with a unit, the start-up enables it in CPACR.
    const char *floatOptions = "-mfloat-abi=soft";
    bool fpu = false;
    bool singlePrecisionOnly = false;
};
// Cortex-M3 (v7-M) on the MPS2 AN385; Cortex-M33 (v8-M Mainline, Secure) on the MPS2 AN505.
// Cortex-M0+ (v6-M) on the AN385's memory map, for the simulator only: no qemu board has it.
constexpr Board m0plus{"mps2-an385", "cortex-m0plus", 0x00000000, 0x20000000, v6M, Cortex_M0plus, false};
constexpr Board an385{"mps2-an385", "cortex-m3", 0x00000000, 0x20000000, v7M, Cortex_M3, false};
constexpr Board an505{"mps2-an505", "cortex-m33", 0x10000000, 0x38000000, v8M_Mainline, Cortex_M33, true};
// The floating-point boards: Cortex-M4 with FPv4-SP (AN386), Cortex-M7 with FPv5 (AN500), and
// Cortex-M55 (AN547) with its scalar unit only, as the simulator has no MVE.
constexpr Board an386{"mps2-an386", "cortex-m4", 0x00000000, 0x20000000, v7EM, Cortex_M4, false,
                      "-mfpu=fpv4-sp-d16 -mfloat-abi=hard -Wa,--defsym,FPU=1", true, true};
constexpr Board an500{"mps2-an500", "cortex-m7", 0x00000000, 0x20000000, v7EM, Cortex_M7, false,
                      "-mfpu=fpv5-d16 -mfloat-abi=hard -Wa,--defsym,FPU=1", true, false};
constexpr Board an547{"mps3-an547", "cortex-m55+nomve", 0x00000000, 0x20000000, v8_1M_Mainline, Cortex_M55, false,
                      "-mfloat-abi=hard -Wa,--defsym,FPU=1", true, false};

inline std::string linkerScript(const Board &board)
{
    char memory[160];
    std::snprintf(memory, sizeof memory, "MEMORY { FLASH (rx) : ORIGIN = 0x%08x, LENGTH = 4M  RAM (rwx) : ORIGIN = 0x%08x, LENGTH = 64K }",
                  unsigned(board.codeBase), unsigned(board.ramBase));
    return memory + std::string(R"(
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) . = ALIGN(4); } > FLASH
  .data : { __data_start = .; *(.data*) . = ALIGN(4); __data_end = .; } > RAM AT > FLASH
  __data_load = LOADADDR(.data);
  .bss (NOLOAD) : { __bss_start = .; *(.bss*) *(COMMON) . = ALIGN(4); __bss_end = .; } > RAM
  __stack_top = ORIGIN(RAM) + LENGTH(RAM);
}
)");
}

// Output and exit through semihosting, with a small number printer.
inline const char *runtime()
{
    return R"(
int semihost_call(int operation, const void *argument);
static void put(const char *text) { semihost_call(4, text); }
static void put_hex(unsigned value)
{
    char text[11] = "0x";
    for (int i = 0; i < 8; ++i)
        text[2 + i] = "0123456789abcdef"[(value >> (28 - 4 * i)) & 15];
    text[10] = 0;
    put(text);
}
static void put_line(const char *label, unsigned value) { put(label); put(" "); put_hex(value); put("\n"); }
void semihost_exit(int code)
{
    int block[2] = {0x20026, code};
    semihost_call(0x20, block);
}
)";
}

struct Built {
    std::string directory;
    std::string elf;
    std::vector<uint8_t> image;
    Board board;
};

inline std::string run(const std::string &command, int *status = nullptr)
{
    std::string output;
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int result = pclose(pipe);
    if (status)
        *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

// Builds C source (the runtime above is prepended) at -O2 for the board's core.
inline Built build(const std::string &source, const std::string &options = "-O2", const Board &board = an385)
{
    char directory[] = "/tmp/simprogXXXXXX";
    if (!mkdtemp(directory))
        throw std::runtime_error("no temporary folder");
    Built built{directory, std::string(directory) + "/program.elf", {}, board};
    std::ofstream(built.directory + "/start.s") << startup();
    std::ofstream(built.directory + "/link.ld") << linkerScript(board);
    std::ofstream(built.directory + "/program.c") << runtime() << source;
    int status = 0;
    const std::string output =
        run("cd " + built.directory + " && arm-none-eabi-gcc -mcpu=" + board.cpu + " " + board.floatOptions + " -mthumb " + options
                + " -ffreestanding -nostdlib -T link.ld start.s program.c -lgcc -o program.elf"
                + " && arm-none-eabi-objcopy -O binary program.elf program.bin",
            &status);
    if (status != 0)
        throw std::runtime_error("building the target program failed: " + output);
    std::ifstream in(built.directory + "/program.bin", std::ios::binary);
    built.image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return built;
}

inline void remove(const Built &built) { if (!getenv("KEEP_TARGET_PROGRAM")) run("rm -rf " + built.directory); }

struct Outcome {
    std::string output;
    int exitCode = -1;
    uint64_t instructions = 0;
    // Of them, the ones that ran as translated code.
    uint64_t translated = 0;
    double seconds = 0;
    std::string message;  // the simulator's stop message
};

// The semihosting calls the test programs make: SYS_WRITEC, SYS_WRITE0, SYS_EXIT and
// SYS_EXIT_EXTENDED, answered on a BKPT 0xAB.
class SemihostingSimulator : public CM3BaseSimulator
{
public:
    using CM3BaseSimulator::CM3BaseSimulator;

    void breakpointInstruction(uint32_t immediate) override
    {
        if (immediate != 0xAB) {
            stopExecution();
            return;
        }
        const uint32_t operation = registerFile.registerValue(0), argument = registerFile.registerValue(1);
        switch (operation) {
        case 3: output += char(BaseSimulator::readWord(argument) & 0xFF); break;
        case 4:
            for (uint32_t a = argument;; ++a) {
                uint8_t c = 0;
                readBytes(a, 1, &c);
                if (!c)
                    break;
                output += char(c);
            }
            break;
        case 0x18: exitCode = argument == 0x20026 ? 0 : 1; stopExecution(); break;
        case 0x20: exitCode = int(BaseSimulator::readWord(argument + 4)); stopExecution(); break;
        default: break;
        }
    }

    std::string output;
    int exitCode = -1;
};

// Runs the image on the simulator as the board's core until it exits or the limit passes. The
// reset reads its vectors at 0, so code placed elsewhere is also mirrored there.
inline Outcome runOnSimulator(const Built &built, uint64_t limit = 2000000000ull)
{
    const auto start = std::chrono::steady_clock::now();
    const Board &board = built.board;
    SimRegionMemory memory;
    memory.addRegion(board.codeBase, 0x400000);
    if (board.codeBase)
        memory.addRegion(0, 0x400);
    memory.addRegion(board.ramBase, 0x10000);
    auto simulator = std::make_unique<SemihostingSimulator>(&memory, board.architecture, false, false, board.fpu, true,
                                                            board.singlePrecisionOnly, board.securityExtension);
    simulator->coreType = board.coreType;
    memory.writeBytes(board.codeBase, uint32_t(built.image.size()), built.image.data());
    if (board.codeBase)
        memory.writeBytes(0, 0x400, built.image.data());
    simulator->reset();
    simulator->vectorCatchMask = 0;  // the program handles its own faults
    simulator->running = true;
    Outcome outcome;
    while (simulator->running && outcome.instructions < limit) {
        outcome.instructions += simulator->run(5000);
        simulator->pollInterrupt();
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.translated = simulator->translatedInstructions;
    outcome.output = simulator->output;
    outcome.exitCode = simulator->exitCode;
    char where[128];
    std::snprintf(where, sizeof where, " at 0x%08x in exception %u, CFSR 0x%08x, BFAR 0x%08x, stacked PC 0x%08x",
                  unsigned(simulator->registerFile.registerValue(15)),
                  unsigned(simulator->registerFile.registerValue(16) & 0x1FF),
                  unsigned(simulator->systemWord(CM3Simulator::CFSR)),
                  unsigned(simulator->systemWord(CM3Simulator::BFAR)),
                  unsigned(simulator->BaseSimulator::readWord(simulator->registerFile.registerValue(13) + 24)));
    outcome.message = simulator->message + std::string(where);
    return outcome;
}

inline Outcome runOnQemu(const Built &built)
{
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome;
    outcome.output = run("timeout 120 qemu-system-arm -M " + std::string(built.board.machine) + " -nographic -monitor none -serial none"
                             + " -semihosting-config enable=on,target=native -kernel " + built.elf,
                         &outcome.exitCode);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

} // namespace TargetProgram
