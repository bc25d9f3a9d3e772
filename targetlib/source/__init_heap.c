/* The heap of a program that ccfront links. The generated linker script places ".heap" of
   __HEAPSIZE__ bytes, and the debug-I/O library's _sbrk hands it out from __heap_start__ on its
   first call: nothing is left to set up before main, so this file defines nothing. */
