// The window's answers to the debugger: the register descriptions, shared by path between the
// debuggers of a session, the processor's register document and the threads script's answers.
#include "HalvaneWindow.h"

#include <debugwindows/ThreadsWindow.h>

#include <base/core/SystemMacros.h>
#include <base/memmap/MemoryMap.h>
#include <base/memmap/TargetPropertyFilter.h>
#include <project/StandardProjectSystem.h>
#include <settings/PropertyClass.h>
#include <target/core/TargetInterface.h>
#include <target/filetypes/CPURegistersXMLPP2.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The name of the first element of an XML text, past its declaration, processing instructions,
// comments and document type.
QString firstElementName(const QByteArray &head)
{
    // For a text with an XML declaration, a comment and then a device tag, this captures "device".
    // Plain text ahead of the first tag, or a head cut off inside a comment, gives no match and so
    // an empty name. The dot has to match line breaks because a comment may span several lines.
    static const QRegularExpression skipped(QStringLiteral(R"(\A(?:\s+|<\?.*?\?>|<!--.*?-->|<![A-Za-z][^>]*>)*<([A-Za-z_][-\w.:]*))"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = skipped.match(QString::fromLatin1(head));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The suffix svd is enough by itself, while xml is shared with other formats, so there the root
// element decides. Only the first 32768 bytes are read for it, and a file that cannot be opened
// counts as no SVD file.
bool isSVDFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svd"))
        return true;
    if (suffix != QLatin1String("xml"))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && firstElementName(file.read(32768)) == QLatin1String("device");
}
} // namespace

// Prefers the project the target is bound to at this moment over the session's, because the
// interface moves from project to project while several are debugged, and the answer must fit the
// one being served.
ProjectElement *HalvaneWindow::registerDescriptionProject(QString &configuration)
{
    if (targetInterface && targetInterface->boundProject()) {
        configuration = targetInterface->boundConfiguration();
        return targetInterface->boundProject();
    }
    configuration = debugSessionConfiguration();
    return debugSessionProjectElement();
}

// A hit counts as one more user, so each non-null result must be given back through
// releaseMemoryMap. An entry without a map, which registerMap leaves for a file without registers,
// counts as not found.
MemoryMap *HalvaneWindow::findRegisterMap(const QString &path)
{
    const auto found = registerMaps.find(path);
    if (found == registerMaps.end() || !found->second.map)
        return nullptr;
    ++found->second.useCount;
    return found->second.map.get();
}

// The cache owns the map, and the count starts at 1 for the caller that gets the pointer. An older
// entry under the same path is replaced and its map freed, so findRegisterMap must first have
// shown that no map is held there.
MemoryMap *HalvaneWindow::cacheRegisterMap(const QString &path, std::unique_ptr<MemoryMap> map)
{
    MemoryMap *held = map.get();
    registerMaps[path] = RegisterMapEntry{std::move(map), 1};
    return held;
}

// Tries three sources in order: the definition file the project names, its memory map file, and a
// description made for the core. A file that is named or located but cannot be loaded ends the
// search with error set, and the next source is not tried. nullptr with error untouched is no
// failure to report.
MemoryMap *HalvaneWindow::registerMap(QString &error)
{
    QString configuration;
    ProjectElement *project = registerDescriptionProject(configuration);
    if (!currentProjectSystem || !project)
        return nullptr;
    const QString file = projectProperty(project, "debug_register_definition_file", configuration, true);
    if (!file.isEmpty()) {
        if (MemoryMap *cached = findRegisterMap(file))
            return cached;
        if (!QFileInfo::exists(file)) {
            error = QStringLiteral("Cannot access ") + file;
            return nullptr;
        }
        // Only the type Default is checked against the file itself; an explicit type is taken at
        // its word.
        QString type = projectProperty(project, "debug_register_definition_file_type", configuration, true);
        if (type == QLatin1String("Default") && isSVDFile(file))
            type = QStringLiteral("SVD");
        std::unique_ptr<MemoryMap> map;
        if (type == QLatin1String("SVD")) {
            map.reset(loadRegisterDescription(project, configuration, file));
        } else {
            map = std::make_unique<MemoryMap>(systemMacros());
            if (!map->loadFile(file, QString(), false))
                map.reset();
        }
        if (!map) {
            error = QStringLiteral("Failed to load ") + file;
            return nullptr;
        }
        return cacheRegisterMap(file, std::move(map));
    }
    QString memoryMapFile;
    if (currentProjectSystem->locateMemoryMapFile(project, configuration, memoryMapFile, nullptr)) {
        if (MemoryMap *cached = findRegisterMap(memoryMapFile))
            return cached;
        const qint64 fileTime = QFileInfo(memoryMapFile).lastModified().toMSecsSinceEpoch();
        // findRegisterMap found no map, so an entry here is the mark of a file without register
        // groups. With a stored time of 1000, a file still at 1000 returns at once, while one
        // saved again at 2000 is loaded.
        const auto known = registerMaps.find(memoryMapFile);
        if (known != registerMaps.end() && known->second.fileTime == fileTime)
            return nullptr;
        auto map = std::make_unique<MemoryMap>(systemMacros());
        if (!map->loadFile(memoryMapFile, projectProperty(project, "linker_memory_map_macros", configuration, true),
                           true)) {
            error = QStringLiteral("Failed to load ") + memoryMapFile;
            return nullptr;
        }
        // A map without register groups describes no registers: the debugger shows none, and the
        // file is not read again until it changes.
        if (!MemoryMap::findElement(map->rootElement(), MemoryMapElement::RegisterGroup, nullptr, nullptr, true)) {
            registerMaps[memoryMapFile] = RegisterMapEntry{nullptr, 0, fileTime};
            return nullptr;
        }
        return cacheRegisterMap(memoryMapFile, std::move(map));
    }
    // The core description comes from no file, so it is shared under a null QString in place of a
    // path.
    if (MemoryMap *cached = findRegisterMap(QString()))
        return cached;
    std::unique_ptr<MemoryMap> core{createCoreRegisterDescription(project, configuration)};
    return core ? cacheRegisterMap(QString(), std::move(core)) : nullptr;
}

// Takes back one use of a map. With two users the count goes 2, 1, 0; at 0 the entry is erased and
// the map freed, so no pointer to it may be kept. A pointer the cache does not hold is ignored.
// Erasing makes the iterator invalid, so the loop must end there.
void HalvaneWindow::releaseMemoryMap(MemoryMap *map)
{
    for (auto entry = registerMaps.begin(); entry != registerMaps.end(); ++entry) {
        if (entry->second.map.get() != map)
            continue;
        if (--entry->second.useCount <= 0)
            registerMaps.erase(entry);
        return;
    }
}

// A project that names no file is no failure: nullptr comes back with error untouched.
XMLDocument *HalvaneWindow::loadCPURegisters(QString &error)
{
    QString configuration;
    ProjectElement *project = registerDescriptionProject(configuration);
    const QString path = projectProperty(project, "debug_cpu_registers_file", configuration, true);
    return path.isEmpty() ? nullptr : CPURegistersXMLPP2::load(path, systemMacros(), error);
}

bool HalvaneWindow::propertyConditionHolds(const XMLElement *element)
{
    TargetInterface *target = connectedTargetInterface();
    if (target && target->boundProject())
        return TargetPropertyFilter::conditionHolds(element, [target](const QString &name, const QString &text) {
            return target->projectPropertyEquals(name, true, QString(), text);
        });
    // The project whose description this is, as loadCPURegisters found it.
    QString configuration;
    ProjectElement *project = registerDescriptionProject(configuration);
    // Without a project each comparison is false, whatever text the condition asks for.
    return TargetPropertyFilter::conditionHolds(element, [&](const QString &name, const QString &text) {
        return project && projectProperty(project, name.toUtf8().constData(), configuration, true) == text;
    });
}

void HalvaneWindow::deleteXMLDocument(XMLDocument *document)
{
    delete document;
}

// A threads window without a script counts as none. Once this is true, the two methods below can
// use threadsWindow without a test of their own.
bool HalvaneWindow::threadsScriptAvailable()
{
    return threadsWindow && !threadsWindow->scriptPath().isEmpty();
}

uint64_t HalvaneWindow::threadLocalStorage()
{
    return threadsScriptAvailable() ? threadsWindow->threadLocalStorage() : 0;
}

QString HalvaneWindow::threadName(uint32_t id)
{
    return threadsScriptAvailable() ? threadsWindow->nameOf(id) : QString();
}
