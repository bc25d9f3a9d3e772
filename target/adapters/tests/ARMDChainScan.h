#pragma once
// Identification of a JTAG chain through an ARMD record's scans, for the tests: the IDCODEs the
// devices present after a TAP reset and their instruction-register lengths, from the device
// nearest TDO to the one nearest TDI.
#include "ARMDRecord.h"

#include <vector>

struct ARMDChainScan {
    struct Device {
        uint32_t idcode;
        unsigned irLength;
        bool operator==(const Device &other) const { return idcode == other.idcode && irLength == other.irLength; }
    };

    static std::vector<Device> scan(ARMDRecord *r, unsigned maxDevices = 8)
    {
        const uint32_t pre = r->irPre, post = r->irPost, dpre = r->drPre, dpost = r->drPost;
        r->irPre = r->irPost = r->drPre = r->drPost = 0;
        std::vector<Device> devices;
        const unsigned bits = 32 * (maxDevices + 1);
        std::vector<uint8_t> ones(bits / 8, 0xFF), out(bits / 8);
        r->ARMD_resetTAP(r);
        r->ARMD_idleClock(r);
        r->ARMD_shiftInOut2(r, bits, 1, ones.data(), out.data(), 0);
        for (unsigned p = 0; p + 32 <= bits;) {
            if (!ARMD_bit(out.data(), p)) {
                devices.push_back({0, 0});  // BYPASS after reset: no IDCODE
                ++p;
                continue;
            }
            const uint32_t id = ARMD_getBits(out.data(), int(p), int(p + 31));
            if (id == 0xFFFFFFFF)
                break;
            devices.push_back({id, 0});
            p += 32;
        }
        // Each capture pattern is a 1 followed by zeros up to the next device's 1.
        r->ARMD_shiftInOut2(r, bits, 1, ones.data(), out.data(), 1);
        unsigned p = 0;
        for (Device &device : devices) {
            unsigned length = 1;
            while (p + length < bits && !ARMD_bit(out.data(), p + length))
                ++length;
            device.irLength = length;
            p += length;
        }
        r->ARMD_resetTAP(r);
        r->irPre = pre, r->irPost = post, r->drPre = dpre, r->drPost = dpost;
        return devices;
    }
};
