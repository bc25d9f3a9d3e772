/*
 * Answers the debugger's questions by passing them to the main window, to its project system or to
 * the environment settings. Most answers that need a target go through targetWindow(), which casts
 * the window anew on each call, and a null result selects the fallback: an empty text, a null
 * pointer, a zero or the base class's decision. The one state kept here besides the window pointer
 * is the list of loaded register documents, which ties loadCPURegisters to releaseCPURegisters.
 */
#include "CorvelWindowDebuggerHelperFunctions.h"

#include <mainwindow/HalvaneWindow.h>
#include <mainwindow/WindowLookups.h>

#include <base/memmap/MemoryMap.h>
#include <gui/actions/GuiSettings.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>

#include <algorithm>

namespace {
// The result is null when there is no such setting, so the yes/no callers below test the pointer
// first and read a missing setting as off.
const EnvironmentPropertyValue *setting(const char *key)
{
    return environmentSetting(QLatin1String(key));
}
} // namespace

CorvelWindowDebuggerHelperFunctions::CorvelWindowDebuggerHelperFunctions(CorvelWindow *window) : window(window) {}

CorvelWindowDebuggerHelperFunctions::~CorvelWindowDebuggerHelperFunctions() = default;

bool CorvelWindowDebuggerHelperFunctions::targetProperty(const QString &name, QString *value) const
{
    // Each lookup depends on the one before, so a missing window, project system, session project
    // or property all end in the same false, with *value left untouched.
    StandardProjectSystem *projects = window ? window->projectSystem() : nullptr;
    ProjectElement *project = window ? window->debugSessionProjectElement() : nullptr;
    PropertyClass *property = projects && project ? projects->findPropertyClass(name) : nullptr;
    if (!property)
        return false;
    // A caller that only asks whether the property exists passes null and skips the macro
    // expansion.
    if (value)
        *value = projects->getPropertyValueWithMacros(project, property, window->debugSessionConfiguration(), MacroMap());
    return true;
}

bool CorvelWindowDebuggerHelperFunctions::acceptsElement(const XMLElement *element) const
{
    HalvaneWindow *target = targetWindow();
    // The qualified base call is needed: unqualified, it would come straight back to this override
    // and recurse without end.
    return target ? target->propertyConditionHolds(element) : TargetPropertyFilter::acceptsElement(element);
}

HalvaneWindow *CorvelWindowDebuggerHelperFunctions::targetWindow() const
{
    // The cast gives null both for a null window and for one of another kind, so callers need a
    // single test.
    return dynamic_cast<HalvaneWindow *>(window);
}

XMLDocument *CorvelWindowDebuggerHelperFunctions::loadCPURegisters(QString &error)
{
    HalvaneWindow *target = targetWindow();
    XMLDocument *document = target ? target->loadCPURegisters(error) : nullptr;
    // From here the list owns the document and the caller only borrows it. Growth of the vector
    // moves the owning pointers, not the documents, so pointers handed out earlier stay valid.
    if (document)
        cpuRegisterDocuments.emplace_back(document);
    return document;
}

void CorvelWindowDebuggerHelperFunctions::releaseCPURegisters(XMLDocument *document)
{
    const auto held = std::find_if(cpuRegisterDocuments.begin(), cpuRegisterDocuments.end(),
                                   [document](const auto &own) { return own.get() == document; });
    // A pointer that is not in the list, such as null or one already given back, is ignored.
    if (held == cpuRegisterDocuments.end())
        return;
    // The window that read the document frees it; without one it goes with its record.
    if (HalvaneWindow *target = targetWindow())
        target->deleteXMLDocument(held->release());
    // After release() the entry is empty and erasing it frees nothing; otherwise the erase itself
    // deletes the document.
    cpuRegisterDocuments.erase(held);
}

MemoryMap *CorvelWindowDebuggerHelperFunctions::loadMemoryMap(QString &error)
{
    HalvaneWindow *target = targetWindow();
    return target ? target->registerMap(error) : nullptr;
}

void CorvelWindowDebuggerHelperFunctions::releaseMemoryMap(MemoryMap *map)
{
    if (HalvaneWindow *target = targetWindow())
        target->releaseMemoryMap(map);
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
    // One setting decides for all code, so the address and instruction set are ignored.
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
    HalvaneWindow *target = targetWindow();
    base = target ? target->threadLocalStorage() : 0;
    return base != 0;
}

QString CorvelWindowDebuggerHelperFunctions::taskName(uint32_t value) const
{
    HalvaneWindow *target = targetWindow();
    return target ? target->threadName(value) : QString();
}

int CorvelWindowDebuggerHelperFunctions::maximumBacktraceCalls() const
{
    // Without a value the setting's own default holds; 0 would unwind no caller at all.
    return windowSettingInt("Environment/Debugger/Maximum Backtrace Calls", 100);
}
