// The FT2232 adapter models over the emulated FT2232H: each model's pin words after its open-drain
// choices, the options it shows, the adapter search and its messages, and a whole debug session
// through the generic model over JTAG (connect, halt, registers, step, breakpoints, memory).
#include "BoundTargetFixture.h"
#include "EmulatedBoard.h"
#include "EmulatedFtdiMpsse.h"
#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"
#include "EmulatedUsbHost.h"
#include "CMSIS_DAP_ARMTargetInterface.h"
#include "FTD2xxAdapterModels.h"
#include "target/adapters/ARMDStream.h"
#include "TargetTestDoubles.h"
#include "ThrowsHException.h"
#include "UARTSWOCapture.h"
#include "settings/PropertyClass.h"
#include "target/core/TargetInterfacePropertyValue.h"

#include "debugger/breakpoints/ARMBreakpoint.h"

#include <gtest/gtest.h>

#include <QThread>

#include <functional>
#include <memory>

#include <pty.h>
#include <unistd.h>

namespace {

using Target = FTD2xxARMTargetInterface;
using Maker = std::function<std::unique_ptr<Target>(TargetInterfaceHelperFunctions *)>;

template <class Model>
Maker make()
{
    return [](TargetInterfaceHelperFunctions *helper) { return std::make_unique<Model>(helper, false); };
}

int word(const Target &target, Target::Property property)
{
    return target.value(property)->intValue();
}

TEST(FTD2xxAdapterModelsTest, OpenDrainChoicesRewriteThePinWordsOfEachModel)
{
    struct Case {
        const char *model;
        Maker maker;
        bool trstOpenDrain, srstOpenDrain;
        int outputValue, trstMask, srstMask;
    };
    const Case cases[] = {
        {"Olimex OCD defaults", make<OlimexARMUSBOCDTargetInterface>(), false, true, 0x0108, 0x0100, 0x0200},
        {"Olimex TINY nTRST open-drain", make<OlimexARMUSBTinyTargetInterface>(), true, true, 0x0408, 0x0400, 0x0200},
        {"JTAGkey defaults", make<AmontecJTAGkeyTargetInterface>(), false, true, 0x0908, 0x0100, 0x0800},
        {"JTAGkey push-pull nSRST", make<AmontecJTAGkeyTargetInterface>(), true, false, 0x0608, 0x0400, 0x0200},
        {"Signalyzer H defaults", make<XverveSignalyzerHTargetInterface>(), false, true, 0x1208, 0x0200, 0x1000},
        {"Signalyzer H both swapped", make<XverveSignalyzerHTargetInterface>(), true, false, 0x0C08, 0x0400, 0x0800},
        {"generic keeps its words", make<GenericFT2232TargetInterface>(), false, true, 0x0C08, 0x0400, 0x0200},
    };
    for (const Case &c : cases) {
        RecordingHelper helper;
        std::unique_ptr<Target> target = c.maker(&helper);
        if (TargetInterfacePropertyValue *trst = target->value(Target::trstOpenDrain))
            trst->setValue(c.trstOpenDrain);
        if (TargetInterfacePropertyValue *srst = target->value(Target::srstOpenDrain))
            srst->setValue(c.srstOpenDrain);
        target->applyPinOptions();
        EXPECT_EQ(word(*target, Target::outputValue), c.outputValue) << c.model;
        EXPECT_EQ(word(*target, Target::trstMask), c.trstMask) << c.model;
        EXPECT_EQ(word(*target, Target::srstMask), c.srstMask) << c.model;
        EXPECT_EQ(target->value(Target::outputValue)->propertyValue().size(), 6) << "four hexadecimal digits";
    }
}

TEST(FTD2xxAdapterModelsTest, ModelsShowTheirOwnOptionsAndOnlyTheGenericOneItsPinWords)
{
    RecordingHelper helper;
    auto names = [](Target &target) {
        std::vector<PropertyValue *> list;
        target.properties(list);
        QStringList shown;
        for (PropertyValue *value : list)
            shown << value->propertyClass()->name();
        return shown;
    };
    OlimexARMUSBOCDTargetInterface olimex(&helper, false);
    EXPECT_EQ(names(olimex).mid(0, 4),
              (QStringList{"connectToSerialNumber", "adaptiveClocking", "trstOpenDrain", "UARTSWOPort"}));
    EXPECT_EQ(olimex.value(Target::channel), nullptr);
    EXPECT_EQ(olimex.value(Target::usbVid)->propertyValue(), "0x15BA");
    XverveSignalyzerHTargetInterface signalyzer(&helper, false);
    EXPECT_EQ(names(signalyzer).mid(1, 4), (QStringList{"adaptiveClocking", "channel", "srstOpenDrain", "trstOpenDrain"}));
    GenericFT2232TargetInterface generic(&helper, false);
    const QStringList shown = names(generic);
    EXPECT_EQ(shown.mid(0, 3), (QStringList{"usbVid", "usbPid", "outputValue"}));
    EXPECT_EQ(shown.at(18), "disconnectedOutputDirection");
    EXPECT_EQ(shown.at(19), "connectToSerialNumber");
    EXPECT_FALSE(shown.contains("connectedSerialNumber")) << "only while connected";
    EXPECT_TRUE(olimex.fastMemoryAccesses()) << "the family's default";
}

TEST(FTD2xxAdapterModelsTest, FindsAdaptersByEveryListedProductIdAndNamesAMissingOne)
{
    EmulatedUsbHost usb;
    EmulatedFtdiMpsse chip(nullptr);
    usb.attach(chip);
    RecordingHelper helper;
    GenericFT2232TargetInterface generic(&helper, false);
    EXPECT_EQ(generic.presentCount(), 1);
    EXPECT_EQ(generic.connections(), QStringList{"FT000001"});
    generic.value(Target::usbPid)->setPropertyValue("0x6010;6010");
    EXPECT_EQ(generic.presentCount(), 2) << "a product id listed twice counts twice";
    generic.value(Target::usbVid)->setPropertyValue("403");
    EXPECT_EQ(generic.connections(), (QStringList{"FT000001", "FT000001"}));

    generic.value(Target::usbPid)->setPropertyValue("0x6001;0x6011");
    EXPECT_THAT([&] { generic.openAdapter(QString()); },
                failsWith("No USB devices with a VID of 403 and a PID of 0x6001/0x6011 attached"));
    // An adapter of another maker's ids is found only by the model that lists its product id.
    class OlimexPresence : public EmulatedUsbDevice
    {
    public:
        OlimexPresence() : EmulatedUsbDevice(describe(0x15BA, 0x002B, 0x0500), {}, {{3, "OL0001"}}, {4}) {}

    protected:
        bool receive(uint8_t, const unsigned char *, int) override { return false; }
    } olimex;
    usb.attach(olimex);
    EXPECT_EQ(OlimexARMUSBOCDTargetInterface(&helper, false).presentCount(), 1);
    EXPECT_EQ(OlimexARMUSBTinyTargetInterface(&helper, false).presentCount(), 0);
    AmontecJTAGkeyTargetInterface jtagkey(&helper, false);
    EXPECT_EQ(jtagkey.presentCount(), 0);
    EXPECT_THAT([&] { jtagkey.openAdapter(QString()); }, failsWith("No Amontec JTAGkey devices are attached"));
    jtagkey.closeAdapter();  // never opened: nothing to do
}

TEST(FTD2xxAdapterModelsTest, TheScriptsFastDelayPropertyReachesTheRecordOfBothFamilies)
{
    // The script host of setDebugInterfaceProperty(name, value).
    class PropertyCall : public RecordingHelper
    {
    public:
        int callId(const TargetScriptCall &) override { return 66; }
        QString argString(const TargetScriptCall &, int i) override { return arguments.value(i); }
        uint64_t argUnsigned(const TargetScriptCall &, int i, int) override { return arguments.value(i).toULongLong(); }
        QStringList arguments;
    } helper;
    GenericFT2232TargetInterface ftdi(&helper, false);
    CMSIS_DAP_ARMTargetInterface dap(&helper, false);
    for (TaviskARMTargetInterface *target : std::initializer_list<TaviskARMTargetInterface *>{&ftdi, &dap}) {
        helper.arguments = QStringList{"adiv5_fast_delay_cycles", "7"};
        target->callScriptFunction(nullptr, &helper, TargetScriptCall{}, nullptr);
        EXPECT_EQ(ARMDStream::fastDelayCycles(target->adapterRecord()), 7u);
    }
}

class FTD2xxSessionTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1", TargetProgram::an385);
        ASSERT_FALSE(built.image.empty());
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        set("arm_core_type", "Cortex-M3");
        set("arm_target_interface_type", "JTAG");
        set("target_reset_script", "Reset();");
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
        usb.attach(chip);
        host.core = &board.core();
        host.owner = &target;
    }
    void TearDown() override
    {
        try {
            if (target.connected())
                target.disconnect();
        } catch (const HException &) {
        }
        TargetProgram::remove(built);
        TargetProjectFixture::TearDown();
    }
    uint32_t reg(int n) { return target.armRegisters()->registerValue(n); }
    bool runUntilStopped()
    {
        target.go();
        for (int i = 0; i < 2000; ++i) {
            board.core().advance(200);
            bool stopped = false;
            if (target.pollStopped(stopped) && stopped)
                return true;
        }
        return false;
    }

    TargetProgram::Built built;
    EmulatedBoard board{EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()};
    EmulatedUsbHost usb;
    // The generic model's default wiring: nTRST on ACBUS2, nSRST on ACBUS1, no SWD path.
    EmulatedFtdiMpsse chip{&board, nullptr, [] {
                               MpsseEngine::Wiring wiring;
                               wiring.trstPin = 0x0400;
                               wiring.srstPin = 0x0200;
                               wiring.swdEnablePin = 0;
                               return wiring;
                           }()};
    ResetScriptHost host;
    GenericFT2232TargetInterface target{&host, false};
};

