/* Memory of qemu's MPS2 AN505 board (Cortex-M33, started in the secure state) for the tests'
   programs. */
MEMORY
{
  FLASH (rx) : ORIGIN = 0x10000000, LENGTH = 4M
  RAM (rwx) : ORIGIN = 0x38000000, LENGTH = 4M
}
INCLUDE flashsections.ld
