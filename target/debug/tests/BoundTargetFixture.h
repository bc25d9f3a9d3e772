#pragma once
// A hardware target bound to a project, connected over the debug layer a test makes, with a host
// that can let an emulated core run while the layer waits.
#include "EmulatedCore.h"
#include "DebugLayerFixture.h"
#include "HardwareTargetTestDoubles.h"
#include "target/debug/ARMv7MDebugInterface.h"

#include <gtest/gtest.h>
#include <memory>

// The host of a target whose core runs while the layer waits; it answers script calls too.
class RunningCoreHost : public ScriptCallHost
{
public:
    void processEvents() override
    {
        if (core)
            core->advance(200);
    }
    QStringList runScriptWithResult(const QString &text, const QString &path, const QStringList &arguments) override
    {
        ScriptCallHost::runScriptWithResult(text, path, arguments);
        return scriptAnswer;
    }
    EmulatedCore *core = nullptr;
    QStringList scriptAnswer;  // what every script returns
};

// Lets the target go and the core run in turns until the target reports a stop; false when the
// turns run out first.
inline bool runCoreUntilStopped(ARMTargetInterface &target, EmulatedCore &core)
{
    target.go();
    for (int i = 0; i < 2000; ++i) {
        core.advance(200);
        bool stopped = false;
        if (target.pollStopped(stopped) && stopped)
            return true;
    }
    return false;
}

// The project's reset script, as a board package gives it: reset and halt at the reset vector.
class ResetScriptHost : public RunningCoreHost
{
public:
    bool runScript(const QString &text, const QString &path, const QString &name) override
    {
        if (text.endsWith("Reset();") && owner)
            if (auto *layer = dynamic_cast<ARMv7MDebugInterface *>(owner->debugInterface()))
                layer->stopAndReset(0);
        return RunningCoreHost::runScript(text, path, name);
    }
    ARMHardwareTargetInterface *owner = nullptr;
};

class BoundTargetFixture : public HardwareProjectFixture
{
protected:
    void SetUp() override
    {
        HardwareProjectFixture::SetUp();
        bindToProject(target);
    }
    void TearDown() override
    {
        // The layer lets go of the core while the board and the project are still there.
        try {
            if (target.isConnected())
                target.disconnect();
        } catch (const HException &) {
        }
        HardwareProjectFixture::TearDown();
    }
    // Connects the target over the layer; a failed connect fails the test with the target log.
    template <class Layer>
    Layer *connectWith(std::unique_ptr<Layer> made)
    {
        Layer *layer = made.get();
        target.nextDebugInterface = std::move(made);
        try {
            connectBound(target);
        } catch (const HException &e) {
            ADD_FAILURE() << e.message << "\n" << host.messages.join("\n").toStdString();
        }
        return layer;
    }

    // Calls the layer's script function with the arguments as texts; the number it returned.
    uint32_t callScript(ARMDebugInterface &layer, int id, const QStringList &arguments)
    {
        host.arguments = arguments;
        host.result = 0;
        TargetScriptCall call;
        call.argc = arguments.size();
        layer.callScriptFunction(nullptr, call, id, nullptr);
        return host.result;
    }

    RunningCoreHost host;
    TestHardwareTarget target{&host};
};

// The layer under test on the bound target, with hardware breakpoints and a run to the next stop.
template <class Layer>
class BoundLayerFixture : public BoundTargetFixture
{
protected:
    std::unique_ptr<ARMRangedBreakpoint> breakpoint(uint32_t address, uint32_t length, uint32_t flags)
    {
        return std::unique_ptr<ARMRangedBreakpoint>(
            layer->setHardwareBreakpoint(address, length, 0, 0xFFFFFFFF, 0, flags));
    }
    bool runAndWait()
    {
        layer->run();
        return layer->waitForDebugState(5000);
    }

    Layer *layer = nullptr;
};
