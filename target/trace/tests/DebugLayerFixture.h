#pragma once
// A debug layer owned by a bound hardware target whose host answers script calls: the layer's
// log lines, its script functions and the project's event scripts can be watched.
#include "HardwareTargetTestDoubles.h"

#include "base/core/HException.h"
#include "target/core/TargetScriptCall.h"

#include <QStringList>
#include <string>

// The text of the HException the call throws; empty when it throws none.
template <class Call>
std::string thrownMessage(Call call)
{
    try {
        call();
    } catch (const HException &e) {
        return e.message;
    }
    return std::string();
}

// The names in the layer's debug register view, built afresh.
template <class Layer>
QStringList registerViewNames(Layer &layer)
{
    layer.buildRegisterView();
    QStringList names;
    for (const auto &r : layer.debugRegisterView())
        names << QString::fromLatin1(r->name);
    return names;
}

// Script arguments are texts ("0x10", "true", names); the registrations and the last number
// returned are recorded.
class ScriptCallHost : public HardwareTargetHost
{
public:
    uint64_t argUnsigned(const TargetScriptCall &, int i, int) override
    {
        return arguments.value(i).toULongLong(nullptr, 0);
    }
    bool argBoolean(const TargetScriptCall &, int i) override { return arguments.value(i) == "true"; }
    QString argString(const TargetScriptCall &, int i) override { return arguments.value(i); }
    void setNumber(ESValue *, uint32_t value) override { result = value; }
    void registerScriptFunction(ESContext *, ESObjectRecord *, const char *name, const char *qualifiedName,
                                int argumentCount, int, int id, const char *) override
    {
        registered << QString("%1 %2 %3 %4").arg(id).arg(name, qualifiedName).arg(argumentCount);
    }

    QStringList arguments;
    uint32_t result = 0;
    QStringList registered;
};

// The solution fixture with a hardware target bound to its project.
class HardwareProjectFixture : public TargetProjectFixture
{
protected:
    // The hardware target's properties registered with the project system, and the target bound
    // to the project's Debug configuration.
    void bindToProject(ARMHardwareTargetInterface &target)
    {
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
    }
};

template <class Layer>
class DebugLayerFixture : public HardwareProjectFixture
{
protected:
    void SetUp() override
    {
        HardwareProjectFixture::SetUp();
        bindToProject(target);
    }
    // Calls the layer's script function `id`; the number it returned, 0 when none.
    uint32_t callScript(int id, const QStringList &arguments = {})
    {
        host.arguments = arguments;
        host.result = 0;
        layer.callScriptFunction(nullptr, TargetScriptCall{}, id, nullptr);
        return host.result;
    }

    ScriptCallHost host;
    TestHardwareTarget target{&host};
    Layer layer{&target};
};
