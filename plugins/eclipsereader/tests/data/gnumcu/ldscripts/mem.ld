/*
 * Memory of the STM32F103C8: 64K of flash, 20K of RAM.
 */
MEMORY
{
  RAM (xrw) : ORIGIN = 0x20000000, LENGTH = 20K
  FLASH (rx) : ORIGIN = 0x08000000, LENGTH = 64K
}
