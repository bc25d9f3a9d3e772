#pragma once
// The ARM main window whose simulator target records what the debugger asks of it: the hardware
// flag of every breakpoint it places, and one debug component ("DWT") of two registers that it
// serves from its own store, as a probe's debug interface serves a core's trace unit.
#include <arm/ARMHalvaneWindow.h>
#include <base/memmap/DebuggerRegister.h>
#include <simulator/targetinterface/ARMSimulatorTargetInterface.h>
#include <simulator/targetinterface/ARMTargetInterfaceFactory.h>

#include <map>
#include <memory>
#include <vector>

class RecordingSimulatorTarget : public ARMSimulatorTargetInterface
{
public:
    // The part number the component's registers carry above their index.
    static constexpr uint32_t Part = 0x902;

    explicit RecordingSimulatorTarget(TargetInterfaceHelperFunctions *helpers) : ARMSimulatorTargetInterface(helpers)
    {
        for (const auto &[index, name] : {std::pair<uint32_t, const char *>{0, "DWT_CTRL"}, {1, "DWT_CYCCNT"}}) {
            auto entry = std::make_unique<DebuggerRegister>();
            entry->name = name;
            entry->number = Part << 16 | index;
            entry->size = 4;
            entry->access = DebuggerRegister::ReadWrite;
            entry->flag2 = true;
            component.push_back(std::move(entry));
            words[Part << 16 | index] = 0x40000000u + index;
        }
    }

    ARMBreakpoint *setBreakpoint(uint64_t address, uint32_t size, uint32_t value, uint32_t mask, uint32_t ignoreCount,
                                 uint32_t flags, bool hardware) override
    {
        hardwareFlags[address & ~uint64_t(1)] = hardware;
        return ARMSimulatorTargetInterface::setBreakpoint(address, size, value, mask, ignoreCount, flags, hardware);
    }
    QStringList componentViews() override { return {QStringLiteral("DWT")}; }
    void *componentView(const QString &name) override { return name == "DWT" ? &component : nullptr; }
    bool readComponentRegister(uint32_t id, uint32_t &value) override
    {
        const auto found = words.find(id);
        if (found == words.end())
            return false;
        value = found->second;
        return true;
    }
    bool writeComponentRegister(uint32_t id, uint32_t value) override
    {
        const auto found = words.find(id);
        if (found == words.end())
            return false;
        found->second = value;
        writes.push_back({id, value});
        return true;
    }
    using ARMSimulatorTargetInterface::readComponentRegister;
    using ARMSimulatorTargetInterface::writeComponentRegister;

    // By address, Thumb bit clear: whether the breakpoint there was asked to use a hardware unit.
    std::map<uint64_t, bool> hardwareFlags;
    std::map<uint32_t, uint32_t> words;
    std::vector<std::pair<uint32_t, uint32_t>> writes;

private:
    DebuggerRegisterList component;
};

// Makes the recording target for the simulator's class name, every other kind as the suite does.
class RecordingTargetFactory : public ARMTargetInterfaceFactory
{
public:
    explicit RecordingTargetFactory(TargetInterfaceHelperFunctions *helpers) : ARMTargetInterfaceFactory(nullptr, helpers) {}

    TargetInterface *createTargetInterface(const QString &className) override
    {
        if (className != QLatin1String("ARMSimulatorTargetInterface"))
            return ARMTargetInterfaceFactory::createTargetInterface(className);
        made = new RecordingSimulatorTarget(helperFunctions);
        return made;
    }

    // The last simulator made.
    RecordingSimulatorTarget *made = nullptr;
};

class RecordingTargetWindow : public ARMHalvaneWindow
{
public:
    using ARMHalvaneWindow::ARMHalvaneWindow;

    TargetInterfaceFactory *targetInterfaceFactory() override
    {
        if (!recording) {
            // The helpers the suite's own targets reach the window through.
            std::unique_ptr<TargetInterface> plain(ARMHalvaneWindow::targetInterfaceFactory()->createTargetInterface(
                QStringLiteral("ARMSimulatorTargetInterface")));
            recording = std::make_unique<RecordingTargetFactory>(plain->helper());
        }
        return recording.get();
    }
    RecordingSimulatorTarget *simulator() const { return recording ? recording->made : nullptr; }

private:
    std::unique_ptr<RecordingTargetFactory> recording;
};

// A debug window fixture whose session runs on the recording simulator.
template <typename Fixture>
class RecordingTargetFixture : public Fixture
{
protected:
    std::unique_ptr<ARMHalvaneWindow> createWindow() override
    {
        return std::make_unique<RecordingTargetWindow>(&this->macros, QString(), true);
    }
    RecordingSimulatorTarget *target() { return static_cast<RecordingTargetWindow *>(this->arm.get())->simulator(); }
};
