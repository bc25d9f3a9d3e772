/*
 * Finds the value a property has for an element in a configuration, and stores, removes, logs and
 * undoes such values. Reads climb from the element through its parents and use a cache while a
 * build runs. Writes go to the configuration element below the asked element, log the old value
 * when recording is on, and end in notifyPropertyChange, which empties the build cache before it
 * tells the listeners. The log is kept newest first; revertPropertyChanges and hasChangesSince
 * both depend on that order.
 */
#include "ProjectElement.h"
#include "ProjectSystemHelpers.h"
#include "PropertyChangeRecord.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"
#include "BuildValueCache.h"

#include <algorithm>
#include <iterator>

namespace {
const QString kCommon = QStringLiteral("Common");
const QStringList kNoConfigurations;

// The inherited list recorded for the configuration nearest above the element's solution.
const QStringList &inheritedList(ProjectElement *element, const QString &configuration)
{
    for (ProjectElement *owner = StandardProjectSystem::solutionOf(element); owner;
         owner = StandardProjectSystem::parentElement(owner)) {
        // An empty list counts as none recorded, and the climb goes on. getPropertyList, in
        // contrast, stops at the element's own solution.
        auto it = owner->inheritedConfigurations.constFind(configuration);
        if (it != owner->inheritedConfigurations.constEnd() && !it->isEmpty())
            return *it;
    }
    return kNoConfigurations;
}
}

QStringList StandardProjectSystem::inheritedConfigurations(ProjectElement *element,
                                                           const QString &configuration) const
{
    return getPropertyList(element, configuration);
}

// The result is a list of configuration names, not of property values: those recorded in the
// element's own solution for the given configuration. It is empty without a solution or an entry.
QStringList StandardProjectSystem::getPropertyList(ProjectElement *element, const QString &configuration) const
{
    ProjectElement *owner = solutionOf(element);
    return owner ? owner->inheritedConfigurations.value(configuration) : QStringList();
}

// The full lookup runs outside a build, without an element, and when a trace is wanted, since the
// cache keeps values and not where they were found. Otherwise the value is sought under the
// holder, then the giver, and looked up when both miss. It ends up under both, so the next element
// with the same giver finds it.
QString StandardProjectSystem::getPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                                const QString &configuration, PropertyValueTrace *trace)
{
    if (!macroCacheEnabled || trace || !element)
        return lookUpPropertyValue(element, propertyClass, configuration, trace);
    ProjectElement *holder = BuildValueCache::valueHolder(element);
    if (const QString *value = buildValues.findValue(holder, propertyClass, configuration))
        return *value;
    // An element with values of other properties only has the value of the nearest one above that
    // gives this property, which other elements share.
    ProjectElement *giver = BuildValueCache::propertyHolder(holder, propertyClass->latin1Name());
    QString value;
    if (const QString *shared = giver != holder ? buildValues.findValue(giver, propertyClass, configuration) : nullptr) {
        value = *shared;
    } else {
        value = lookUpPropertyValue(element, propertyClass, configuration, nullptr);
        buildValues.storeValue(giver, propertyClass, configuration, value);
    }
    buildValues.storeValue(holder, propertyClass, configuration, value);
    return value;
}

// The caches are emptied on entry as well as at the end, so nothing found before a build is used
// in it and no values stay cached after it.
void StandardProjectSystem::setInBuild(bool inBuild)
{
    macroCacheEnabled = inBuild;
    macroCacheElement = nullptr;
    macroCacheConfiguration.clear();
    buildValues.clear();
}

// On each element the asked configuration comes first, then its inherited ones in list order, then
// "Common", and only then the parent. With "Debug" inheriting from "Base", a file's "Common" value
// thus wins over its project's "Debug" value. The first hit ends the search for an ordinary
// property, while a list property climbs to the top and gathers its parts in accumulated. With
// nothing found, the fallback is asked, and the class default comes last.
QString StandardProjectSystem::lookUpPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                                   const QString &configuration, PropertyValueTrace *trace)
{
    // A class that is not configurable is stored in "Common" only, which every lookup reaches; a value
    // an older file keeps in another configuration still counts there.
    const bool isList = propertyClass->type() == PropertyType::StringList;
    QString accumulated;
    // Every element below one solution shares its list; it is looked up again only above a solution.
    const QStringList *inherited = nullptr;
    // Asked for "Common" itself, the loop reads one configuration per element; a second read of
    // "Common" would gather the parts of a list twice.
    const bool askedCommon = configuration == kCommon;
    for (ProjectElement *current = element; current; current = parentElement(current)) {
        const bool leavingSolution = isSolution(current);
        if (!current->configurations.isEmpty()) {
            if (current->findOwnPropertyValue(configuration, propertyClass, accumulated, trace) && !isList)
                return accumulated;
            if (!askedCommon) {
                if (!inherited)
                    inherited = &inheritedList(current, configuration);
                for (const QString &other : *inherited)
                    if (current->findOwnPropertyValue(other, propertyClass, accumulated, trace) && !isList)
                        return accumulated;
                if (current->findOwnPropertyValue(kCommon, propertyClass, accumulated, trace) && !isList)
                    return accumulated;
            }
        }
        // The solution itself is still read with the list used below it; the parent above needs a
        // fresh one.
        if (leavingSolution)
            inherited = nullptr;
    }
    // Only a list property gets here with a value. The test is for null, so an empty but non-null
    // text still keeps the fallback and the default out.
    if (!accumulated.isNull())
        return accumulated;
    QString fallback;
    if (fallbackPropertyValue(element, configuration, propertyClass, fallback)) {
        if (trace)
            trace->push_back({fallback, QString(), nullptr});
        return fallback;
    }
    if (trace)
        trace->push_back({propertyClass->defaultValue(), QString(), nullptr});
    return propertyClass->defaultValue();
}

