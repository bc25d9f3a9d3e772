/* Sections of the tests' programs on boards with flash and RAM, laid out as the start-up code
   expects: ".data" loaded from flash, the heap after ".bss", the stacks at the top of RAM sized by
   the __STACKSIZE__ and __HEAPSIZE__ symbol definitions. */
ENTRY(reset_handler)
SECTIONS
{
  .vectors : { KEEP(*(.vectors)) } > FLASH
  .text : { *(.text .text.*) *(.rodata .rodata.*) KEEP(*(.init)) KEEP(*(.fini)) } > FLASH
  .ARM.exidx : { *(.ARM.exidx*) } > FLASH
  .init_array : {
    PROVIDE_HIDDEN(__preinit_array_start = .); KEEP(*(.preinit_array)) PROVIDE_HIDDEN(__preinit_array_end = .);
    PROVIDE_HIDDEN(__init_array_start = .); KEEP(*(SORT(.init_array.*))) KEEP(*(.init_array)) PROVIDE_HIDDEN(__init_array_end = .);
    PROVIDE_HIDDEN(__fini_array_start = .); KEEP(*(.fini_array)) PROVIDE_HIDDEN(__fini_array_end = .);
  } > FLASH
  .data : ALIGN(4) { __data_start__ = .; *(.data .data.*) . = ALIGN(4); __data_end__ = .; } > RAM AT > FLASH
  __data_load_start__ = LOADADDR(.data);
  .noinit (NOLOAD) : ALIGN(4) { *(.noinit) } > RAM
  .bss (NOLOAD) : ALIGN(4) { __bss_start__ = .; *(.bss .bss.*) *(COMMON) . = ALIGN(4); __bss_end__ = .; } > RAM
  .heap (NOLOAD) : ALIGN(8) { __heap_start__ = .; . += __HEAPSIZE__; } > RAM
  .stack ORIGIN(RAM) + LENGTH(RAM) - __STACKSIZE__ - __STACKSIZE_PROCESS__ (NOLOAD) : {
    . += __STACKSIZE__ + __STACKSIZE_PROCESS__; __stack_end__ = .;
  } > RAM
  end = __bss_end__;
}
