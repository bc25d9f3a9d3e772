/*
 * Decides whether a target is still current with the options it was built with. optionsUpToDate
 * compares the times of recorded property changes and of option files with the target's time,
 * while optionValuesUnchanged compares a digest of the present option values with the one kept in
 * the directory's DependencyRecord. recordOptionValues stores that digest and has to run before
 * the step writes the target, because it notes the target's old time beside it. Both get their
 * digest from stepValuesDigest, so the same action and inputs must be given when storing and when
 * comparing.
 */
#include "BuildTargetChecks.h"
#include "Builder.h"
#include "PropertyChangeRecord.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "StandardProjectSystem.h"
#include "ChangeRecordIndex.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString kChanged = QStringLiteral(" property has changed.");
const QString kModified = QStringLiteral(" has been modified.");

// Expects a "/" in the target: "out/app.o" gives directory "out" and name "app.o", the key used in
// that directory's record.
void splitTarget(const QString &target, QString &directory, QString &name)
{
    const int slash = target.lastIndexOf(QLatin1Char('/'));
    directory = target.left(slash);
    name = target.mid(slash + 1);
}

bool isAncestorOrSelf(ProjectElement *ancestor, ProjectElement *element)
{
    for (; element; element = StandardProjectSystem::parentElement(element))
        if (element == ancestor)
            return true;
    return false;
}
}

// A change counts only when it is strictly later than the given time, was made on the element or
// one of its ancestors, and belongs to this configuration, to "Common" or to an inherited
// configuration.
bool StandardProjectSystem::changeMatches(const PropertyChangeRecord &record, ProjectElement *element,
                                          const QString &configuration, const QDateTime &time) const
{
    if (!(record.time > time) || !isAncestorOrSelf(record.element, element))
        return false;
    return record.configuration == configuration || record.configuration == QLatin1String("Common") ||
           inheritedConfigurations(element, configuration).contains(record.configuration);
}

bool StandardProjectSystem::optionsUpToDate(ProjectElement *element, const QString &configuration,
                                                  const QDateTime &targetTime, int buildAction, Builder *builder,
                                                  bool quiet)
{
    // Only the changes of the element and its ancestors after the target count; the earliest of them
    // is named, as the first change made after the target was built.
    changeIndex.refresh(propertyChangeRecords);
    // Converted once: the records are in UTC, and a local time would be converted in every comparison.
    const QDateTime since = targetTime.toUTC();
    const ChangeRecordIndex::Entry *earliest = nullptr;
    // Each owner has its own range of changes, so the earliest one is carried from owner to owner,
    // starting with the element itself.
    for (ProjectElement *owner = element; owner; owner = parentElement(owner)) {
        const auto range = changeIndex.changesAfter(owner, since);
        for (auto it = range.first; it != range.second; ++it) {
            const PropertyChangeRecord &record = *it->record;
            // Stops at the first record that cannot beat the one already found, which relies on
            // the range running from early to late. With a match at 10:05, a parent's record of
            // 10:02 is still examined, while one of 10:07 ends that parent's range. At equal times
            // the lower order wins.
            if (earliest && (earliest->record->time < record.time ||
                             (earliest->record->time == record.time && earliest->order < it->order)))
                break;
            // A change to a property value group counts for every action, without asking
            // affectsStepKind.
            const bool inSet = affectsStepKind(buildAction, record.propertyClass) ||
                               dynamic_cast<PropertyValueGroupClass *>(record.propertyClass);
            if (inSet && changeMatches(record, element, configuration, since)) {
                earliest = it;
                break;
            }
        }
    }
    if (earliest) {
        if (!quiet && builder)
            builder->message(earliest->record->propertyClass->shortDescription() + kChanged);
        return false;
    }
    // A property class that does not exist names no file, so it cannot make the target out of
    // date.
    const auto fileUpToDate = [&](const char *name) {
        PropertyClass *propertyClass = ProjectSystem::findPropertyClass(name);
        return !propertyClass || checkFileUpToDate(element, configuration, targetTime, propertyClass, builder, quiet);
    };
    // Option files are looked at only when no property change was found, since their contents can
    // change while the property naming them stays the same. The checks stop at the first modified
    // file, so at most one is reported.
    switch (buildAction) {
    case 2:
    case 3:
    case 4:
        return fileUpToDate("c_additional_options_from_file") && fileUpToDate("c_only_additional_options_from_file") &&
               fileUpToDate("cpp_only_additional_options_from_file") &&
               fileUpToDate("asm_additional_options_from_file");
    case 7:
        return fileUpToDate("linker_additional_options_from_file");
    default:
        return true;
    }
}

