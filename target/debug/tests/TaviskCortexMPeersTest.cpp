// The maker's-engine Cortex-M interface against the peers on the same emulated chain and the same
// program: OpenOCD's "dap info" lists the access port, the ROM table and the components our walk
// found; qemu's GDB stub stops at the same breakpoint with the same registers and memory.
#include "TaviskARMv7MDebugInterface.h"

#include "ARMDBoardFixture.h"
#include "BoundTargetFixture.h"
#include "EmulatedTestProgram.h"
#include "OpenOcdOnBoard.h"
#include "GdbPrintedValues.h"
#include "QemuGdbStub.h"
#include "target/adapters/ARMDRecord.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

QString hex(uint32_t value) { return QString("0x%1").arg(value, 8, 16, QChar('0')); }

class TaviskCortexMPeers : public BoundTargetFixture
{
protected:
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        layer = connectWith(std::make_unique<TaviskARMv7MDebugInterface>(&target, &chain.record));
    }
    // The base addresses our log names: ROM tables and components.
    std::set<uint32_t> basesWeFound() const
    {
        std::set<uint32_t> bases;
        auto it = QRegularExpression("(?:Base Address|ROM Table) 0x([0-9a-f]{8})").globalMatch(host.messages.join("\n"));
        while (it.hasNext())
            bases.insert(it.next().captured(1).toUInt(nullptr, 16));
        return bases;
    }

    ARMDBoardFixture chain;  // a Cortex-M3 between two other TAPs, on the default pin engine
    TaviskARMv7MDebugInterface *layer = nullptr;
};

TEST_F(TaviskCortexMPeers, TheROMTableWalkFindsTheComponentsOpenOCDsDapInfoLists)
{
    const std::set<uint32_t> ours = basesWeFound();
    ASSERT_FALSE(ours.empty()) << qPrintable(host.messages.join("\n"));
    target.disconnect();
    const QString info = openOcd(chain.board, {"echo @info", "chip.dap info 0", "echo @end"});
    std::set<uint32_t> theirs;
    auto it = QRegularExpression("Component base address 0x([0-9a-f]{8})").globalMatch(info);
    while (it.hasNext())
        theirs.insert(it.next().captured(1).toUInt(nullptr, 16));
    EXPECT_EQ(ours, theirs) << qPrintable(info);
    // The access port's identification, and the Cortex-M3 SCS by its part number.
    const QRegularExpressionMatch idr = QRegularExpression("AP ID register 0x([0-9a-f]{8})").match(info);
    ASSERT_TRUE(idr.hasMatch()) << qPrintable(info);
    EXPECT_TRUE(host.messages.contains(QString("AHB-AP 0 0x%1 ").arg(idr.captured(1))));
    EXPECT_TRUE(info.contains(QRegularExpression("Part is 0x000")));
    EXPECT_TRUE(host.messages.contains("CM3-SCS Rev 0 Base Address 0xe000e000"));
}

TEST_F(TaviskCortexMPeers, QemusGdbStubStopsAtTheSameBreakpointWithTheSameRegistersAndMemory)
{
    const TargetProgram::Built built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1");
    const uint32_t mix = EmulatedTestProgram::symbol(built, "mix") & ~1u;
    const uint32_t counter = EmulatedTestProgram::symbol(built, "counter");
    ASSERT_TRUE(layer->writeByteBlock(0, uint32_t(built.image.size()), built.image.data()));
    layer->haltAfterReset(0);
    std::unique_ptr<ARMRangedBreakpoint> bp(layer->setHardwareBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute));
    bp->insertIntoTarget();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // Off the breakpoint first, as a debugger does: the comparator matches where the core stands.
            bp->removeFromTarget();
            layer->singleStep();
            bp->insertIntoTarget();
        }
        layer->run();
        ASSERT_TRUE(layer->waitForDebugState(5000));
    }
    ARMRegisters &r = *target.armRegisters();
    const std::vector<uint32_t> ours{r.registerValue(15), r.registerValue(0), r.registerValue(1),
                                     r.registerValue(13), r.registerValue(14), layer->readWord(counter)};
    bp->removeFromTarget();

    const QString gdb = gdbOnQemu("mps2-an385", QString::fromStdString(built.elf),
                                  {QString("break *%1").arg(hex(mix)), "continue", "continue", "continue", "p/x $pc",
                                   "p/x $r0", "p/x $r1", "p/x $sp", "p/x $lr",
                                   QString("p/x *(unsigned *)%1").arg(hex(counter))});
    TargetProgram::remove(built);
    EXPECT_EQ(ours, gdbPrintedValues(gdb)) << qPrintable(gdb);
}

} // namespace
