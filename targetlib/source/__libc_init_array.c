/* The constructor walk of a program that ccfront links. The start-up library's __startup_c calls
   the C library's __libc_init_array, which runs the init arrays that the generated linker script
   bounds, before main: nothing is left to walk, so this file defines nothing. */