TEST_F(FTD2xxSessionTest, ConnectsHaltsStepsAndStopsAtABreakpointOverJtag)
{
    target.value(Target::connectToSerialNumber)->setPropertyValue("FT000001");
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    EXPECT_TRUE(target.connected());
    EXPECT_EQ(target.value(Target::connectedSerialNumber)->propertyValue(), "FT000001");
    EXPECT_EQ(chip.bitMode(0), 0x020B);
    EXPECT_EQ(chip.channel(0).tckHz(), 6000000u);
    std::vector<PropertyValue *> shown;
    target.properties(shown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), target.value(Target::connectedSerialNumber)), shown.end());

    const uint32_t code = TargetProgram::an385.codeBase;
    TargetMemoryInterface &memory = *target.memoryInterface();
    memory.writeBytes(code, uint32_t(built.image.size()), built.image.data());
    EXPECT_TRUE(memory.verify(code, uint32_t(built.image.size()), built.image.data()));
    target.resetTarget(false);
    EXPECT_TRUE(target.isStopped());

    const uint32_t mix = EmulatedTestProgram::symbol(built, "mix") & ~1u;
    ARMBreakpoint *atMix = target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    ASSERT_NE(atMix, nullptr);
    ASSERT_TRUE(runUntilStopped());
    std::vector<uint32_t> registers;
    for (int n = 0; n <= 16; ++n)
        registers.push_back(reg(n));
    EXPECT_EQ(registers, EmulatedTestProgram::referenceStop(built, mix));
    target.deleteBreakpoint(atMix);
    target.stepInstruction();
    EXPECT_GT(reg(15), mix);

    target.armRegisters()->setRegisterValue(4, 0x12345678);
    EXPECT_EQ(reg(4), 0x12345678u);
    const uint32_t ram = TargetProgram::an385.ramBase + 0x8000;
    memory.pokeUint32(ram, 0xCAFEF00D);
    EXPECT_EQ(memory.peekUint32(ram), 0xCAFEF00Du);

    target.disconnect();
    EXPECT_FALSE(target.connected());
    shown.clear();
    target.properties(shown);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), target.value(Target::connectedSerialNumber)), shown.end());
    // A second connection opens the chip afresh.
    ASSERT_NO_THROW(connectBound(target));
}

