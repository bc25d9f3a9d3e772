/*
 * Supplies the common ground of a target: plain default answers, its properties and their saving,
 * access to project settings, memory range checks, and the brackets around loading and debugging.
 * Settings are read through the bound project system, project and configuration, and come back
 * empty until setProjectSystem and setProject have been called. The same project and configuration
 * pick the segment list that memorySegments returns. beginLoad and endLoad have to be paired,
 * because their nesting count decides when the load scripts run and what isLoading answers. Errors
 * raised through throwError leave as HException.
 */
#include "TargetInterface.h"

#include "ConnectionPropertyClass.h"
#include "TargetInterfaceHelperFunctions.h"
#include "TargetInterfacePropertyValue.h"

#include "base/core/HException.h"
#include "base/core/TextTransforms.h"
#include "base/loadfile/LoadFileInterface.h"
#include "base/xml/XMLElement.h"
#include "target/memory/TargetMemoryInterface.h"
#include "project/StandardProjectSystem.h"
#include "project/elements/ProjectElement.h"
#include "settings/PropertyClass.h"


namespace {

// The default hook does nothing, so callPollHook can call pollHook without testing it for null.
void noPoll(TargetInterface *) {}

} // namespace

TargetInterface::TargetInterface(unsigned interfaceKind, const QString &name,
                                 TargetInterfaceHelperFunctions *helperFunctions)
    : name(name), kind(interfaceKind), helperFunctions(helperFunctions), pollHook(noPoll)
{
    deviceTypeProperty = std::make_unique<PropertyClass>(
        QString(), PropertyType::String, "Debugging", "Target", "Device Type",
        "The detected type of the currently connected target device.", QString(), 0);
    // Being read-only keeps the device type out of what save() writes; setDeviceTypeProperty still
    // changes it through the value object.
    deviceTypeProperty->setReadOnly(true);
    deviceTypeValue = std::make_unique<TargetInterfacePropertyValue>(deviceTypeProperty.get());
    // The target is passed on before a derived object is complete. This works because the
    // property's constructor only stores the pointer and calls the target later, when its
    // description or choices are wanted.
    connectionProperty = std::make_unique<ConnectionPropertyClass>(this);
    connectionValue = std::make_unique<TargetInterfacePropertyValue>(connectionProperty.get());
}

// Defined here because the unique_ptr members need the complete types of what they hold when they
// are destroyed, and this file includes them.
TargetInterface::~TargetInterface() = default;

void TargetInterface::setProjectSystem(StandardProjectSystem *system)
{
    projectSystem = system;
}

void TargetInterface::save(XMLElement *element)
{
    std::vector<PropertyValue *> values;
    savedProperties(values);
    for (PropertyValue *value : values) {
        PropertyClass *propertyClass = value->propertyClass();
        // Values equal to their default are left out, so a missing attribute stands for the
        // default.
        if (propertyClass->isReadOnly() || value->value() == propertyClass->defaultValue())
            continue;
        // The escaping here and the decoding in load() are a pair; changing one without the other
        // would alter saved values that contain markup characters.
        element->setAttribute(propertyClass->name().toUtf8().constData(),
                              QTx::escapeXML(value->value()).toUtf8().constData());
    }
}

bool TargetInterface::load(XMLElement *element)
{
    std::vector<PropertyValue *> values;
    properties(values);
    // A property whose attribute is missing keeps the value it has; it is not put back to its
    // default.
    for (PropertyValue *value : values) {
        const QByteArray key = value->propertyClass()->name().toUtf8();
        if (!key.isEmpty() && element->hasAttribute(key.constData()))
            value->setPropertyValue(QTx::decodeXMLEntities(QString::fromUtf8(element->attribute(key.constData()))));
    }
    return true;
}

bool TargetInterface::hasConnections() { return false; }
QString TargetInterface::connectionDescription() { return QString(); }
QStringList TargetInterface::connections() { return QStringList(); }

void TargetInterface::setConnection(const QString &text)
{
    connectionValue->setPropertyValue(text);
}

QString TargetInterface::connectionName()
{
    const QString chosen = connectionValue->value();
    if (hasConnections()) {
        const QStringList offered = connections();
        // A stored choice that is no longer offered gives way to the first one, but only if there
        // are several: with A and B offered, a stored C gives A, while with A alone it stays C.
        // The stored value itself is not changed.
        if (offered.size() > 1 && !offered.contains(chosen))
            return offered.first();
    }
    return chosen;
}

