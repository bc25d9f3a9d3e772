/* Memory of qemu's micro:bit board (Cortex-M0) for the tests' programs. */
MEMORY
{
  FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 256K
  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 16K
}
INCLUDE flashsections.ld
