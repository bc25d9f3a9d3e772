#pragma once
// Start-up code and linker script of qemu's Cortex-A9 board for programs the ARM debugger's peer
// tests build: code and stack in its RAM, entered in ARM state in supervisor mode.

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
