// OpenOCD against the ST-LINK target's A-profile path, on the same emulated STM32MP1-like board and
// probe: OpenOCD, with its own ST-LINK (DAP mode) and STM32MP15x configurations, reaches the probe
// through the USB library's test build and a loopback server of this test's USB host; it halts the
// Cortex-A7, reads its registers and memory and steps; then the target reads the same.
#include "STLinkTestBench.h"

#include "BoardServer.h"
#include "SimulatorTestBench.h"
#include "UsbHostService.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr uint32_t ram = 0x2FFC0000;
const QStringList registerNames{"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12", "sp_svc", "lr_svc", "pc", "cpsr"};

// A V2 probe on firmware J28: it has the access-port commands OpenOCD's DAP mode needs, but not
// the later queued ones, which the emulated probe does not answer.
EmulatedStLink::Settings olderFirmware()
{
    EmulatedStLink::Settings settings;
    settings.jtagVersion = 28;
    return settings;
}

class STLinkAProfilePeer : public STLinkTestBench
{
protected:
    STLinkAProfilePeer() : STLinkTestBench(EmulatedCortexAR::model("stm32mp15-a7")) {}
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("openocd").isEmpty())
            GTEST_SKIP() << "openocd is not installed";
        STLinkTestBench::SetUp();
        usb.detach(probe);
        usb.attach(olderProbe);
    }

    // OpenOCD's output for the commands after "init", run while a loopback server answers its USB
    // library from this test's host; the core runs between its requests.
    QString openOcd(const QStringList &commands)
    {
        SharedBoard shared(board);
        UsbHostService service;
        BoardLinkServer server(shared, [&service](BoardMessage &request) { return service.answer(request); });
        QStringList arguments{"-f", "interface/stlink-dap.cfg", "-f", "target/stm32mp15x.cfg"};
        // With its GDB ports disabled, OpenOCD 0.12 crashes in a step of this target; port 0 takes
        // free ones, so that tests running side by side do not collide.
        for (const QString &c : QStringList{"gdb_port 0", "tcl_port disabled", "telnet_port disabled", "init"} + commands +
                                    QStringList{"shutdown"})
            arguments << "-c" << c;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_LIBRARY_PATH", QCoreApplication::applicationDirPath() + "/usb-forwarding");
        environment.insert("QUENMARK_TEST_BOARD_PORT", QString::number(server.port()));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start("openocd", arguments);
        EXPECT_TRUE(process.waitForStarted(5000));
        EXPECT_TRUE(process.waitForFinished(60000));
        const QString output = QString::fromUtf8(process.readAll());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output.toStdString();
        return output;
    }

    // Each register OpenOCD printed ("name (/32): 0xVALUE"), the last value of each name.
    static std::map<QString, uint32_t> registersIn(const QString &text)
    {
        std::map<QString, uint32_t> values;
        QRegularExpression line(R"(^(\w+) \(/32\): 0x([0-9a-f]+))", QRegularExpression::MultilineOption);
        for (auto match = line.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            values[m.captured(1)] = m.captured(2).toUInt(nullptr, 16);
        }
        return values;
    }
    static QStringList readRegisters()
    {
        QStringList commands;
        for (const QString &name : registerNames)
            commands << "reg " + name;
        return commands;
    }

    EmulatedStLink olderProbe{board, olderFirmware()};
};

} // namespace

TEST_F(STLinkAProfilePeer, OpenOcdHaltsReadsAndStepsTheCortexA7AsTheTargetDoes)
{
    // A loop that counts in r0 and r1, with a data word after it, running with marked registers.
    const std::vector<uint8_t> code = SimulatorTestBench::assemble(
        "mov r0, #0\nloop:\nadd r0, r0, #1\nadd r1, r1, #2\nb loop\n.word 0xC0FFEE11\n", "armv7-a", false);
    EmulatedCortexAREngine &engine = board.coreAR().engine();
    for (size_t i = 0; i + 4 <= code.size(); i += 4)
        board.coreAR().systemBus().busWrite(ram + uint32_t(i), 4,
                                            code[i] | code[i + 1] << 8 | code[i + 2] << 16 | uint32_t(code[i + 3]) << 24);
    for (int r = 2; r <= 12; ++r)
        engine.registerFile.setRegisterValue(r, 0x1000u * uint32_t(r) + 0x55);
    engine.registerFile.setRegisterValue(15, ram);
    board.coreAR().advance(1000);

    const QString output = openOcd(QStringList{"targets stm32mp15x.cpu0", "halt"} + readRegisters() +
                                   QStringList{"mdw 0x2ffc0000 5", "mdb 0x2ffc0011 3", "step"} + readRegisters());
    const int stepAt = output.indexOf("due to breakpoint");
    ASSERT_TRUE(output.contains("halted in ARM state due to debug-request") && stepAt > 0) << output.toStdString();
    const std::map<QString, uint32_t> halted = registersIn(output.left(stepAt)), stepped = registersIn(output.mid(stepAt));
    ASSERT_EQ(halted.size(), size_t(registerNames.size())) << output.toStdString();
    ASSERT_EQ(stepped.size(), size_t(registerNames.size())) << output.toStdString();
    EXPECT_TRUE(output.contains("0x2ffc0000: e3a00000 e2800001 e2811002 eafffffc c0ffee11")) << output.toStdString();
    EXPECT_TRUE(output.contains("0x2ffc0011: ee ff c0")) << output.toStdString();
    ASSERT_TRUE(board.coreAR().halted()) << "OpenOCD leaves the core halted";

    // The target, on the core OpenOCD left halted after its step: the registers it stepped to
    // (but r0, OpenOCD's scratch register, which it puts back only when the core resumes), and
    // the same memory.
    connectTarget();
    target.stop();
    ASSERT_TRUE(target.isStopped());
    ARMRegisters &file = *target.armRegisters();
    for (int r = 1; r < 13; ++r)
        EXPECT_EQ(file.registerValue(r), stepped.at(registerNames[r])) << "r" << r;
    EXPECT_EQ(file.readRegister(13), stepped.at("sp_svc"));
    EXPECT_EQ(file.readRegister(14), stepped.at("lr_svc"));
    EXPECT_EQ(file.registerValue(15), stepped.at("pc"));
    EXPECT_EQ(file.registerValue(16), stepped.at("cpsr"));
    uint32_t words[5] = {};
    ASSERT_TRUE(target.readWords(ram, 5, words));
    EXPECT_EQ(words[4], 0xC0FFEE11u);
    EXPECT_EQ(words[1], 0xE2800001u);

    // From the state OpenOCD halted in, the target's step goes where OpenOCD's went.
    for (int r = 0; r < 13; ++r)
        file.setRegisterValue(r, halted.at(registerNames[r]));
    file.setRegisterValue(15, halted.at("pc"));
    ASSERT_TRUE(target.step());
    ASSERT_TRUE(target.isStopped());
    for (const char *name : {"r0", "r1", "pc", "cpsr"}) {
        const int slot = int(registerNames.indexOf(name));
        EXPECT_EQ(target.armRegisters()->registerValue(slot), stepped.at(name)) << name;
    }
}