TEST_F(FTD2xxSessionTest, ANamedSerialPortCapturesSwoAndSetsTheTpiuThroughTheTarget)
{
    int master = -1, slave = -1;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    ASSERT_NO_THROW(connectBound(target));
    EXPECT_EQ(target.uartSWOCapture(), nullptr) << "no port named";
    target.disconnect();
    target.value(Target::UARTSWOPort)->setPropertyValue(name);
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    UARTSWOCapture *capture = target.uartSWOCapture();
    ASSERT_NE(capture, nullptr);
    target.resetTarget(false);
    capture->startSWO(72000000, 2250000);
    EXPECT_EQ(target.memoryInterface()->peekUint32(0xE0040010), 31u) << "prescaler written to the core";
    const char bytes[] = "\x01\x41";
    ASSERT_EQ(::write(master, bytes, 2), 2);
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> taken;
    for (int i = 0; i < 200 && !size; ++i) {
        taken.reset(capture->takeData(&size));
        QThread::msleep(5);
    }
    EXPECT_EQ(size, 2u);
    target.disconnect();
    EXPECT_EQ(target.uartSWOCapture(), nullptr) << "stopped and released with the adapter";
    ::close(master);
    ::close(slave);
}

TEST_F(FTD2xxSessionTest, AdaptiveClockingLeavesTheClockToTheEngineAndAClockThatCannotBeSetFails)
{
    target.value(Target::adaptiveClocking)->setPropertyValue("Yes");
    target.propertyValueAt(TaviskARMTargetInterface::Speed)->setPropertyValue("1000000");
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    EXPECT_NE(chip.channel(0).tckHz(), 1000000u) << "the engine clocks adaptively, the speed is not applied";
    target.disconnect();
    target.value(Target::adaptiveClocking)->setPropertyValue("No");
    ASSERT_NO_THROW(connectBound(target));
    EXPECT_EQ(chip.channel(0).tckHz(), 1000000u);
    target.disconnect();

    // No divisor gives this clock: the open fails, and the chip is released for the next one.
    target.propertyValueAt(TaviskARMTargetInterface::Speed)->setPropertyValue("4294967295");
    try {
        connectBound(target);
        ADD_FAILURE() << "connected";
    } catch (const HException &e) {
        EXPECT_EQ(e.message.rfind("Cannot set target interface speed", 0), 0u) << e.message;
    }
    EXPECT_FALSE(target.connected());
    target.propertyValueAt(TaviskARMTargetInterface::Speed)->setPropertyValue("0");
    EXPECT_NO_THROW(connectBound(target));
}

} // namespace
