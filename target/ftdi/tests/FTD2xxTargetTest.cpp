// The FT2232 adapter models over the emulated FT2232H: each model's pin words after its open-drain
// choices, the options it shows, the adapter search and its messages, whole debug sessions
// through the generic model over JTAG and SWD (connect, halt, registers, step, breakpoints,
// memory), and SWO through a serial port decoded by the Cortex-M layer.
#include "ARMDMpsse.h"
#include "EmulatedFtdiMpsse.h"
#include "EmulatedReferenceStop.h"
#include "ProbeSessionFixture.h"
#include "ProbeSessionSteps.h"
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
#include "target/options/TracePropertyClasses.h"
#include "target/trace/ARMDebugInterface.h"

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

// Wraps a model's constructor in a factory that takes the helper later, so one table can hold
// models of different types and each case gets a fresh object bound to its own helper.
template <class Model>
Maker make()
{
    return [](TargetInterfaceHelperFunctions *helper) { return std::make_unique<Model>(helper, false); };
}

// A device that is listed on the bus but answers nothing.
class SilentDevice : public EmulatedUsbDevice
{
public:
    // Its ids and its one string, the serial at index 3, are all a test may rely on: enough to be
    // listed and counted, not to be opened for a session.
    SilentDevice(uint16_t vendor, uint16_t product, const std::string &serial)
        : EmulatedUsbDevice(describe(vendor, product, 0x0500), {}, {{3, serial}}, {4})
    {
    }

protected:
    bool receive(uint8_t, const unsigned char *, int) override { return false; }
};

// Dereferences the property without a check, so it may be asked only for properties the model has;
// value() gives null for an option a model lacks, such as the channel on the Olimex models.
int word(const Target &target, Target::Property property)
{
    return target.value(property)->intValue();
}

TEST(FTD2xxAdapterModelsTest, OpenDrainChoicesRewriteThePinWordsOfEachModel)
{
    // The two flags are the choices set on the model, the three words what must come out. A reset
    // pin that idles high appears in both outputValue and its mask: for the JTAGkey defaults
    // 0x0908 is 0x0008 with 0x0100 for nTRST and 0x0800 for nSRST.
    struct Case {
        const char *model;
        Maker maker;
        bool trstOpenDrain, srstOpenDrain;
        int outputValue, trstMask, srstMask;
    };
    // The JTAGkey rows show the choice moving each reset to another pin: nTRST uses 0x0100 when
    // push-pull and 0x0400 when open-drain, nSRST 0x0200 and 0x0800. In the Olimex rows the nSRST
    // mask 0x0200 is not part of the output word.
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
        // The null checks let one table serve models that lack a choice; for those the flag in the
        // row has no effect.
        if (TargetInterfacePropertyValue *trst = target->value(Target::trstOpenDrain))
            trst->setValue(c.trstOpenDrain);
        if (TargetInterfacePropertyValue *srst = target->value(Target::srstOpenDrain))
            srst->setValue(c.srstOpenDrain);
        // Must follow both choices, since the words read below are the ones it leaves behind for
        // the chosen drive types.
        target->applyPinOptions();
        EXPECT_EQ(word(*target, Target::outputValue), c.outputValue) << c.model;
        EXPECT_EQ(word(*target, Target::trstMask), c.trstMask) << c.model;
        EXPECT_EQ(word(*target, Target::srstMask), c.srstMask) << c.model;
        // The prefix counts too: "0x0108" has six characters, while a value printed without its
        // leading zero would have five.
        EXPECT_EQ(target->value(Target::outputValue)->propertyValue().size(), 6) << "four hexadecimal digits";
    }
}