// Reads just the element's own value, without parents, inherited configurations or defaults. The
// result stays null when nothing is stored; the change log keeps that null so that a revert knows
// there was no value.
QString StandardProjectSystem::getElementPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                                       const QString &askedConfiguration)
{
    const QString &configuration = propertyClass->valueConfiguration(askedConfiguration);
    QString value;
    if (element)
        element->findOwnPropertyValue(configuration, propertyClass, value, nullptr);
    return value;
}

// True when an element gives the value, false for the fallback and the class default, whose trace
// entries carry no element. The value is filled in either way.
bool StandardProjectSystem::testPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                              const QString &configuration, QString &value)
{
    PropertyValueTrace trace;
    value = getPropertyValue(element, propertyClass, configuration, &trace);
    return !trace.empty() && trace.front().element;
}

QString StandardProjectSystem::getExpandedPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                                        const QString &configuration)
{
    const QString value = getPropertyValue(element, propertyClass, configuration);
    // The shared map exists only when none of its values refers to an element's own macros.
    if (!value.contains(QLatin1Char('$')) || !sharedBuildMacros(element, configuration))
        return expandMacros(element, value, configuration);
    // While a build runs, a value that names none of an element's own macros expands the same for
    // every element sharing the macro map.
    const BuildValueCache::TracedValue *cached =
        buildValues.findExpandedValue(macroHolder(element), propertyClass, configuration);
    // Elements sharing the macro map can hold different values for the same property, so the raw
    // value must match: after "$(OutDir)/a" from one element, another's "$(OutDir)/b" is expanded
    // anew. A match marked own is expanded again too, as its stored text was made for the element
    // that stored it.
    if (cached && cached->value == value)
        return cached->own ? expandMacros(element, value, configuration) : cached->text;
    const bool own = std::any_of(std::begin(kElementMacroNames), std::end(kElementMacroNames),
                                 [&](const char *name) { return value.contains(QLatin1String(name)); });
    const QString expanded = expandMacros(element, value, configuration);
    buildValues.storeExpandedValue(macroHolder(element), propertyClass, configuration, {value, own, expanded});
    return expanded;
}

QString StandardProjectSystem::getProjectType(ProjectElement *element, const QString &configuration)
{
    return getPropertyValue(element, projectTypeClass, configuration);
}

// "Default" depends on the project type: true for "Library", false for "Staging". Of the other
// values only "Yes" allows it, so an empty or unknown one means no.
bool StandardProjectSystem::canBuildInParallel(ProjectElement *element, const QString &configuration)
{
    const QString value = getPropertyValue(element, canBuildInParallelClass, configuration);
    if (value == QLatin1String("Default")) {
        const QString type = getProjectType(element, configuration);
        return type != QLatin1String("Staging") && type != QLatin1String("Combining");
    }
    return value == QLatin1String("Yes");
}

QString StandardProjectSystem::getFileCodec(ProjectElement *element)
{
    return element ? getPropertyValue(element, fileCodecClass, kCommon) : QString();
}

// The setter and the remover call this once the change is stored. With a null propertyClass the
// path invalidation is skipped, and the null is passed on to the helpers and filters.
void StandardProjectSystem::notifyPropertyChange(ProjectElement *element, const QString &configuration,
                                                 PropertyClass *propertyClass)
{
    // The listeners see the paths, macros and values as they are now.
    buildValues.clear();
    if (solutionOpen) {
        invalidateElementCaches(element, configuration);
        // The project's files resolve against its directory and macros: their rows show them again.
        if (propertyClass && (propertyClass == projectDirectoryClass || propertyClass == macrosClass))
            invalidateCachedPaths(projectOf(element));
    }
    if (helpers)
        helpers->propertyChanged(element, configuration, propertyClass);
    for (PropertyValueFilter *filter : propertyFilters)
        filter->propertyValueChanged(element, configuration, propertyClass);
}