bool TargetInterface::connectionLost()
{
    return false;
}

void TargetInterface::connectTo(const QString &connection)
{
    connect(connection, false);
}

void TargetInterface::debugBegin()
{
    // Set before the begin script and, in debugEnd, cleared after the end script, so both scripts
    // run with the session marked active.
    debugSessionActive = true;
    debugBeginScript();
}

void TargetInterface::debugEnd()
{
    debugEndScript();
    debugSessionActive = false;
}

TargetMemoryInterface *TargetInterface::eepromMemoryInterface() { return nullptr; }
QStringList TargetInterface::applicableLoaders() { return QStringList(); }
bool TargetInterface::hasLoader() { return !applicableLoaders().isEmpty(); }
void TargetInterface::selectLoader(const QString &) {}

TargetMemoryInterface *TargetInterface::loaderMemoryInterface()
{
    return memoryInterface();
}

TargetMemoryInterface *TargetInterface::debugMemoryInterface()
{
    return memoryInterface();
}

void TargetInterface::flush() {}
TargetRegisterInterface *TargetInterface::registers() { return nullptr; }
bool TargetInterface::matchPartName(const QString &) { return true; }
unsigned TargetInterface::interfaceKind() { return kind; }

// Returns the earlier bits so that a caller can restore them. With kind 5 and mask 3, switching on
// gives 7 and switching off gives 4; both return 5.
unsigned TargetInterface::setInterfaceKindBits(unsigned mask, bool on)
{
    const unsigned old = kind;
    kind = on ? (kind | mask) : (kind & ~mask);
    return old;
}

bool TargetInterface::attach()
{
    return attachScript();
}

void TargetInterface::prepareLoad() {}
void TargetInterface::finishLoad() {}

void TargetInterface::checkLoadFileFits(LoadFileInterface *file)
{
    checkLoadSectionsFit(memoryInterface(), file->sections());
}

int TargetInterface::presentCount()
{
    return 0;
}

TargetIcon TargetInterface::icon()
{
    return TargetIcon::connectionSign(connected());
}

bool TargetInterface::isConnected()
{
    return connected();
}

// The list depends on the moment: the device type appears only while connected, and the connection
// only when the target has connections. The values stay owned by this object, so the list must not
// outlive it.
void TargetInterface::properties(std::vector<PropertyValue *> &list)
{
    if (connected())
        list.push_back(deviceTypeValue.get());
    if (hasConnections())
        list.push_back(connectionValue.get());
}

void TargetInterface::savedProperties(std::vector<PropertyValue *> &list)
{
    properties(list);
}

void TargetInterface::idleCallback()
{
    if (helperFunctions)
        helperFunctions->processEvents();
}

QString TargetInterface::formatAddress(uint64_t address)
{
    return helperFunctions->formatAddress(address);
}

void TargetInterface::setProject(ProjectElement *boundProject, const QString &boundConfiguration)
{
    project = boundProject;
    configuration = boundConfiguration;
}

void TargetInterface::setConnected(bool) {}

// A section is left out of loading if the semicolon-separated project setting holds either its own
// name or the name of the memory segment it lies in. Names have to match exactly, including case.
bool TargetInterface::isNoLoadSection(const char *sectionName, uint64_t address, uint32_t size)
{
    const QString value = getProjectProperty("target_loader_no_load_sections", false, loaderConfiguration());
    if (value.isEmpty())
        return false;
    const QStringList names = value.split(';', Qt::SkipEmptyParts);
    if (sectionName && *sectionName && names.contains(QString::fromUtf8(sectionName)))
        return true;
    TargetMemoryInterface *memory = memoryInterface();
    if (!memory)
        return false;
    // The range is given by its last address, not the one after it: 0x1000 with size 0x100 ends at
    // 0x10FF. checkLoadSectionsFit skips empty sections before it calls this.
    const MemorySegment *segment = memory->memorySegments().findRange(address, address + size - 1);
    return segment && segment->name() && *segment->name() && names.contains(QString::fromUtf8(segment->name()));
}

bool TargetInterface::isLoading()
{
    return loadNesting > 0;
}

QString TargetInterface::loaderConfiguration() { return QString(); }

bool TargetInterface::projectPropertyEquals(const QString &propertyName, bool expand, const QString &config,
                                            const QString &text)
{
    return getProjectProperty(propertyName, expand, config) == text;
}