TEST(FTD2xxAdapterModelsTest, ModelsShowTheirOwnOptionsAndOnlyTheGenericOneItsPinWords)
{
    RecordingHelper helper;
    // Returns the names in the order the model lists them, so the comparisons below fix the order
    // of the options as well as their presence.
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
    // Starts at the second entry, so the first one is not checked here.
    EXPECT_EQ(names(signalyzer).mid(1, 4), (QStringList{"adaptiveClocking", "channel", "srstOpenDrain", "trstOpenDrain"}));
    GenericFT2232TargetInterface generic(&helper, false);
    const QStringList shown = names(generic);
    EXPECT_EQ(shown.mid(0, 3), (QStringList{"usbVid", "usbPid", "outputValue"}));
    // These positions are absolute: an option added or removed anywhere before index 18 in the
    // generic model shifts both checks.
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
    // The list is split at semicolons and each id is read as hexadecimal with or without the
    // prefix, so both entries mean 0x6010 and the single chip is found once for each.
    generic.value(Target::usbPid)->setPropertyValue("0x6010;6010");
    EXPECT_EQ(generic.presentCount(), 2) << "a product id listed twice counts twice";
    // The vendor id is hexadecimal without its prefix as well: "403" still matches 0x0403. The
    // duplicate product id now shows up as the same serial listed twice.
    generic.value(Target::usbVid)->setPropertyValue("403");
    EXPECT_EQ(generic.connections(), (QStringList{"FT000001", "FT000001"}));

    generic.value(Target::usbPid)->setPropertyValue("0x6001;0x6011");
    // The message repeats the vendor id as it was typed, without adding a prefix, and joins the
    // product ids with a slash in place of the semicolon.
    EXPECT_THAT([&] { generic.openAdapter(QString()); },
                failsWith("No USB devices with a VID of 403 and a PID of 0x6001/0x6011 attached"));
    // An adapter of another maker's ids is found only by the model that lists its product id.
    SilentDevice olimex(0x15BA, 0x002B, "OL0001");
    usb.attach(olimex);
    // Both Olimex models look at the same bus, but only the OCD one lists product id 0x002B, so
    // the TINY model must not count this device.
    EXPECT_EQ(OlimexARMUSBOCDTargetInterface(&helper, false).presentCount(), 1);
    EXPECT_EQ(OlimexARMUSBTinyTargetInterface(&helper, false).presentCount(), 0);
    AmontecJTAGkeyTargetInterface jtagkey(&helper, false);
    EXPECT_EQ(jtagkey.presentCount(), 0);
    // A model with fixed ids names its product in the message, where the generic model prints the
    // ids it searched for.
    EXPECT_THAT([&] { jtagkey.openAdapter(QString()); }, failsWith("No Amontec JTAGkey devices are attached"));
    jtagkey.closeAdapter();  // never opened: nothing to do
}

// The script host of setDebugInterfaceProperty(name, value).
class PropertyCall : public RecordingHelper
{
public:
    // The id is the same whatever call is passed in, which is why the tests can hand over an empty
    // TargetScriptCall.
    int callId(const TargetScriptCall &) override { return 66; }
    QString argString(const TargetScriptCall &, int i) override { return arguments.value(i); }
    // Reads the text as decimal and ignores the default. An index past the end gives an empty
    // string and so 0.
    uint64_t argUnsigned(const TargetScriptCall &, int i, int) override { return arguments.value(i).toULongLong(); }
    // Must be filled before callScriptFunction runs, because the overrides above read it during
    // the call.
    QStringList arguments;
};

TEST(FTD2xxAdapterModelsTest, TheScriptsFastDelayPropertyReachesTheRecordOfBothFamilies)
{
    PropertyCall helper;
    GenericFT2232TargetInterface ftdi(&helper, false);
    CMSIS_DAP_ARMTargetInterface dap(&helper, false);
    // The list type is spelled out because the two pointers have different types and meet only in
    // the common base. The call goes through that base, and the value is then read back from each
    // target's own adapter record.
    for (TaviskARMTargetInterface *target : std::initializer_list<TaviskARMTargetInterface *>{&ftdi, &dap}) {
        helper.arguments = QStringList{"adiv5_fast_delay_cycles", "7"};
        target->callScriptFunction(nullptr, &helper, TargetScriptCall{}, nullptr);
        EXPECT_EQ(ARMDStream::fastDelayCycles(target->adapterRecord()), 7u);
    }
}

