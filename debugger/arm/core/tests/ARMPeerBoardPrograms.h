#pragma once
// Start-up code and linker scripts of the qemu boards for programs the ARM debugger's peer tests
// build. The Cortex-A9 board: code and stack in its RAM, entered in ARM state in supervisor mode.

inline constexpr const char *aProfileStartupSource = R"(
int main(void);
__attribute__((naked, section(".vectors"))) void Reset_Handler(void)
{
    __asm__ volatile("ldr sp, =0x60100000\n bl main\n 1: b 1b");
}
)";

inline constexpr const char *aProfileScript = R"(
ENTRY(Reset_Handler)
MEMORY { RAM (rwx) : ORIGIN = 0x60000000, LENGTH = 0x100000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > RAM
  .data : { *(.data*) } > RAM
  .bss : { *(.bss*) } > RAM
}
)";

// The MPS2 Cortex-M boards: code in flash from the vector table at 0, data in the SRAM at 0x20000000.
inline constexpr const char *mps2Script = R"(
MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 0x40000  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 0x10000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH
  .data : { *(.data*) } > RAM
  .bss : { *(.bss*) } > RAM
}
)";