// Returns true when it has nothing to compare: records switched off, an action outside 0 to 10, or
// a target not yet in the record. targetTime has to be in the unit of fileTimeNanoseconds, because
// it is compared with the time that recordOptionValues stored.
bool StandardProjectSystem::optionValuesUnchanged(ProjectElement *element, const QString &configuration,
                                                  const QString &target, qint64 targetTime, int buildAction,
                                                  Builder *builder, bool quiet, const QStringList &inputs)
{
    if (!dependencyRecordsEnabled || buildAction < 0 || buildAction >= 11)
        return true;
    QString directory, name;
    splitTarget(target, directory, name);
    DependencyRecord &record = dependencyRecordFor(directory);
    const QByteArray digest = stepValuesDigest(element, configuration, buildAction, inputs);
    QByteArray built;
    qint64 timeBefore = 0;
    // A target the record does not know was built by other means: its options are taken as they are now.
    if (!record.findOptions(name, built, timeBefore)) {
        // The -1 marks the time as not known, so that later calls are decided by the digest
        // instead of taking the target for one that its build failed to write.
        record.storeOptions(name, digest, -1);
        return true;
    }
    // When the build that last began on it did not write it, it still has older options.
    if (built == digest && timeBefore != targetTime)
        return true;
    if (!quiet && builder)
        builder->note(QStringLiteral("Build options of '") + name + QStringLiteral("' have changed."));
    return false;
}

void StandardProjectSystem::recordOptionValues(ProjectElement *element, const QString &configuration,
                                               const QString &target, int buildAction, const QStringList &inputs)
{
    if (!dependencyRecordsEnabled || buildAction < 0 || buildAction >= 11)
        return;
    QString directory, name;
    splitTarget(target, directory, name);
    // Zero records that the target did not exist when its build began, so any file the step then
    // creates has a different time.
    qint64 time = 0;
    if (!fileTimeNanoseconds(target, time))
        time = 0;
    dependencyRecordFor(directory)
        .storeOptions(name, stepValuesDigest(element, configuration, buildAction, inputs), time);
}

QByteArray StandardProjectSystem::stepValuesDigest(ProjectElement *element, const QString &configuration,
                                                   int buildAction, const QStringList &inputs)
{
    const QByteArray options = optionValuesDigest(element, configuration, buildAction);
    if (inputs.isEmpty())
        return options;
    // The inputs are hashed in the given order, so reordering them also counts as a change.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(options);
    for (const QString &input : inputs) {
        hash.addData(input.toUtf8());
        // The zero byte ends each name; without it the inputs "ab", "c" and "a", "bc" would give
        // the same digest.
        hash.addData("\0", 1);
    }
    return hash.result();
}