class FTD2xxSessionTest : public ProbeSessionFixture
{
protected:
    void SetUp() override
    {
        // Has to come first: the steps after it use objects of the base fixture, such as the
        // system.
        ProbeSessionFixture::SetUp();
        TracePropertyClasses::registerProjectProperties(system.get());
        bindSessionTarget(target);
        // Built here and not as a member initializer so that a derived fixture can change the
        // cable in its constructor, which runs before SetUp.
        chip = std::make_unique<EmulatedFtdiMpsse>(&board, nullptr, cable);
        usb.attach(*chip);
    }

    // Declared before the chip and the target, so it is destroyed after them and the bus is still
    // there while they go away.
    EmulatedUsbHost usb;
    // The generic model's default wiring; SWD only where a test wires it.
    MpsseEngine::Wiring cable = MpsseEngine::Wiring::genericFt2232Cable();
    std::unique_ptr<EmulatedFtdiMpsse> chip;
    GenericFT2232TargetInterface target{&host, false};
};

TEST_F(FTD2xxSessionTest, ConnectsHaltsStepsAndStopsAtABreakpointOverJtag)
{
    target.value(Target::connectToSerialNumber)->setPropertyValue("FT000001");
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    EXPECT_TRUE(target.connected());
    EXPECT_EQ(target.value(Target::connectedSerialNumber)->propertyValue(), "FT000001");
    EXPECT_EQ(chip->bitMode(0), 0x020B);
    EXPECT_EQ(chip->channel(0).tckHz(), 6000000u);
    std::vector<PropertyValue *> shown;
    target.properties(shown);
    // The search compares pointers, so it is this very property object that must be listed while
    // connected; the matching check after the disconnect expects it gone.
    EXPECT_NE(std::find(shown.begin(), shown.end(), target.value(Target::connectedSerialNumber)), shown.end());

    TargetMemoryInterface &memory = downloadAndReset(target, built.image);

    // The symbol of a Thumb function has bit 0 set, but the instruction lies at the even address:
    // 0x0101 would become 0x0100. The breakpoint and the comparison with the program counter both
    // need the even form.
    const uint32_t mix = EmulatedTestProgram::symbol(built, "mix") & ~1u;
    ARMBreakpoint *atMix = target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    ASSERT_NE(atMix, nullptr);
    ASSERT_TRUE(runUntilStopped(target));
    // Compares the whole register set with a reference stop at the same address, so a register
    // that is read wrongly shows up even when the program counter is right.
    EXPECT_EQ(stopRegisters(target), EmulatedTestProgram::referenceStop(built, mix));
    // Removed before the step, so that the step leaves this address with no breakpoint set on it.
    target.deleteBreakpoint(atMix);
    target.stepInstruction();
    // Only a forward move is required, which leaves open whether the first instruction is two or
    // four bytes long.
    EXPECT_GT(reg(15), mix);

    target.armRegisters()->setRegisterValue(4, 0x12345678);
    EXPECT_EQ(reg(4), 0x12345678u);
    const uint32_t ram = TargetProgram::an385.ramBase + 0x8000;
    memory.pokeUint32(ram, 0xCAFEF00D);
    EXPECT_EQ(memory.peekUint32(ram), 0xCAFEF00Du);

    target.disconnect();
    EXPECT_FALSE(target.connected());
    // Without this, the pointer found in the first listing could still be in the vector and hide
    // that the option has disappeared.
    shown.clear();
    target.properties(shown);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), target.value(Target::connectedSerialNumber)), shown.end());
    // A second connection opens the chip afresh.
    ASSERT_NO_THROW(connectBound(target));
}

