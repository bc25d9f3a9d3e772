/* Memory of qemu's MPS3 AN547 board (Cortex-M55) for the tests' programs: code in the
   instruction TCM, data in the data TCM. */
MEMORY
{
  FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 512K
  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 512K
}
INCLUDE flashsections.ld