void *TargetInterface::rttInterface() { return nullptr; }
void *TargetInterface::commsInterface() { return nullptr; }

void TargetInterface::throwError(const QString &text)
{
    throw HException(text.toStdString());
}

void TargetInterface::throwError(const std::string &text)
{
    throw HException(text);
}

void TargetInterface::throwError(const char *text)
{
    throw HException(text);
}

QString TargetInterface::propertyValue(PropertyClass *propertyClass, bool expand, const QString &config)
{
    if (!projectSystem || !project || configuration.isEmpty() || !propertyClass)
        return QString();
    // An empty config means the bound configuration, which is why the test above insists on having
    // one even when config is given.
    const QString used = config.isEmpty() ? configuration : config;
    return expand ? projectSystem->getExpandedPropertyValue(project, propertyClass, used)
                  : projectSystem->getPropertyValue(project, propertyClass, used);
}

QString TargetInterface::expandMacros(const QString &text)
{
    return helperFunctions ? helperFunctions->expandMacros(text) : text;
}

QString TargetInterface::getProjectProperty(const QString &propertyName, bool expand, const QString &config)
{
    // The property is looked up in three steps: by name in the project system, then among those
    // known for the project and configuration, and last as a plain attribute of the project.
    if (!projectSystem)
        return QString();
    PropertyClass *propertyClass = projectSystem->findPropertyClass(propertyName);
    if (!propertyClass && project)
        propertyClass = projectSystem->findPropertyClassFor(project, config.isEmpty() ? configuration : config,
                                                            propertyName, false);
    if (propertyClass)
        return propertyValue(propertyClass, expand, config);
    if (!project)
        return QString();
    // Without a property class there is nothing to expand or to choose by configuration, so expand
    // and config have no effect here. The attribute comes from the Common configuration if there
    // is one, otherwise from the project element.
    const ProjectElement *common = StandardProjectSystem::configurationElement(project, "Common");
    return StandardProjectSystem::getAttribute(common ? common : project, propertyName);
}

QString TargetInterface::projectSystemValue()
{
    if (!projectSystem || !project)
        return QString();
    return projectSystem->debugProjectName(project, configuration);
}

void TargetInterface::setDeviceTypeProperty(const QString &text)
{
    deviceTypeValue->setPropertyValue(text);
}

QString TargetInterface::deviceType() const
{
    return deviceTypeValue->value();
}

void TargetInterface::beginLoad(const void *context)
{
    // Only the outermost call prepares the load; inner ones just count, so they keep the outer
    // context and erased ranges. The count goes up before prepareLoad and the begin script, so
    // isLoading() is already true in both.
    if (loadNesting++ != 0)
        return;
    loadContext = context;
    erasedRanges.clear();
    wholeMemoryErasedRanges.clear();
    prepareLoad();
    loadBeginScript();
}

void TargetInterface::endLoad()
{
    // The count goes down on leaving the method, even when finishLoad or the end script throws;
    // otherwise the target would seem to be loading for good and the next beginLoad would skip its
    // preparation.
    struct Decrement {
        int &depth;
        ~Decrement() { --depth; }
    } decrement{loadNesting};
    // Still 1 during the outermost end, so isLoading() holds while finishLoad and the end script
    // run. The load context is already gone by then.
    if (loadNesting == 1) {
        loadContext = nullptr;
        finishLoad();
        loadEndScript();
    }
}

MemorySegmentList &TargetInterface::memorySegments()
{
    for (MemorySegmentCacheEntry &entry : memorySegmentCache)
        if (entry.project == project && entry.configuration == configuration)
            return *entry.segments;
    // The list is held by pointer, so references returned earlier stay valid when the cache grows.
    // Without a project an empty list is cached.
    memorySegmentCache.push_back({project, configuration, std::make_unique<MemorySegmentList>()});
    MemorySegmentCacheEntry &entry = memorySegmentCache.back();
    if (projectSystem && project)
        projectSystem->memorySegments(project, configuration, true, *entry.segments);
    return *entry.segments;
}

void TargetInterface::clearMemorySegmentsCache()
{
    // This destroys the lists, so references obtained from memorySegments() must not be used
    // afterwards.
    memorySegmentCache.clear();
}

