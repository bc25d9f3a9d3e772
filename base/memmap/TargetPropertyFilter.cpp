/*
 * Decides whether an element applies to a target by comparing its value lists with property
 * values. conditionHolds keeps the rule and asks a callback for each comparison; acceptsElement
 * supplies a callback that looks the property up through targetProperty.
 */
#include "TargetPropertyFilter.h"
#include "XMLElement.h"

#include <QString>
#include <QStringList>

namespace {
// For "A,B" one match is enough. A missing or empty list matches nothing. Texts are not trimmed,
// so "A, B" holds " B".
bool anyValueMatches(const XMLElement *element, const char *property, const char *values,
                     const std::function<bool(const QString &, const QString &)> &equals)
{
    const QString name = QString::fromUtf8(element->attribute(property));
    const QStringList texts = QString::fromUtf8(element->attribute(values)).split(',', Qt::SkipEmptyParts);
    for (const QString &text : texts)
        if (equals(name, text))
            return true;
    return false;
}
} // namespace

bool TargetPropertyFilter::conditionHolds(const XMLElement *element,
                                          const std::function<bool(const QString &, const QString &)> &equals)
{
    if (!element->attribute("property"))
        return true;
    if (!anyValueMatches(element, "property", "value", equals))
        return false;
    return !element->attribute("property2") || anyValueMatches(element, "property2", "value2", equals);
}

bool TargetPropertyFilter::acceptsElement(const XMLElement *element) const
{
    return conditionHolds(element, [this](const QString &name, const QString &text) {
        QString value;
        return targetProperty(name, &value) && value == text;
    });
}
