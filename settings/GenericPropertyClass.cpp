#include "GenericPropertyClass.h"
#include "ElementAttributes.h"

#include <base/core/StringHelpers.h>
#include <base/xml/XMLElement.h>

namespace {
// "Level 1 (O1)" stands for "-O1"; an entry without a parenthesised part for no argument.
QString optionOfEntry(const QString &entry)
{
    int open = entry.indexOf(QLatin1Char('('));
    int close = open < 0 ? -1 : entry.indexOf(QLatin1Char(')'), open);
    return close < 0 ? QString() : QLatin1Char('-') + entry.mid(open + 1, close - open - 1);
}

const QString *findOption(const QList<GenericPropertyClass::Option> &options, const QString &value)
{
    for (const GenericPropertyClass::Option &option : options)
        if (option.first == value)
            return &option.second;
    return nullptr;
}
}

GenericPropertyClass::GenericPropertyClass(const XMLElement *element) : PropertyClass(element)
{
    if (element->hasAttribute("enumeration"))
        for (const QString &entry : storedEnumeration())
            optionList.append({entry, optionOfEntry(entry)});

    if (element->hasAttribute("values")) {
        QString prefix;
        if (element->hasAttribute("option")) {
            prefix = elementAttributeText(element, "option") + QLatin1Char(';');
        } else if (element->hasAttribute("option2")) {
            prefix = elementAttributeText(element, "option2");
            optionList.append({QStringLiteral("None"), QString()});
        }
        for (const QString &part : splitNonEmptyAtChar(';', elementAttributeText(element, "values"))) {
            QString value = part.simplified();
            optionList.append({value, prefix + value});
        }
    }

    for (XMLNode *node = element->firstChild; node; node = node->nextSibling) {
        auto *child = dynamic_cast<XMLElement *>(node);
        if (!child || !child->hasAttribute("value") || !child->hasAttribute("option"))
            continue;
        QString option = elementAttributeText(child, "option");
        optionList.append({elementAttributeText(child, "value"), option});
        if (child->hasAttribute("value2"))
            alternativeList.append({elementAttributeText(child, "value2"), option});
    }
    QStringList alternativeValues;
    for (const Option &option : alternativeList)
        alternativeValues.append(option.first);
    setUnofferedValues(alternativeValues);
    for (const auto *list : {&optionList, &alternativeList})
        for (const Option &option : *list) {
            if (option.first.isEmpty())
                continue;
            if (!valuesByOptionText.contains(option.second))
                valuesByOptionText.insert(option.second, option.first);
            if (option.second.contains(QLatin1Char(';')))
                joinedList.append(option);
        }

    if (element->hasAttribute("variant")) {
        variantText = elementAttributeText(element, "variant");
        setShortDescription(shortDescription() + QStringLiteral(" [") + variantText + QLatin1Char(']'));
    }
    if (element->hasAttribute("order"))
        setOrder(numberOr0(elementAttributeText(element, "order"), 10));
    appendValue = elementAttributeText(element, "append");
}

QStringList GenericPropertyClass::enumeration() const
{
    QStringList values;
    for (const Option &option : optionList)
        values.append(option.first);
    return values;
}

QString GenericPropertyClass::optionText(const QString &value) const
{
    const QString *option = findOption(optionList, value);
    if (!option)
        option = findOption(alternativeList, value);
    return option ? *option : QString();
}
