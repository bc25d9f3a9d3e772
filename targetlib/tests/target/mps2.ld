/* Memory of qemu's MPS2 boards (AN385, AN386, AN500) for the tests' programs. */
MEMORY
{
  FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 4M
  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 4M
}
INCLUDE flashsections.ld