// The record names the parent element and the configuration rather than the configuration element
// below, because a removal may delete that one and a revert may have to create it again.
void StandardProjectSystem::recordChange(ProjectElement *element, PropertyClass *propertyClass,
                                         const QString &configuration, const QString &oldValue,
                                         bool elementModified, bool configurationModified)
{
    auto record = std::make_unique<PropertyChangeRecord>();
    record->element = element;
    record->propertyClass = propertyClass;
    record->configuration = configuration;
    record->time = QDateTime::currentDateTimeUtc();
    record->oldValue = oldValue;
    record->elementModified = elementModified;
    record->configurationModified = configurationModified;
    propertyChangeRecords.add(std::move(record));
}

void StandardProjectSystem::setElementPropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                                    const QString &askedConfiguration, const QString &value)
{
    const QString &configuration = propertyClass->valueConfiguration(askedConfiguration);
    const bool recorded = solutionOpen && propertyChangesRecorded;
    const QString oldValue = recorded ? getElementPropertyValue(element, propertyClass, configuration) : QString();
    // Read before createElement below, so that the log holds the flag from before the change
    // began.
    const bool elementModified = element->modified;
    ProjectElement *child = configurationElement(element, configuration);
    if (!child)
        child = createElement(element, configuration, 4);
    const bool childModified = child->modified;
    child->XMLElement::setAttribute(propertyClass->latin1Name().constData(), value.toUtf8().constData());
    if (solutionOpen)
        child->modified = true;
    if (recorded)
        recordChange(element, propertyClass, configuration, oldValue, elementModified, childModified);
    notifyPropertyChange(element, configuration, propertyClass);
}

void StandardProjectSystem::removePropertyValue(ProjectElement *element, PropertyClass *propertyClass,
                                                const QString &askedConfiguration)
{
    const QString &configuration = propertyClass->valueConfiguration(askedConfiguration);
    const bool recorded = solutionOpen && propertyChangesRecorded;
    const QString oldValue = recorded ? getElementPropertyValue(element, propertyClass, configuration) : QString();
    const bool elementModified = element->modified;
    bool childModified = false;
    if (ProjectElement *child = configurationElement(element, configuration)) {
        childModified = child->modified;
        child->attributeMap.remove(propertyClass->latin1Name().constData());
        if (solutionOpen)
            child->modified = true;
        // With a single attribute left, no property value remains beside the name, so the element
        // is detached and then deleted, and older pointers to it become invalid. A solution keeps
        // its configuration elements even when they are this bare.
        if (child->attributeMap.size() == 1 && !isSolution(element)) {
            element->removeChildElement(child);
            delete child;
        }
    }
    if (recorded)
        recordChange(element, propertyClass, configuration, oldValue, elementModified, childModified);
    notifyPropertyChange(element, configuration, propertyClass);
}

// Undoes the changes made at or after the given time, newest first. After A, B, C the log holds
// old value B, then A: B is set, then A, which restores the state before the first change.
void StandardProjectSystem::revertPropertyChanges(const QDateTime &time)
{
    // Records added by the undoing calls go in front; the walk follows the records that were there.
    std::vector<PropertyChangeRecord *> undone;
    const QDateTime since = time.toUTC();
    for (auto &record : propertyChangeRecords) {
        if (record->time < since)
            break;
        undone.push_back(record.get());
    }
    for (PropertyChangeRecord *record : undone) {
        // Null means that the element had no value of its own, so it is removed; an empty text was
        // a stored value and is written back.
        if (record->oldValue.isNull())
            removePropertyValue(record->element, record->propertyClass, record->configuration);
        else
            setElementPropertyValue(record->element, record->propertyClass, record->configuration, record->oldValue);
        // The undoing call has just marked the configuration element as modified, so the flags are
        // put back after it. The element is looked up again because the call may have created or
        // deleted it.
        if (solutionOpen) {
            record->element->modified = record->elementModified;
            if (ProjectElement *child = configurationElement(record->element, record->configuration))
                child->modified = record->configurationModified;
        }
        if (helpers)
            helpers->propertyReverted(record->element, record->configuration, record->propertyClass);
    }
    // Dropped together: a search of the log per record would make a large revert quadratic.
    propertyChangeRecords.remove(std::unordered_set<const PropertyChangeRecord *>(undone.begin(), undone.end()));
}

// The newest record decides. One made exactly at the given time counts, as it does in
// revertPropertyChanges.
bool StandardProjectSystem::hasChangesSince(const QDateTime &time) const
{
    return !propertyChangeRecords.empty() && !(propertyChangeRecords.front()->time < time.toUTC());
}

// Extends the element's own value, not what it would inherit: own "A" with text "B" stores "A;B",
// and without an own value just "B" is stored.
void StandardProjectSystem::appendPropertyValue(ProjectElement *element, const QString &configuration,
                                                PropertyClass *propertyClass, const QString &text)
{
    const QString own = getElementPropertyValue(element, propertyClass, configuration);
    setElementPropertyValue(element, propertyClass, configuration,
                            own.isEmpty() ? text : own + QLatin1Char(';') + text);
}
