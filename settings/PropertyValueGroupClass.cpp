/*
 * Builds an enumeration option from a group element: its groupEntry children become the choices,
 * and the element itself is kept for later lookups. A chosen text leads back to its entry by exact
 * name through findGroupEntry, or also by prefix through matchGroupEntry. applyGroupEntryDefaults
 * hands the entry's property values to other registered classes as their defaults. The lookups
 * share findChild, which accepts a null parent, so a failed search can be passed on and yields
 * nothing.
 */
#include "PropertyValueGroupClass.h"
#include "ElementAttributes.h"
#include "PropertyClassRegistry.h"

#include <base/xml/XMLElement.h>

#include <cstring>

namespace {
bool hasTag(const XMLElement *element, const char *tag)
{
    return element->tagName && std::strcmp(element->tagName, tag) == 0;
}

// Group definitions are walked as their readers always have: up to the first child that is not an element.
template <class Matches>
const XMLElement *findChild(const XMLElement *parent, Matches matches)
{
    if (!parent)
        return nullptr;
    for (XMLNode *node = parent->firstChild; node; node = node->nextSibling) {
        auto *child = dynamic_cast<const XMLElement *>(node);
        if (!child)
            return nullptr;
        if (matches(child))
            return child;
    }
    return nullptr;
}

QString pageOf(const XMLElement *definition)
{
    return definition->hasAttribute("page") ? elementAttributeText(definition, "page") : QStringLiteral("General");
}

QStringList entryChoices(const XMLElement *definition)
{
    QList<const XMLElement *> entries;
    bool anyFamily = false;
    for (XMLNode *node = definition->firstChild; node; node = node->nextSibling) {
        auto *child = dynamic_cast<const XMLElement *>(node);
        if (child && hasTag(child, "groupEntry")) {
            entries.append(child);
            anyFamily = anyFamily || child->hasAttribute("family");
        }
    }
    // Once one entry has a family, every entry carries one, even an empty one, so that a first
    // entry without a family does not leave the later families unsplit in their values.
    QStringList choices;
    // With families in use, "A" of family "X" and "B" of none give "A~~X" and "B~~". The
    // two-argument arg fills both places in one pass, so a "%2" inside a name is not replaced.
    for (const XMLElement *entry : entries)
        choices.append(anyFamily ? QStringLiteral("%1~~%2").arg(elementAttributeText(entry, "name"),
                                                                elementAttributeText(entry, "family"))
                                 : elementAttributeText(entry, "name"));
    return choices;
}

bool startsWithIgnoringCase(const QString &text, const QString &prefix)
{
    return !prefix.isEmpty() && text.startsWith(prefix, Qt::CaseInsensitive);
}
}

// The definition must not be null, as the base class arguments already read it. The base starts
// with no choices and order 0; the body then fills in what the element gives.
PropertyValueGroupClass::PropertyValueGroupClass(const XMLElement *definition, bool fromLibrary)
    : PropertyClass(elementAttributeText(definition, "name"), PropertyType::Enumeration, QStringList(), pageOf(definition),
                    elementAttributeText(definition, "group"), elementAttributeText(definition, "short"),
                    elementAttributeText(definition, "long"), elementAttributeText(definition, "default"), 0, 0),
      definitionElement(definition), fromLibrary(fromLibrary)
{
    if (definition->hasAttribute("order"))
        setOrder(numberOr0(elementAttributeText(definition, "order"), 0));
    if (definition->hasAttribute("target")) {
        bool ok = false;
        // Base 0 accepts "0x10" as 16; a text that is no number gives 0, which appliesToTarget
        // takes as fitting every target.
        unsigned target = elementAttributeText(definition, "target").toUInt(&ok, 0);
        targetNumber = ok ? target : 0;
    }
    setEnumeration(entryChoices(definition));
}

const XMLElement *PropertyValueGroupClass::findGroupEntry(const QString &text) const
{
    return findChild(definitionElement, [&](const XMLElement *child) {
        return hasTag(child, "groupEntry") && elementAttributeText(child, "name") == text;
    });
}

const XMLElement *PropertyValueGroupClass::matchGroupEntry(const QString &text) const
{
    if (const XMLElement *exact = findGroupEntry(text))
        return exact;
    // An entry without a name would otherwise match every text.
    return findChild(definitionElement, [&](const XMLElement *child) {
        // The entry's name must be a prefix of the text, not the reverse, and document order
        // decides: with "ab" before "abc", the text "ABCD" gets "ab".
        return hasTag(child, "groupEntry") && (startsWithIgnoringCase(text, elementAttributeText(child, "name")) ||
                                               startsWithIgnoringCase(text, elementAttributeText(child, "aka")));
    });
}

void PropertyValueGroupClass::applyGroupEntryDefaults(PropertyClassRegistry *registry, const QString &text) const
{
    const XMLElement *entry = findGroupEntry(text);
    // An unknown text falls back to the entry of this class's own default; if that is missing too,
    // the entry stays null and nothing is applied.
    if (!entry)
        entry = findGroupEntry(defaultValue());
    // The predicate does the work and returns false so that findChild goes on to the next child.
    // Names without a registered class are skipped, and of two values for one class the later
    // stays.
    findChild(entry, [&](const XMLElement *child) {
        if (hasTag(child, "property"))
            if (PropertyClass *target = registry->findPropertyClass(elementAttributeText(child, "name")))
                target->setDefaultValue(elementAttributeText(child, "value"));
        return false;
    });
}

bool PropertyValueGroupClass::isCppLibraryGroup() const
{
    QString name = definitionElement ? elementAttributeText(definitionElement, "name") : QString();
    return name.startsWith(QLatin1String("libcxx")) || name == QLatin1String("STLport");
}

bool PropertyValueGroupClass::hasDefines() const
{
    // One entry with a cdefine child is enough; the inner search's pointer serves as the
    // condition.
    return findChild(definitionElement, [](const XMLElement *entry) {
               return hasTag(entry, "groupEntry") &&
                      findChild(entry, [](const XMLElement *child) { return hasTag(child, "cdefine"); });
           }) != nullptr;
}
