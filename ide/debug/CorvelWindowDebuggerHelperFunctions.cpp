#include "CorvelWindowDebuggerHelperFunctions.h"

#include <debugwindows/ThreadsWindow.h>
#include <mainwindow/CorvelWindow.h>

#include <base/core/SystemMacros.h>
#include <base/memmap/MemoryMap.h>
#include <gui/actions/GuiSettings.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>
#include <target/filetypes/CPURegistersXMLPP2.h>

#include <algorithm>

namespace {
const EnvironmentPropertyValue *setting(const char *key)
{
    return environmentSetting(QLatin1String(key));
}

template <typename Document> void releaseFrom(std::vector<std::unique_ptr<Document>> &held, Document *document)
{
    held.erase(std::remove_if(held.begin(), held.end(), [document](const auto &own) { return own.get() == document; }),
               held.end());
}
} // namespace

CorvelWindowDebuggerHelperFunctions::CorvelWindowDebuggerHelperFunctions(CorvelWindow *window)
    : window(window), macros(std::make_unique<SystemMacros>())
{
}

CorvelWindowDebuggerHelperFunctions::~CorvelWindowDebuggerHelperFunctions() = default;

bool CorvelWindowDebuggerHelperFunctions::targetProperty(const QString &name, QString *value) const
{
    StandardProjectSystem *projects = window ? window->projectSystem() : nullptr;
    ProjectElement *project = window ? window->debugSessionProjectElement() : nullptr;
    PropertyClass *property = projects && project ? projects->findPropertyClass(name) : nullptr;
    if (!property)
        return false;
    if (value)
        *value = projects->getPropertyValueWithMacros(project, property, window->debugSessionConfiguration(), MacroMap());
    return true;
}

XMLDocument *CorvelWindowDebuggerHelperFunctions::loadCPURegisters(QString &error)
{
    QString path;
    if (!targetProperty(QStringLiteral("debug_cpu_registers_file"), &path) || path.isEmpty())
        return nullptr;
    auto document = std::make_unique<CPURegistersXMLPP2>(macros.get());
    if (!document->loadWithMacros(path, QString(), true) || !document->root) {
        error = QStringLiteral("Failed to load ") + path;
        return nullptr;
    }
    cpuRegisterDocuments.push_back(std::move(document));
    return cpuRegisterDocuments.back().get();
}

void CorvelWindowDebuggerHelperFunctions::releaseCPURegisters(XMLDocument *document)
{
    releaseFrom(cpuRegisterDocuments, document);
}

MemoryMap *CorvelWindowDebuggerHelperFunctions::loadMemoryMap(QString &)
{
    StandardProjectSystem *projects = window ? window->projectSystem() : nullptr;
    ProjectElement *project = window ? window->debugSessionProjectElement() : nullptr;
    if (!projects || !project)
        return nullptr;
    std::unique_ptr<MemoryMap> map{projects->loadMemoryMap(project, window->debugSessionConfiguration(), nullptr)};
    if (!map)
        return nullptr;
    memoryMaps.push_back(std::move(map));
    return memoryMaps.back().get();
}

void CorvelWindowDebuggerHelperFunctions::releaseMemoryMap(MemoryMap *map)
{
    releaseFrom(memoryMaps, map);
}

void CorvelWindowDebuggerHelperFunctions::displayError(const QString &text)
{
    reportError(text);
}

bool CorvelWindowDebuggerHelperFunctions::disassemblyShowLabels() const
{
    const EnvironmentPropertyValue *value = setting("Environment/Debugger/Disassembly Show Labels");
    return value && value->boolValue();
}

bool CorvelWindowDebuggerHelperFunctions::disassemblyShowSource(uint64_t, int) const
{
    const EnvironmentPropertyValue *value = setting("Environment/Debugger/Disassembly Show Source");
    return value && value->boolValue();
}

QString CorvelWindowDebuggerHelperFunctions::sourceLineText(const QString &file, int line) const
{
    return window ? window->sourceLine(Path(file), line) : QString();
}

bool CorvelWindowDebuggerHelperFunctions::stepUsingHardwareStep() const
{
    const EnvironmentPropertyValue *value = setting("Environment/Debugger/Step Using Hardware Step");
    return value && value->boolValue();
}

void CorvelWindowDebuggerHelperFunctions::reportError(const QString &text)
{
    window->displayError(text, false);
}

QString CorvelWindowDebuggerHelperFunctions::sourceLine(const Path &file, int line)
{
    return window->sourceLine(file, line);
}

bool CorvelWindowDebuggerHelperFunctions::threadLocalStorageBase(uint64_t &base) const
{
    base = window->threadsWindow ? window->threadsWindow->threadLocalStorage() : 0;
    return base != 0;
}

QString CorvelWindowDebuggerHelperFunctions::taskName(uint32_t value) const
{
    return window->threadsWindow ? window->threadsWindow->nameOf(value) : QString();
}

int CorvelWindowDebuggerHelperFunctions::maximumBacktraceCalls() const
{
    const EnvironmentPropertyValue *value = setting("Environment/Debugger/Maximum Backtrace Calls");
    return value ? value->intValue() : 1024;
}
