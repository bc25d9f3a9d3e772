/*
 * Turns writes to a parallel port's data register into JTAG clocks and reset changes on the
 * connector. open() hands out a Port that works on the cable's own state, so ports opened on one
 * cable share its claim and line levels. Data writes need a claim first and then pass to drive(),
 * which acts on the lines that changed; status reads return TDO through tdoLine().
 */
#include "EmulatedWiggler.h"

#include <cerrno>

class EmulatedWiggler::Port : public ParallelPort
{
public:
    explicit Port(EmulatedWiggler &cable) : cable(cable) {}

    int exclusive() override { return cable.portBusy ? EBUSY : 0; }
    int claim() override
    {
        if (cable.portBusy)
            return EBUSY;
        cable.isClaimed = true;
        return 0;
    }
    int release() override
    {
        cable.isClaimed = false;
        return 0;
    }
    int readData(uint8_t &data) override
    {
        data = cable.dataLines;
        return cable.isClaimed ? 0 : EINVAL;
    }
    int writeData(uint8_t data) override
    {
        if (!cable.isClaimed)
            return EINVAL;
        cable.drive(data);
        return 0;
    }
    int readStatus(uint8_t &status) override
    {
        // BUSY is inverted by the port: TDO high reads as bit 7 clear. Other lines idle high.
        status = uint8_t(cable.tdoLine() ? 0x78 : 0xF8);
        return cable.isClaimed ? 0 : EINVAL;
    }

private:
    EmulatedWiggler &cable;
};

EmulatedWiggler::EmulatedWiggler(EmulatedDebugConnector &connector, bool fourteenPin, bool srstInverted,
                                 const std::string &path)
    : connector(connector), fourteenPin(fourteenPin), srstInverted(srstInverted), path(path)
{
    ParallelPortHost::install(this);
}

EmulatedWiggler::~EmulatedWiggler()
{
    ParallelPortHost::install(nullptr);
}

std::unique_ptr<ParallelPort> EmulatedWiggler::open(const std::string &devicePath, int &errnoValue)
{
    errnoValue = devicePath == path ? 0 : ENOENT;
    // The Port refers back to this cable, which must outlive it.
    return errnoValue ? nullptr : std::make_unique<Port>(*this);
}

void EmulatedWiggler::drive(uint8_t lines)
{
    constexpr uint8_t TMS = 0x02, TCK = 0x04, TDI = 0x08;
    const uint8_t before = dataLines;
    const uint8_t srst = fourteenPin ? 0x10 : 0x01;
    dataLines = lines;
    ++writes;
    // Reset is passed on only when its line changes. With an inverted cable, a line going high
    // asserts it and one going low releases it.
    if ((before ^ lines) & srst)
        connector.setSystemReset(bool(lines & srst) == srstInverted);
    // Writing 0x08 and then 0x0C gives one clock with TDI high and TMS low; repeating 0x0C gives
    // none, as TCK has not risen again. Writes with TCK low refresh the latch, ready for the next
    // high phase.
    if ((lines & TCK) && !(before & TCK))
        connector.clockJtag(lines & TMS, lines & TDI);
    else if (!(lines & TCK))
        tdoLatch = connector.tdo();
}

bool EmulatedWiggler::tdoLine() const
{
    return dataLines & 0x04 ? tdoLatch : connector.tdo();
}