void TargetInterface::checkLoadSectionsFit(TargetMemoryInterface *memory, const LoadFileSections &sections)
{
    // The check runs only if the project asks for it and the target describes some memory; with no
    // segments every section would fail.
    if (!memory || memory->memorySegments().count() == 0
        || getProjectProperty("target_check_load_sections_fit", false) != "Yes")
        return;
    for (const auto &section : sections) {
        // An empty section has no last address to check, and nothing to load.
        if (section->size() == 0)
            continue;
        const uint64_t first = section->address();
        // A section at 0x08000000 with size 0x400 has 0x080003FF as its last address. The first
        // section that does not fit ends the check with an exception.
        const uint64_t last = first + section->size() - 1;
        if (isNoLoadSection(section->name(), first, section->size()))
            continue;
        if (!memory->memorySegments().findRange(first, last))
            throwError(QString::asprintf("The 0x%08llX - 0x%08llX load section does not fit the target description.",
                                         static_cast<unsigned long long>(first),
                                         static_cast<unsigned long long>(last)));
    }
}

void TargetInterface::reconnect()
{
    if (!connected())
        return;
    disconnect();
    // The name is worked out after disconnecting, so it is chosen from the connections offered at
    // that point. A target that was not connected is left alone.
    connect(connectionName(), true);
}

void TargetInterface::callPollHook()
{
    pollHook(this);
}

QStringList TargetInterface::runExtrasScript()
{
    QStringList names;
    if (!isConnected())
        return names;
    const QString script = getProjectProperty("target_extras_script", false);
    // The whole result is kept in extras, where runExtraScript later finds the script text by
    // name, so this has to run first.
    if (script.isEmpty())
        return names;
    // Read as pairs: each entry's name, then its script text.
    extras = executeScript("Executing target extras script", script, false, QStringList());
    for (int i = 0; i < extras.size(); i += 2)
        names << extras[i];
    return names;
}

void TargetInterface::runExtraScript(const QString &name)
{
    // The bound ensures that a name has its script text behind it. If names repeat, the first one
    // is run; an unknown name does nothing.
    for (int i = 0; i + 1 < extras.size(); i += 2)
        if (extras[i] == name) {
            runTargetScript("Executing target extra " + name, extras[i + 1], false, "Extra+(" + name + ")");
            return;
        }
}

namespace {

// The access kind a segment must have for the direction, besides read/write.
bool accessible(const MemorySegment *segment, bool forRead)
{
    // The segment must not be null. Read-write serves both directions, while any other kind has to
    // match the one asked for.
    return segment->access() == MemorySegment::ReadWrite ||
           segment->access() == (forRead ? MemorySegment::ReadOnly : MemorySegment::WriteOnly);
}

} // namespace

bool TargetInterface::isReadOnlyRange(TargetMemoryInterface *memory, uint64_t address, uint32_t length)
{
    const MemorySegment *segment = memory->memorySegments().findRange(address, address + length - 1);
    // A range for which no segment is found counts as not read-only.
    return segment && segment->access() == MemorySegment::ReadOnly;
}

// Returns false if the whole range may be accessed and true if it may not, or only in part. On
// true, segment is the accessible segment found at one end of the range, or null if there is none
// to offer.
bool TargetInterface::checkRangeAccess(TargetMemoryInterface *memory, uint64_t start, uint32_t length, bool forRead,
                                       const MemorySegment *&segment)
{
    const MemorySegmentList &segments = memory->memorySegments();
    // A 32-bit range past the top of the address space goes on at 0.
    const uint64_t end = start <= 0xFFFFFFFF ? uint32_t(start + length - 1) : start + length - 1;
    // For a start of 0xFFFFFFF0 and a length of 0x20, the end computed above is 0x0000000F, so the
    // two ends can lie in segments at opposite ends of memory.
    const MemorySegment *first = segments.find(start);
    const MemorySegment *last = segments.find(end);
    segment = nullptr;
    // The start lies outside all segments, so the range fails as a whole, but an accessible
    // segment at its end is still reported.
    if (!first) {
        if (last && accessible(last, forRead))
            segment = last;
        return true;
    }
    if (!accessible(first, forRead))
        return true;
    segment = first;
    if (first == last)
        return false;
    // Only one segment, or the wrap from the top of the address space to 0, covers a range.
    if (!last || first->end() != 0xFFFFFFFF || last->start() != 0)
        return true;
    // Reached only for the wrap, where the start's segment has passed its test and the one at 0
    // decides.
    return !accessible(last, forRead);
}
