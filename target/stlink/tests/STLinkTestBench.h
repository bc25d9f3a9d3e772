#pragma once
// The ST-LINK target over the emulated probe and board: the driver library's test build loaded
// beside the tests and pointed at the emulated USB host, an STM32F4-like identity in the DBGMCU
// block, RAM-backed flash at 0x08000000, and a programmer installation with the device's data base;
// or an STM32MP1-like board whose Cortex-A7 is reached through the debug bus.
#include "ARMSTLinkTargetInterface.h"
#include "BoundTargetFixture.h"
#include "EmulatedBoard.h"
#include "EmulatedStLink.h"
#include "EmulatedUsbHost.h"
#include "STM32DeviceSupport.h"

#include "settings/PropertyValue.h"

#include "base/core/InstallDirectories.h"

#include <QDir>
#include <dlfcn.h>

// The project's reset script, as a board package gives it: reset and stop through the target.
class STLinkResetHost : public RunningCoreHost
{
public:
    bool runScript(const QString &text, const QString &path, const QString &name) override
    {
        if (text.endsWith("Reset();") && owner)
            owner->resetAndStop();
        return RunningCoreHost::runScript(text, path, name);
    }
    // A script call of the given id and first argument.
    int callId(const TargetScriptCall &) override { return scriptCall; }
    uint64_t argUnsigned(const TargetScriptCall &, int, int) override { return scriptArgument; }
    // The loader file is the host's: every one handed out comes back.
    ElfFile *loadLoaderFile(const QString &path, uint64_t loadOffset) override
    {
        ++loaderFilesOut;
        return RunningCoreHost::loadLoaderFile(path, loadOffset);
    }
    void releaseLoaderFile(ElfFile *file) override
    {
        --loaderFilesOut;
        RunningCoreHost::releaseLoaderFile(file);
    }
    int loaderFilesOut = 0;
    ARMSTLinkTargetInterface *owner = nullptr;
    int scriptCall = 0;
    uint64_t scriptArgument = 0;
};

class STLinkTestBench : public TargetProjectFixture
{
protected:
    explicit STLinkTestBench(const char *core = "cortex-m3") : board(EmulatedCortexM::model(core), EmulatedBoard::Wiring())
    {
    }
    explicit STLinkTestBench(const EmulatedCortexAR::Model &model)
        : board(model, EmulatedBoard::Wiring()), aProfile(true), deviceIdentity(0x500)
    {
    }

    static constexpr uint32_t identity = 0x413, flashStart = 0x08000000, flashSize = 0x10000;

    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        driver = dlopen((QTx::applicationDirPath() + "/libSTLinkUSBDriver.so").toLocal8Bit().constData(), RTLD_NOW);
        ASSERT_NE(driver, nullptr) << dlerror();
        useHost = reinterpret_cast<void (*)(UsbHost *)>(dlsym(driver, "STLinkDriver_UseHost"));
        ASSERT_NE(useHost, nullptr);
        useHost(&usb);
        usb.attach(probe);
        installation = directory.path() + "/programmer";
        QDir().mkpath(installation + "/Data_Base");
        QDir().mkpath(installation + "/bin/FlashLoader");
        writeDataBase(false);
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        set("arm_target_interface_type", "SWD");
        host.owner = &target;
        if (aProfile) {
            set("arm_core_type", "Cortex-A7");
            set("arm_architecture", "v7A");
            set("arm_target_device_name", "STM32MP157C");
            host.core = &board.coreAR();
        } else {
            setUpCortexM();
        }
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
        std::vector<PropertyValue *> values;
        target.properties(values);
        values.front()->setPropertyValue(installation);
    }
    void setUpCortexM()
    {
        probe.setSwoSource([this] {
            std::vector<uint8_t> bytes = board.core().takeSwo();
            bytes.insert(bytes.end(), extraSwo.begin(), extraSwo.end());
            extraSwo.clear();
            return bytes;
        });
        board.core().memory().addRegion(0xE0042000, 0x1000);
        board.core().memory().writeWord(0xE0042000, 0x10016000 | identity);
        board.core().memory().addRegion(flashStart, flashSize);
        set("arm_core_type", "Cortex-M3");
        set("arm_architecture", "v7M");
        set("arm_target_device_name", "STM32F407VG");
        set("target_reset_script", "Reset();");
        host.core = &board.core();
    }
    void TearDown() override
    {
        try {
            if (target.connected())
                target.disconnect();
        } catch (const HException &) {
        }
        if (useHost)
            useHost(nullptr);
        if (driver)
            dlclose(driver);
        TargetProjectFixture::TearDown();
    }
    // The device's data base, with its embedded flash or without (then no loader is needed).
    void writeDataBase(bool withFlash)
    {
        QFile file(STM32DeviceSupport::dataBasePath(installation, deviceIdentity));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<Root><Device><Name>STM32F405/F415/F407/F417</Name><Peripherals>
<Peripheral><Name>Embedded SRAM</Name><Configuration><Parameters address="0x20000000" size="0x10000"/></Configuration></Peripheral>)");
        if (withFlash)
            file.write(R"(<Peripheral><Name>Embedded Flash</Name><Configuration><Parameters address="0x08000000" size="0x10000"/></Configuration></Peripheral>)");
        file.write("</Peripherals></Device></Root>");
    }
    void connectTarget()
    {
        try {
            target.connect(QString(), false);
        } catch (const HException &e) {
            FAIL() << e.message << "\n" << logged().toStdString();
        }
    }
    // The target log, one line each ("log: " or "logError: " first).
    QString logged() const
    {
        QStringList lines;
        for (const QString &line : host.log)
            lines << line;
        return lines.join("\n");
    }
    uint32_t coreWord(uint32_t address)
    {
        uint32_t value = 0;
        board.core().busRead(address, 4, value);
        return value;
    }
    bool runUntilStopped() { return runCoreUntilStopped(target, board.core()); }

    EmulatedBoard board;
    bool aProfile = false;
    uint32_t deviceIdentity = identity;
    EmulatedUsbHost usb;
    EmulatedStLink probe{board};
    std::vector<uint8_t> extraSwo;
    void *driver = nullptr;
    void (*useHost)(UsbHost *) = nullptr;
    QString installation;
    STLinkResetHost host;
    ARMSTLinkTargetInterface target{&host};
};
