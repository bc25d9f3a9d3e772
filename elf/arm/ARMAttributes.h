#pragma once
// The ".ARM.attributes" section of an ARM ELF file: the architecture it records and a text
// listing of its attributes. Both read only the first ("aeabi") vendor subsection, and never
// past the section's size, whatever its length fields claim.
#include "ARMArchitecture.h"

#include "base/link/Endian.h"

#include <QStringList>
#include <cstdint>

ARMArchitecture armAttributesArchitecture(const uint8_t *sectionData, uint64_t sectionSize,
                                          Endian::EndianType byteOrder);
void armAttributesText(const uint8_t *sectionData, uint64_t sectionSize, Endian::EndianType byteOrder,
                       QStringList &lines);
