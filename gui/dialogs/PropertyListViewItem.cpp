#include "PropertyListViewItem.h"
#include "PropertyValueSources.h"

#include <base/core/Logging.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>

PropertyListViewItem::PropertyListViewItem(Q3ListView *view, Q3ListViewItem *after, PropertyValue *value,
                                           bool showValueState)
    : AdornedListViewItem(view, after), value(value), valueState(showValueState)
{
}

PropertyListViewItem::PropertyListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, PropertyValue *value,
                                           bool showValueState)
    : AdornedListViewItem(parent, after), value(value), valueState(showValueState)
{
}

void PropertyListViewItem::setPropertyValue(PropertyValue *newValue)
{
    const QString oldText = value ? value->value() : QString();
    value = newValue;
    if ((newValue ? newValue->value() : QString()) != oldText)
        repaint();
}

QString PropertyListViewItem::text(int column) const
{
    if (column > 0)
        return AdornedListViewItem::text(column);
    // Asked each time, so a changed class text shows at the next repaint.
    return value && value->propertyClass() ? value->propertyClass()->shortDescription() : QString();
}

void PropertyListViewItem::setText(int column, const QString &text)
{
    if (column > 0)
        AdornedListViewItem::setText(column, text);
    else
        logWarningText(QStringLiteral("Can't set text of column 0 in PropertyListViewItem::setText()"));
}

namespace {
QString elementKindText(const ProjectElement *element)
{
    if (StandardProjectSystem::isSolution(element))
        return QStringLiteral("solution ");
    if (StandardProjectSystem::isProject(element))
        return QStringLiteral("project ");
    if (StandardProjectSystem::isFolder(element))
        return QStringLiteral("folder ");
    return QString();
}
} // namespace

QString PropertyListViewItem::sourcesText() const
{
    auto *projectValue = dynamic_cast<ProjectPropertyValue *>(value);
    if (!projectValue)
        return QString();
    QString text;
    for (const PropertyValueTraceEntry &source : propertyValueSources(projectValue)) {
        if (!source.element || (source.element == projectValue->element()
                                && source.configuration == projectValue->configuration()))
            continue;
        // The tip is rich text: option values such as "<stdio.h>" must show as written.
        text += QLatin1Char('"') + source.value.toHtmlEscaped() + QLatin1String("\" from ")
                + elementKindText(source.element) + QLatin1String("in ") + source.configuration.toHtmlEscaped()
                + QLatin1String(" configuration<br/>");
    }
    return text;
}
