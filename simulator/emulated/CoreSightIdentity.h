#pragma once
// The identification block at the top of a CoreSight component's 4 KiB: DEVARCH, DEVTYPE, the
// peripheral ID registers (designer, part number, revision) and the component ID registers.
#include <cstdint>

struct CoreSightIdentity {
    enum Class : uint8_t { RomTable = 0x1, CoreSightComponent = 0x9, GenericIP = 0xE };

    uint16_t part = 0;
    uint8_t componentClass = GenericIP;
    uint32_t devarch = 0;
    uint8_t devtype = 0;
    uint8_t revision = 0;

    // The register at offset (within the component's 4 KiB) when it is one of the block's.
    bool read(uint32_t offset, uint32_t &value) const
    {
        // The designer is Arm: JEP106 identity 0x3B in bank 5 (four continuation codes).
        constexpr uint32_t designer = 0x3B, continuation = 4;
        switch (offset) {
        case 0xFBC: value = devarch; return true;
        case 0xFCC: value = componentClass == RomTable ? 1 : devtype; return true;  // MEMTYPE: system memory
        case 0xFD0: value = continuation; return true;
        case 0xFD4: case 0xFD8: case 0xFDC: case 0xFEC: value = 0; return true;
        case 0xFE0: value = part & 0xFF; return true;
        case 0xFE4: value = ((part >> 8) & 0xF) | ((designer & 0xF) << 4); return true;
        case 0xFE8: value = ((designer >> 4) & 7) | 0x8 | (uint32_t(revision) << 4); return true;
        case 0xFF0: value = 0x0D; return true;
        case 0xFF4: value = uint32_t(componentClass) << 4; return true;
        case 0xFF8: value = 0x05; return true;
        case 0xFFC: value = 0xB1; return true;
        default: return false;
        }
    }
};