TEST_F(FTD2xxSessionTest, OpensTheChosenChannelOfTheFirstListedProductIdsDeviceWithTheSerialAsSet)
{
    struct Case {
        const char *model;
        Maker maker;
        const char *channel;  // null: the model has no channel option
        int opened;
    };
    const Case cases[] = {
        {"generic on A", make<GenericFT2232TargetInterface>(), "A", 0},
        {"generic on B", make<GenericFT2232TargetInterface>(), "B", 1},
        {"JTAGkey has no channel", make<AmontecJTAGkeyTargetInterface>(), nullptr, 0},
    };
    // Each open starts from an unplugged chip: the bit mode outlasts a close.
    auto replug = [this] {
        // The old chip leaves the bus before the assignment below destroys it, and the new one is
        // attached only once it exists.
        usb.detach(*chip);
        chip = std::make_unique<EmulatedFtdiMpsse>(&board, nullptr, cable);
        usb.attach(*chip);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        replug();
        std::unique_ptr<Target> model = c.maker(&host);
        // Compares two truth values, so it fails both when a model lacks an expected channel
        // option and when it has one the row does not name.
        ASSERT_EQ(model->value(Target::channel) != nullptr, c.channel != nullptr);
        if (c.channel)
            model->value(Target::channel)->setPropertyValue(c.channel);
        // Needed for the JTAGkey model, whose own product ids do not match the emulated chip.
        model->value(Target::usbPid)->setPropertyValue("0x6010");
        ASSERT_NO_THROW(model->openAdapter(QString()));
        EXPECT_EQ(chip->bitMode(c.opened), 0x020B);
        // With two channels, 1 - opened is the other one: opening B (1) must leave A (0)
        // untouched.
        EXPECT_EQ(chip->bitMode(1 - c.opened), 0);
        model->closeAdapter();
    }

    // The serial goes to the engine as set: of two chips with the same ids it opens the named one.
    replug();
    // A local object, while the bus belongs to the fixture and lives longer; that is why it is
    // detached at the end of the test.
    EmulatedFtdiMpsse second(nullptr, nullptr, MpsseEngine::Wiring(), "FT000002");
    usb.attach(second);
    target.value(Target::connectToSerialNumber)->setPropertyValue("FT000002");
    ASSERT_NO_THROW(target.openAdapter(QString())) << host.messages.join("\n").toStdString();
    EXPECT_EQ(target.value(Target::connectedSerialNumber)->propertyValue(), "FT000002");
    EXPECT_EQ(second.bitMode(0), 0x020B);
    EXPECT_EQ(chip->bitMode(0), 0);
    target.closeAdapter();

    // The ids are those of the first device of the first listed product id, whatever the serial:
    // a serial of a chip listed later is looked for among that first id's devices.
    SilentDevice other(0x0403, 0x6001, "FT000009");
    usb.attach(other);
    target.value(Target::usbPid)->setPropertyValue("0x6001;0x6010");
    target.value(Target::connectToSerialNumber)->setPropertyValue("FT000001");
    // The order follows the product id list first and the order of attachment second: 0x6001 gives
    // FT000009, then 0x6010 gives the two chips, although FT000009 was attached last.
    EXPECT_EQ(target.connections(), (QStringList{"FT000009", "FT000001", "FT000002"}));
    // The serial is in the list above, yet the open fails: the first id, 0x6001, has a device, so
    // FT000001 is looked for among 0x6001 devices only.
    EXPECT_THROW(target.openAdapter(QString()), HException);
    EXPECT_EQ(chip->bitMode(0), 0);
    usb.detach(other);
    usb.detach(second);
}

// nTRST doubles as the SWDIO buffer enable, the default when a model gives no SWD pins.
class FTD2xxSwdSessionTest : public FTD2xxSessionTest
{
protected:
    // The same bit as the generic model's nTRST mask. Setting it here is early enough, because the
    // chip copies its wiring from the cable later, in SetUp.
    FTD2xxSwdSessionTest() { cable.swdEnablePin = 0x0400; }
};

