#pragma once
// The four ways a CMSIS-DAP probe is reached: over HID reports (v1) or bulk endpoints (v2), by SWD
// or by JTAG, where the core's TAP stands between a device before it and one after it.
#include "EmulatedBoard.h"

#include <gtest/gtest.h>

#include <string>

namespace CmsisDapForms {

struct Form {
    const char *name;
    bool bulk;
    bool swd;
};

inline EmulatedBoard::Wiring chain()
{
    EmulatedBoard::Wiring wiring;
    wiring.before = {{5, 0x06413041}};
    wiring.after = {{7, 0x0BA0A477}};
    // The driver assumes no more than the architecture promises.
    wiring.apIncrementBlock = 0x400;
    return wiring;
}

inline auto all()
{
    return ::testing::Values(Form{"BulkSwd", true, true}, Form{"BulkJtag", true, false}, Form{"HidSwd", false, true},
                             Form{"HidJtag", false, false});
}

inline std::string name(const ::testing::TestParamInfo<Form> &info)
{
    return info.param.name;
}

} // namespace CmsisDapForms
