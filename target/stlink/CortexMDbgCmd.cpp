#include "CortexMDbgCmd.h"

#include "STLinkDriverApi.h"

int CortexMDbgCmd::ReadCoreRegisterCmd(uint32_t selector, uint32_t *value, int ap)
{
    if (!value)
        return DEV_PARAM_ERR;
    unsigned char reply[8] = {};
    const int error = SendCommand({0xF2, 0x33, uint8_t(selector), uint8_t(ap)}, REQUEST_READ, reply, 8, true);
    if (!error)
        *value = get32(reply + 4);
    return error;
}

int CortexMDbgCmd::WriteCoreRegisterCmd(uint32_t selector, uint32_t value, int ap)
{
    std::vector<uint8_t> block{0xF2, 0x34, uint8_t(selector)};
    put32(block, value);
    block.push_back(uint8_t(ap));
    unsigned char reply[2] = {};
    return SendCommand(block, REQUEST_READ, reply, 2, true);
}

int CortexMDbgCmd::ReadAllCoreRegistersCmd(uint32_t *values, int ap)
{
    unsigned char reply[88] = {};
    const int error = SendCommand({0xF2, 0x3A, uint8_t(ap)}, REQUEST_READ, reply, 88, true);
    if (!error)
        for (unsigned i = 0; i < coreRegisterCount; ++i)
            values[i] = get32(reply + 4 + 4 * i);
    return error;
}

int CortexMDbgCmd::ReadFpuRegistersCmd(uint32_t *values, int ap)
{
    unsigned char reply[136] = {};
    const int error = SendCommand({0xF2, 0x3D, uint8_t(ap)}, REQUEST_READ, reply, 136, true);
    if (!error)
        for (unsigned i = 0; i < fpuRegisterCount; ++i)
            values[i] = get32(reply + 4 + 4 * i);
    return error;
}