TEST_F(FTD2xxSwdSessionTest, RunsADebugSessionOverSwd)
{
    set("arm_target_interface_type", "SWD");
    bind(target);
    runSession(target);
    // Shows that the session really ran over SWD, since a session over JTAG could pass the same
    // steps.
    EXPECT_EQ(board.mode(), EmulatedBoard::Swd);
}

// The count a script sets pads every fast access of every transfer after it, the first included.
TEST_F(FTD2xxSwdSessionTest, TheScriptsFastDelayPadsEachFastTransfer)
{
    set("arm_target_interface_type", "SWD");
    bind(target);
    // The delay applies to fast accesses only, so they are switched on explicitly and not left to
    // the default.
    target.propertyValueAt(TaviskARMTargetInterface::FastMemoryAccessesEnabled)->setPropertyValue("Yes");
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    target.resetTarget(true, false);
    PropertyCall script;
    const auto delay = [&](const char *cycles) {
        script.arguments = QStringList{"adiv5_fast_delay_cycles", cycles};
        target.callScriptFunction(nullptr, &script, TargetScriptCall{}, nullptr);
    };
    const std::vector<uint8_t> bytes(64, 0xA5);
    const uint32_t ram = TargetProgram::an385.ramBase + 0x2000;
    const auto clocks = [&] {
        // Measures by difference, because the counter keeps running over the whole session. Each
        // call writes the same 64 bytes, so the clocks that do not depend on the delay are alike
        // in the runs compared.
        const uint64_t before = board.counters().swclkCycles;
        target.memoryInterface()->writeBytes(ram, uint32_t(bytes.size()), bytes.data());
        return board.counters().swclkCycles - before;
    };
    delay("100");
    // The first write directly after the change is measured on purpose: it must already carry the
    // new padding, not just the ones that follow.
    const uint64_t first = clocks(), second = clocks();
    delay("4");
    // This write is not measured, so the shorter figure comes from a transfer made entirely after
    // the change to 4 has settled.
    clocks();
    const uint64_t shorter = clocks();
    // 64 bytes are 16 words and 100 - 4 is 96, so at least 16 * 96 = 1536 more clocks are due.
    EXPECT_GE(first, shorter + 16 * 96) << "16 words, each 96 idle clocks longer";
    EXPECT_GE(second, shorter + 16 * 96);
    target.disconnect();
}

