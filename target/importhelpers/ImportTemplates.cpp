#include "ImportTemplates.h"

#include "SystemMacros.h"
#include "project/StandardProjectSystem.h"
#include "settings/PropertyValueGroupClass.h"
#include "XMLElement.h"

#include <cstring>

ImportTemplates::ImportTemplates(StandardProjectSystem *system)
    : system(system), set(system->systemMacros, system->templatesFilePath())
{
}

QString ImportTemplates::nameOf(const XMLElement *projectTemplate)
{
    return QString::fromUtf8(projectTemplate->attribute("template_name"));
}

QList<XMLElement *> ImportTemplates::executables(bool importable) const
{
    QList<XMLElement *> found;
    for (const auto &node : set.projectTemplates().nodes()) {
        const char *type = node->element->attribute("type");
        if (!type || std::strcmp(type, "Executable") != 0)
            continue;
        const QString name = nameOf(node->element);
        if (importable && (name.contains(QLatin1String("ZRT")) || name.contains(QLatin1String("ASM"))))
            continue;
        found.append(node->element);
    }
    return found;
}

PropertyValueGroupClass *ImportTemplates::targetGroup(const XMLElement *projectTemplate) const
{
    for (XMLNode *node = projectTemplate->firstChild; node; node = node->nextSibling) {
        auto *item = dynamic_cast<XMLElement *>(node);
        if (!item || std::strcmp(item->tagName, "property") != 0)
            continue;
        const char *name = item->attribute("name");
        if (!name || std::strcmp(name, "property_groups_file_path") != 0)
            continue;
        const QString path = system->systemMacros->replaceMacros(QString::fromUtf8(item->attribute("value")));
        return system->findPropertyGroup(path, QStringLiteral("Target"), false, 0);
    }
    return nullptr;
}

const XMLElement *ImportTemplates::deviceEntry(const XMLElement *projectTemplate, const QString &device) const
{
    PropertyValueGroupClass *group = targetGroup(projectTemplate);
    return group ? group->findGroupEntry(device) : nullptr;
}
