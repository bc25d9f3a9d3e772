/*
 * Turns option records into property classes and hands them to a project system. createClasses
 * takes each record through createClass, which works out the choices, picks the kind of class and
 * applies the flags; it then registers or merely keeps the class, stores it in its member and
 * enters it in the rebuild sets. Constant texts pass through caches that belong to the thread, so
 * classes made from the same constants share their strings.
 */
#include "ProjectOptionSchema.h"
#include "ProjectPropertyClass.h"
#include "ProjectSystem.h"

#include <base/core/FileNameClasses.h>
#include <settings/BuildOutputFileNamePropertyClass.h>
#include <settings/FilterPropertyClass.h>
#include <settings/MacroPropertyClass.h>

#include <QHash>

#include <cstring>

namespace OptionSchema {

namespace {
QString text(const char *latin1)
{
    return latin1 ? QString::fromLatin1(latin1) : QString();
}

// Pages, groups, defaults and choices are constants that many records share: each is made once per thread
// and the classes share it.
struct SharedTexts
{
    // The caches compare addresses, not characters. A key must therefore be a constant that
    // outlives the thread's cache and does not change; a reused buffer would bring back the text
    // first stored for it.
    QHash<const char *, QString> pages;
    QHash<const char *, QString> groups;
    QHash<const char *, QString> plain;
    QHash<const char *, QStringList> choices;
};

SharedTexts &sharedTexts()
{
    // One set of caches per thread, so lookups and inserts need no lock.
    thread_local SharedTexts texts;
    return texts;
}

// The value kept for the constant, made by `make` the first time it is asked for.
template <class Value, class Make>
Value sharedValue(QHash<const char *, Value> &values, const char *key, Make make)
{
    auto found = values.constFind(key);
    if (found != values.constEnd())
        return *found;
    return *values.insert(key, make());
}

QString sharedText(QHash<const char *, QString> &texts, const char *latin1)
{
    return latin1 ? sharedValue(texts, latin1, [latin1] { return QString::fromLatin1(latin1); }) : QString();
}

// A page or group is shared as the classes show it, which they then keep without a copy of their own,
// unless showing it again would change it.
QString sharedShownText(QHash<const char *, QString> &texts, const char *latin1,
                        QString (*shownText)(const QString &))
{
    if (!latin1)
        return QString();
    return sharedValue(texts, latin1, [latin1, shownText] {
        const QString raw = QString::fromLatin1(latin1);
        const QString shown = shownText(raw);
        // Keeps the shown form only if a second pass leaves it alone. If a pass removed one
        // leading mark, "--x" would show as "-x" and then as "x", so the raw text would be kept.
        return shownText(shown) == shown ? shown : raw;
    });
}

QStringList choicesOf(const Record &record, const ChoiceLists &lists)
{
    switch (record.choiceSource) {
    case Choices::ProjectTypes:
        return lists.projectTypes;
    case Choices::FileTypes:
        return QStringList(QStringLiteral("Default")) + lists.fileTypes;
    case Choices::PaletteColours:
        return paletteColourNames();
    case Choices::TextEncodings:
        return textEncodingNames(true, true);
    case Choices::LoadFileTypes:
        return QStringList(QStringLiteral("Detect")) + lists.loadFileTypes;
    case Choices::Fixed:
        break;
    }
    if (record.type == PropertyType::Boolean) {
        // Every Boolean class shares the one list.
        static const QStringList noYes{QStringLiteral("No"), QStringLiteral("Yes")};
        return noYes;
    }
    // Without a list of its own the record gets no choices, which suits types that have none and
    // enumerations filled in later.
    if (!record.choices)
        return QStringList();
    return sharedValue(sharedTexts().choices, record.choices,
                       [&record] { return text(record.choices).split(QLatin1Char(';')); });
}

// A class of the record's own texts.
PropertyClass *newPlainClassOf(const Record &record, const QStringList &choices, const QString &longText)
{
    // Only page, group and default go through the caches. Name and short text are converted
    // afresh, so a caller may build them in temporary buffers.
    SharedTexts &shared = sharedTexts();
    const QString page = sharedShownText(shared.pages, record.page, PropertyClass::normalizedPage);
    const QString group = sharedShownText(shared.groups, record.group, PropertyClass::normalizedGroup);
    const QString defaultValue = sharedText(shared.plain, record.defaultValue);
    // Every integer range runs from 1 to 1000. The default arrives as text and is converted, so
    // "25" becomes 25.
    if (record.type == PropertyType::IntegerRange)
        return new PropertyClass(text(record.name), record.type, 1, 1000, page, group, text(record.shortText),
                                 longText, defaultValue.toInt(), QString(), QString(), record.order);
    // A mapped member also demands this class, because createClasses casts to it without a check.
    if ((record.flags & CommandLineMap) || record.member.mapped)
        return new ProjectPropertyClass(text(record.name), record.type, choices, page, group,
                                        text(record.shortText), longText, defaultValue, record.order, 0);
    return new PropertyClass(text(record.name), record.type, choices, page, group, text(record.shortText),
                             longText, defaultValue, record.order, 0);
}

// Only the property pages show a long text: the record's own is kept unconverted until asked for, and only
// a text made for the class (the choices joined to it) is passed on.
PropertyClass *newPlainClass(const Record &record, const QStringList &choices, const QString &longText)
{
    PropertyClass *propertyClass = newPlainClassOf(record, choices, longText);
    // A null long text means that none was made for this class. The record's pointer is then
    // passed on unconverted, so it must point at a lasting constant.
    if (longText.isNull() && record.longText)
        propertyClass->setLongDescriptionLatin1(record.longText);
    return propertyClass;
}

// The few options whose class is not a plain one.
PropertyClass *newClass(const Record &record, const QStringList &choices, const QString &longText)
{
    // These two are recognised by name and ignore the record's page, group, default and texts. Its
    // flags and special value are still applied in createClass.
    if (std::strcmp(record.name, "filter") == 0)
        return new FilterPropertyClass;
    if (std::strcmp(record.name, "build_output_file_name") == 0)
        return new BuildOutputFileNamePropertyClass;
    return newPlainClass(record, choices, longText);
}
}

QStringList paletteColourNames()
{
    return {QStringLiteral("Red"),         QStringLiteral("Orange"),      QStringLiteral("Peach"),
            QStringLiteral("Yellow"),      QStringLiteral("Green"),       QStringLiteral("Teal"),
            QStringLiteral("Olive"),       QStringLiteral("Blue"),        QStringLiteral("Purple"),
            QStringLiteral("Maroon"),      QStringLiteral("Steel"),       QStringLiteral("Dark Steel"),
            QStringLiteral("Gray"),        QStringLiteral("Dark Gray"),   QStringLiteral("Charcoal"),
            QStringLiteral("Dark Red"),    QStringLiteral("Dark Orange"), QStringLiteral("Dark Peach"),
            QStringLiteral("Dark Yellow"), QStringLiteral("Dark Green"),  QStringLiteral("Dark Teal"),
            QStringLiteral("Dark Olive"),  QStringLiteral("Dark Blue"),   QStringLiteral("Dark Purple"),
            QStringLiteral("Dark Maroon")};
}

PropertyClass *createClass(const Record &record, const ChoiceLists &lists)
{
    QStringList choices = choicesOf(record, lists);
    QString longText;
    // The record's text must end with an open bold tag, which the added end closes. Load file
    // types A and B read "Detect, A, B".
    if (record.flags & ChoicesInLongText)
        longText = text(record.longText) + choices.join(QStringLiteral(", ")) + QStringLiteral("</b>.");
    PropertyClass *propertyClass = newClass(record, choices, longText);
    if (record.flags & NotConfigurable)
        propertyClass->setConfigurable(false);
    if (record.flags & ReadOnly)
        propertyClass->setReadOnly(true);
    if (record.flags & RefreshOnChange)
        propertyClass->setRefreshOnChange(true);
    if (record.flags & EditableChoices)
        propertyClass->setExtraFlag(1);
    if (record.specialValue)
        propertyClass->setSpecialValueText(text(record.specialValue));
    return propertyClass;
}

void createClasses(ProjectSystem &system, const Record *table, size_t count, const ChoiceLists &lists,
                   std::set<PropertyClass *> *rebuildSets)
{
    for (const Record *record = table; record != table + count; ++record) {
        PropertyClass *propertyClass = createClass(*record, lists);
        if (record->flags & NotRegistered)
            system.keepClass(propertyClass);
        else
            system.addOwnedClass(propertyClass);
        // Stored after ownership has passed to the system, so the member is a plain pointer to a
        // class the system owns.
        if (record->member.plain)
            system.*(record->member.plain) = propertyClass;
        else if (record->member.mapped)
            system.*(record->member.mapped) = static_cast<ProjectPropertyClass *>(propertyClass);
        if (rebuildSets)
            addToRebuildSets(rebuildSets, propertyClass, record->rebuilds);
    }
}

void addToRebuildSets(std::set<PropertyClass *> *rebuildSets, PropertyClass *propertyClass, unsigned rebuilds)
{
    // Bit n selects set n, so the array needs 11 sets. C | Cpp is 4 + 8 = 12 and enters sets 2 and
    // 3; None enters none.
    for (int code = 0; code < 11; ++code)
        if (rebuilds & (1u << code))
            rebuildSets[code].insert(propertyClass);
}

QList<MacroPropertyClass *> createBuildMacros(ProjectSystem &system, const MacroRecord *table, size_t count)
{
    QList<MacroPropertyClass *> created;
    for (const MacroRecord *record = table; record != table + count; ++record) {
        // Each record makes its own object, so two records may share a name and are told apart by
        // their place in the returned list.
        auto *description = new MacroPropertyClass(text(record->name), false, QString());
        description->setLongDescriptionLatin1(record->description);
        system.keepClass(description);
        system.buildMacroClasses.insert(description);
        created.append(description);
    }
    return created;
}

} // namespace OptionSchema
