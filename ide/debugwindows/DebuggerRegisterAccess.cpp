#include "DebuggerRegisterAccess.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/SystemMacros.h>
#include <base/memmap/RegisterGroupTable.h>
#include <base/memmap/TargetPropertyFilter.h>
#include <base/xml/XMLElement.h>
#include <debugger/arm/core/ARMDebugger.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <target/filetypes/CPURegistersXMLPP2.h>

#include <cstring>

namespace {

// Without a target description only the elements that name no property apply.
class NoTargetProperties : public TargetPropertyFilter
{
protected:
    bool targetProperty(const QString &, QString *) const override { return false; }
};

class CoreRegisterGroups : public RegisterGroupTable
{
public:
    CoreRegisterGroups(SymbolicDebuggerInterfaceHelpers *helpers, ARMDebugger *debugger)
        : RegisterGroupTable(helpers), debugger(debugger)
    {
    }
    uint32_t coreRegisterNumber(const QString &name) override { return uint32_t(debugger->registerNumber(name)); }

private:
    ARMDebugger *debugger;
};

bool attributeIs(const XMLElement *element, const char *name, const char *value)
{
    const char *text = element->attribute(name);
    return text && std::strcmp(text, value) == 0;
}

} // namespace

DebuggerRegisterAccess::DebuggerRegisterAccess(CorvelWindow *main)
    : window(main), debugger(dynamic_cast<ARMDebugger *>(main->debugger()))
{
    if (!debugger)
        return;
    macros = std::make_unique<SystemMacros>();
    document = std::make_unique<CPURegistersXMLPP2>(macros.get());
    filter = std::make_unique<NoTargetProperties>();
    groups = std::make_unique<CoreRegisterGroups>(filter.get(), debugger);
    const QString path = projectProperty(main, main->debugSessionProjectElement(), main->debugSessionConfiguration(),
                                         "debug_cpu_registers_file");
    if (!document->loadWithMacros(path, QString(), true) || !document->root)
        return;
    for (XMLNode *node = document->root->firstChild; node; node = node->nextSibling) {
        auto *element = dynamic_cast<XMLElement *>(node);
        if (!element)
            break;
        if (!filter->acceptsElement(element))
            continue;
        const QString name = QString::fromUtf8(element->attribute("name") ? element->attribute("name") : "");
        if (groupNames.contains(name))
            continue;
        groups->addGroup(name, element);
        groupNames << name;
        if (attributeIs(element, "default_visible", "Yes"))
            visibleGroups << name;
        if (attributeIs(element, "default_open", "Yes"))
            openGroups << name;
    }
}

DebuggerRegisterAccess::~DebuggerRegisterAccess() = default;

QString DebuggerRegisterAccess::projectProperty(CorvelWindow *window, ProjectElement *project,
                                                const QString &configuration, const char *name)
{
    StandardProjectSystem *projects = window ? window->projectSystem() : nullptr;
    PropertyClass *property = projects ? projects->findPropertyClass(QLatin1String(name)) : nullptr;
    if (!project || !property)
        return QString();
    return projects->getPropertyValueWithMacros(project, property, configuration, MacroMap());
}

bool DebuggerRegisterAccess::serves(SymbolicDebuggerInterface *current) const
{
    return current && current == static_cast<SymbolicDebuggerInterface *>(debugger);
}

const DebuggerRegisterList *DebuggerRegisterAccess::registerGroup(const QString &name)
{
    return groups && groupNames.contains(name) ? groups->groupRegisters(name) : nullptr;
}

void DebuggerRegisterAccess::registerGroupDefaults(const QString &name, bool &visible, bool &open)
{
    visible = visibleGroups.contains(name);
    open = openGroups.contains(name);
}

bool DebuggerRegisterAccess::readRegister(uint64_t location, uint32_t size, bool isRegisterNumber, uint64_t &value)
{
    if (!debugger)
        return false;
    const int kind = size == 1 ? 1 : size == 2 ? 2 : 0;
    return debugger->readLocation(window->currentFrame(), uint32_t(location), kind, isRegisterNumber, value);
}

bool DebuggerRegisterAccess::writeRegister(uint64_t location, uint32_t size, uint64_t value, bool isRegisterNumber)
{
    if (!debugger)
        return false;
    const int kind = size == 1 ? 1 : size == 2 ? 2 : 0;
    return debugger->writeLocation(window->currentFrame(), uint32_t(location), kind, value, isRegisterNumber);
}

void DebuggerRegisterAccess::registerWritten(uint64_t location, bool isRegisterNumber)
{
    if (debugger && isRegisterNumber && debugger->isProgramCounter(int(location)))
        window->debugShowNextClicked();
}
