#include "PropertyValueGroupValue.h"

#include "ProjectElement.h"
#include "PropertyValueGroupClass.h"
#include "StandardProjectSystem.h"
#include "TextTransforms.h"
#include "XMLElement.h"

namespace {

QString textAttribute(const XMLElement *element, const char *name)
{
    const char *value = element->attribute(name);
    return value ? QString::fromUtf8(value) : QString();
}

bool hasTag(const XMLElement *element, const char *tag)
{
    return qstrcmp(element->tagName, tag) == 0;
}

// The entry's child elements in document order, up to the first node that is not an element.
template <class Visit> void forEachEntryChild(const XMLElement *entry, Visit visit)
{
    for (XMLNode *node = entry ? entry->firstChild : nullptr; node; node = node->nextSibling) {
        auto *child = dynamic_cast<XMLElement *>(node);
        if (!child)
            return;
        visit(child);
    }
}

} // namespace

PropertyValueGroupValue::PropertyValueGroupValue(StandardProjectSystem *system, PropertyValueGroupClass *group,
                                                 ProjectElement *element, const QString &configuration)
    : ProjectPropertyValue(system, group, configuration, element), projectSystem(system), projectElement(element)
{
}

PropertyValue *PropertyValueGroupValue::clone()
{
    return new PropertyValueGroupValue(projectSystem, dynamic_cast<PropertyValueGroupClass *>(propertyClass()),
                                       projectElement, configuration());
}

PropertyValueGroupClass *PropertyValueGroupValue::group() const
{
    return static_cast<PropertyValueGroupClass *>(propertyClass());
}

void PropertyValueGroupValue::setPropertyValue(const QString &text)
{
    QString name = text;
    const XMLElement *entry = group()->findGroupEntry(name);
    if (!entry) {
        name = group()->defaultValue();
        entry = group()->findGroupEntry(name);
    }
    forEachEntryChild(entry, [&](const XMLElement *item) {
        if (hasTag(item, "property"))
            applyProperty(item);
        else if (hasTag(item, "file"))
            applyFile(item);
    });
    projectSystem->setElementPropertyValue(projectElement, group(), configuration(), name);
}

void PropertyValueGroupValue::applyProperty(const XMLElement *item)
{
    QString itemConfiguration = textAttribute(item, "configuration");
    if (itemConfiguration.isEmpty())
        itemConfiguration = configuration();
    const QString name = textAttribute(item, "name");
    const QString value = textAttribute(item, "value");
    if (PropertyClass *target = projectSystem->lookupPropertyClass(projectElement, name)) {
        projectSystem->setElementPropertyValue(projectElement, target, itemConfiguration, value);
        return;
    }
    // Saved with the solution and read like any value once a class of that name exists.
    ProjectElement *holder = StandardProjectSystem::configurationElement(projectElement, itemConfiguration);
    if (!holder)
        holder = projectSystem->createElement(projectElement, itemConfiguration, 4);
    StandardProjectSystem::setAttribute(holder, name, value);
}

void PropertyValueGroupValue::applyFile(const XMLElement *item)
{
    ProjectElement *folder = projectSystem->findFolder(projectElement, textAttribute(item, "folder"));
    if (!folder)
        return;
    const QString name = textAttribute(item, "name");
    const QString fileName = textAttribute(item, "file_name");
    // Only the folder's own children: a file of that name in a subfolder is another file.
    for (ProjectElement *file = StandardProjectSystem::firstChildElement(folder); file;
         file = StandardProjectSystem::nextSiblingElement(file)) {
        if (StandardProjectSystem::getElementName(file, false) != name)
            continue;
        if (StandardProjectSystem::getAttribute(file, QStringLiteral("file_name")) != fileName)
            projectSystem->setFileName(file, fileName, true);
        return;
    }
    StandardProjectSystem::setName(projectSystem->addFile(folder, fileName), name);
}

void PropertyValueGroupValue::useInheritedValue()
{
    projectSystem->removePropertyValue(projectElement, group(), configuration());
    forEachEntryChild(group()->findGroupEntry(group()->defaultValue()), [&](const XMLElement *item) {
        if (!hasTag(item, "property"))
            return;
        QString itemConfiguration = textAttribute(item, "configuration");
        if (!item->hasAttribute("configuration"))
            itemConfiguration = configuration();
        if (PropertyClass *target = projectSystem->lookupPropertyClass(projectElement, textAttribute(item, "name")))
            projectSystem->removePropertyValue(projectElement, target, itemConfiguration);
    });
}

QString PropertyValueGroupValue::description() const
{
    QString text = propertyClass()->longDescription();
    const XMLElement *entry = group()->findGroupEntry(propertyValue());
    if (!entry)
        return text;
    // A list only when there is something to list, so that the HTML stays balanced.
    if (!entry->firstChild)
        return text;
    text += QLatin1String("<ul>");
    forEachEntryChild(entry, [&](const XMLElement *item) {
        auto escaped = [&](const char *name) { return QTx::escapeXML(textAttribute(item, name)); };
        QString details;
        if (item->hasAttribute("name") && item->hasAttribute("value"))
            details = escaped("name") + QLatin1Char('=') + escaped("value");
        else if (item->hasAttribute("name"))
            details = escaped("name");
        else if (item->hasAttribute("value"))
            details = escaped("value");
        if (item->hasAttribute("configuration"))
            details += QLatin1Char('(') + escaped("configuration") + QLatin1Char(')');
        text += QLatin1String("<li><b>") + QString::fromLatin1(item->tagName) + QLatin1String("</b> ") + details +
                QLatin1String("</li>");
    });
    return text + QLatin1String("</ul>");
}

QString PropertyValueGroupValue::entryPropertyValue(const QString &propertyName, const QString &wanted) const
{
    QString found;
    forEachEntryChild(group()->findGroupEntry(propertyValue()), [&](const XMLElement *item) {
        if (found.isNull() && hasTag(item, "property") && textAttribute(item, "name") == propertyName &&
            textAttribute(item, "configuration") == wanted)
            found = textAttribute(item, "value");
    });
    return found;
}