TEST_F(FTD2xxSessionTest, ANamedSerialPortCarriesTheRunningProgramsITMWritesToTheDecoder)
{
    int master = -1, slave = -1;
    char name[128];
    // The slave end is the serial port the target opens by name; the test writes to the master end
    // in the role of the board's SWO pin.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    set("arm_target_trace_interface_type", "SWO");
    set("arm_target_trace_clock_speed", "72000000");
    set("arm_target_trace_SWO_speed", "2250000");
    set("arm_target_itm_stimulus_port_display", "-1");  // port 0's words are trace items, not terminal text
    TargetMemoryInterface &memory = *target.memoryInterface();
    // With no port named there is no capture, and the SWO requests leave the TPIU alone.
    ASSERT_NO_THROW(connectBound(target));
    EXPECT_EQ(target.uartSWOCapture(), nullptr);
    target.setTraceEnabled(true);
    target.initializeTrace();
    target.startTraceCapture();
    bool stopped = false;
    target.pollStopped(stopped);
    target.stopTraceCapture();
    EXPECT_EQ(memory.peekUint32(0xE0040010), 0u) << "no prescaler written";
    EXPECT_TRUE(target.debugInterface()->traceItems().all().empty());
    target.disconnect();

    target.value(Target::UARTSWOPort)->setPropertyValue(name);
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    ASSERT_NE(target.uartSWOCapture(), nullptr);
    memory.writeBytes(TargetProgram::an385.codeBase, uint32_t(built.image.size()), built.image.data());
    // Follows the download so that the core starts from the image just written.
    target.resetTarget(true, false);
    target.setTraceEnabled(true);
    target.initializeTrace();
    target.startTraceCapture();
    // 72000000 / 2250000 is 32, and the register holds the divisor less one.
    EXPECT_EQ(memory.peekUint32(0xE0040010), 31u) << "the prescaler for 72 MHz at 2.25 MBd";

    // The board's SWO pin is wired to the port: what the core's ITM sends arrives at the
    // capture thread and is decoded as the target is polled.
    target.go();
    std::vector<uint32_t> written;
    // Each round runs the core a little, passes its SWO bytes to the port, gives the capture
    // thread time to read them and polls, which decodes them. At most 400 rounds are made, so
    // missing data ends the wait instead of hanging the test.
    const auto decodeUntil = [&](size_t count) {
        for (int i = 0; i < 400 && written.size() < count; ++i) {
            board.core().advance(200);
            const std::vector<uint8_t> swo = board.core().takeSwo();
            if (!swo.empty()) {
                // A failed assertion in here leaves only the lambda, not the test, so the callers
                // check the count again afterwards.
                ASSERT_EQ(::write(master, swo.data(), swo.size()), ssize_t(swo.size()));
            }
            QThread::msleep(2);
            target.pollStopped(stopped);
            ASSERT_FALSE(stopped);
            // The trace list is read from its start each round, so the earlier values must go or
            // they would be counted twice.
            written.clear();
            for (const TraceItem &item : target.debugInterface()->traceItems().all())
                if (item.kind == Instrumentation && item.address == 0)
                    written.push_back(item.value);
        }
    };
    decodeUntil(8);
    // Stops the test here if too little arrived; the loop below would otherwise pass on an empty
    // list.
    ASSERT_GE(written.size(), 8u) << host.messages.join("\n").toStdString();
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(written[i], uint32_t(i)) << "the loop counter, in order and whole";

    // A stopped capture starts again: what the core sends after the new start arrives too.
    target.stopTraceCapture();
    target.startTraceCapture();
    // The goal is counted from what was decoded before the restart, so old items alone cannot
    // satisfy it.
    const size_t before = written.size();
    decodeUntil(before + 4);
    EXPECT_GE(written.size(), before + 4) << "captured again after the restart";
    target.stop();
    target.disconnect();
    EXPECT_EQ(target.uartSWOCapture(), nullptr) << "stopped and released with the adapter";
    ::close(master);
    ::close(slave);
}

TEST_F(FTD2xxSessionTest, AdaptiveClockingLeavesTheClockToTheEngineAndTheSpeedSetsItOtherwise)
{
    target.value(Target::adaptiveClocking)->setPropertyValue("Yes");
    target.propertyValueAt(TaviskARMTargetInterface::Speed)->setPropertyValue("1000000");
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    // Only checks that the rate is not the requested one; the actual rate is the engine's affair.
    EXPECT_NE(chip->channel(0).tckHz(), 1000000u) << "the engine clocks adaptively, the speed is not applied";
    target.disconnect();
    // Changed between two connections; the speed set earlier is kept and takes effect on the next
    // connect.
    target.value(Target::adaptiveClocking)->setPropertyValue("No");
    ASSERT_NO_THROW(connectBound(target));
    EXPECT_EQ(chip->channel(0).tckHz(), 1000000u);
    target.disconnect();

    // The top value has no divisor of its own: the chip runs at full speed.
    target.propertyValueAt(TaviskARMTargetInterface::Speed)->setPropertyValue("4294967295");
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(chip->channel(0).tckHz(), 30000000u);
    target.disconnect();
    target.propertyValueAt(TaviskARMTargetInterface::Speed)->setPropertyValue("0");
    // A speed of zero must not make the connect fail; which rate results is not checked.
    EXPECT_NO_THROW(connectBound(target));
}

} // namespace
