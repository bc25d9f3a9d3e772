#pragma once
// The ".ARM.attributes" section of an ARM ELF file: the architecture it records and a text
// listing of its attributes. Both read only the first ("aeabi") vendor subsection, and never
// past the section's size, whatever its length fields claim.
#include "ARMArchitecture.h"

#include "base/link/Endian.h"

#include <QStringList>
#include <cstdint>

// The floating-point attributes: Tag_FP_arch (0 none, 2 VFPv2 ... 8 FPv5-D16), Tag_ABI_HardFP_use
// (0 as the architecture allows, 1 single precision only, 2 double only, 3 both) and
// Tag_ABI_VFP_args (1: arguments in floating-point registers); 0 where the section has none.
struct ARMFloatingPointAttributes {
    uint32_t fpArch = 0, hardFpUse = 0, vfpArgs = 0;
};

ARMFloatingPointAttributes armAttributesFloatingPoint(const uint8_t *sectionData, uint64_t sectionSize,
                                                      Endian::EndianType byteOrder);
ARMArchitecture armAttributesArchitecture(const uint8_t *sectionData, uint64_t sectionSize,
                                          Endian::EndianType byteOrder);
void armAttributesText(const uint8_t *sectionData, uint64_t sectionSize, Endian::EndianType byteOrder,
                       QStringList &lines);
