/* Memory of qemu's Versatile Express board (Cortex-A9) for the tests' programs: the program is
   loaded into RAM whole, so ".data" needs no copy; the mode stacks sit at the top of RAM below
   __stack_end__, sized by the __STACKSIZE_*__ symbol definitions. */
MEMORY
{
  RAM (rwx) : ORIGIN = 0x60000000, LENGTH = 64M
}
ENTRY(reset_handler)
SECTIONS
{
  .vectors : { KEEP(*(.vectors)) } > RAM
  .text : { *(.text .text.*) *(.rodata .rodata.*) KEEP(*(.init)) KEEP(*(.fini)) } > RAM
  .ARM.exidx : { *(.ARM.exidx*) } > RAM
  .init_array : {
    PROVIDE_HIDDEN(__preinit_array_start = .); KEEP(*(.preinit_array)) PROVIDE_HIDDEN(__preinit_array_end = .);
    PROVIDE_HIDDEN(__init_array_start = .); KEEP(*(SORT(.init_array.*))) KEEP(*(.init_array)) PROVIDE_HIDDEN(__init_array_end = .);
    PROVIDE_HIDDEN(__fini_array_start = .); KEEP(*(.fini_array)) PROVIDE_HIDDEN(__fini_array_end = .);
  } > RAM
  .data : ALIGN(4) { __data_start__ = .; *(.data .data.*) . = ALIGN(4); __data_end__ = .; } > RAM
  __data_load_start__ = LOADADDR(.data);
  .bss (NOLOAD) : ALIGN(4) { __bss_start__ = .; *(.bss .bss.*) *(COMMON) . = ALIGN(4); __bss_end__ = .; } > RAM
  .heap (NOLOAD) : ALIGN(8) { __heap_start__ = .; . += __HEAPSIZE__; } > RAM
  __stack_end__ = ORIGIN(RAM) + LENGTH(RAM);
  end = __bss_end__;
}