QByteArray StandardProjectSystem::optionValuesDigest(ProjectElement *element, const QString &configuration,
                                                     int buildAction)
{
    const std::vector<PropertyClass *> &classes = stepClassesByName(buildAction);
    // While a build runs, the files below one holder of values share every value, so they share the digest.
    ProjectElement *holder = macroCacheEnabled ? BuildValueCache::valueHolder(element) : nullptr;
    if (holder)
        if (const BuildValueCache::Digest *known = buildValues.findDigest(holder, buildAction, configuration))
            if (known->classes == classes.size())
                return known->digest;
    QByteArray text;
    for (PropertyClass *propertyClass : classes) {
        text += propertyClass->latin1Name();
        text += '=';
        // Expanded: a macro given on the command line changes the commands without changing the text.
        text += getExpandedPropertyValue(element, propertyClass, configuration).toUtf8();
        // Ends each "name=value" pair, so that text cannot move from one value into the next name
        // unnoticed.
        text += '\0';
    }
    const QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha1);
    if (holder)
        buildValues.storeDigest(holder, buildAction, configuration, {digest, classes.size()});
    return digest;
}

const std::vector<PropertyClass *> &StandardProjectSystem::stepClassesByName(int buildAction)
{
    std::vector<PropertyClass *> &sorted = sortedStepClasses[buildAction];
    const std::set<PropertyClass *> &classes = propertySet[buildAction];
    // The set is ordered by address, which differs from run to run.
    if (sorted.size() != classes.size()) {
        sorted.assign(classes.begin(), classes.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const PropertyClass *a, const PropertyClass *b) { return a->name() < b->name(); });
    }
    return sorted;
}

// An unset name, a missing file and a file exactly as old as the target all count as up to date;
// only an existing file with a later time returns false.
bool StandardProjectSystem::checkFileUpToDate(ProjectElement *element, const QString &configuration,
                                              const QDateTime &targetTime, PropertyClass *propertyClass,
                                              Builder *builder, bool quiet)
{
    const QString file = getExpandedPropertyValue(element, propertyClass, configuration);
    if (file.isEmpty())
        return true;
    const QFileInfo info(file);
    if (!info.exists() || info.lastModified() <= targetTime)
        return true;
    if (!quiet && builder)
        builder->message(file + kModified);
    return false;
}

// Asks first whether the property's value changed and then, if checkFile is set, whether the file
// it names did. checkFile is for properties whose value is a file name.
bool StandardProjectSystem::checkPropertyUpToDate(ProjectElement *element, PropertyClass *propertyClass,
                                                  const QString &configuration, const QDateTime &targetTime,
                                                  Builder *builder, bool quiet, bool checkFile)
{
    if (!isPropertyUnchangedSince(element, propertyClass, configuration, targetTime)) {
        if (!quiet && builder)
            builder->message(propertyClass->shortDescription() + kChanged);
        return false;
    }
    return !checkFile || checkFileUpToDate(element, configuration, targetTime, propertyClass, builder, quiet);
}

namespace {
bool optionsUnchanged(StandardProjectSystem *system, ProjectElement *element, const QString &configuration,
                      const QDateTime &time, Builder *builder, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        PropertyClass *propertyClass = system->findPropertyClass(QString::fromLatin1(name));
        // Runs quietly and without the file check, as these values are levels and switches, not
        // file names. Names without a property class are skipped.
        if (propertyClass && !system->checkPropertyUpToDate(element, propertyClass, configuration, time, builder,
                                                             true, false))
            return false;
    }
    return true;
}
}

// Covers the same four properties that printfLibraryVariant reads, so a property added to the
// variant's name has to be added here too.
bool StandardProjectSystem::printfOptionsUnchanged(ProjectElement *element, const QString &configuration,
                                                   const QDateTime &time, Builder *builder)
{
    return optionsUnchanged(this, element, configuration, time, builder,
                            {"linker_printf_fmt_level", "linker_printf_fp_enabled",
                             "linker_printf_width_precision_supported", "linker_printf_wchar_enabled"});
}

bool StandardProjectSystem::scanfOptionsUnchanged(ProjectElement *element, const QString &configuration,
                                                  const QDateTime &time, Builder *builder)
{
    return optionsUnchanged(this, element, configuration, time, builder,
                            {"linker_scanf_fmt_level", "linker_scanf_character_group_matching_enabled"});
}
