/*
 * Finds layout file text in a template's XML, matches paths with the two layout properties, and
 * writes the files. propertyNaming and needed read expanded values from Common through one helper,
 * for which an unknown property counts as empty.
 */
#include "TemplateLayout.h"

#include "StandardProjectSystem.h"
#include "XMLElement.h"
#include "XMLTextNode.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace {
const QString kCommon = QStringLiteral("Common");

QString value(StandardProjectSystem *system, ProjectElement *project, const char *name)
{
    PropertyClass *property = system->findPropertyClass(QLatin1String(name));
    return property ? system->getExpandedPropertyValue(project, property, kCommon) : QString();
}
} // namespace

const char *const TemplateLayout::properties[2] = {"linker_memory_map_file", "linker_section_placement_file"};

QByteArray TemplateLayout::fileText(const XMLNode *node, const QString &name)
{
    for (const XMLNode *child = node->firstChild; child; child = child->nextSibling) {
        const auto *item = dynamic_cast<const XMLElement *>(child);
        if (!item)
            continue;
        const char *itemName = item->attribute("name");
        // Only the last path component is compared, so "$(ProjectDir)/map.xml" is found as
        // "map.xml".
        if (std::strcmp(item->tagName, "file") == 0 && itemName &&
            QFileInfo(QString::fromUtf8(itemName)).fileName() == name)
            for (const XMLNode *content = item->firstChild; content; content = content->nextSibling)
                if (const auto *text = dynamic_cast<const XMLCDATASection *>(content))
                    return QByteArray(text->text);
        // Searches depth first. An empty result does not end the search, and later siblings are
        // still tried.
        const QByteArray found = fileText(item, name);
        if (!found.isEmpty())
            return found;
    }
    return QByteArray();
}

const char *TemplateLayout::propertyNaming(StandardProjectSystem *system, ProjectElement *project, const QString &path)
{
    for (const char *property : properties) {
        const QString named = value(system, project, property);
        // Cleaning makes "a/./map.xml" equal "a/map.xml"; it works on the text alone and resolves
        // no links.
        if (!named.isEmpty() && QDir::cleanPath(named) == QDir::cleanPath(path))
            return property;
    }
    return nullptr;
}

bool TemplateLayout::needed(StandardProjectSystem *system, ProjectElement *project, const char *property)
{
    if (value(system, project, "link_use_linker_script_file") == QLatin1String("Yes"))
        return false;
    // Only the first property, the memory map, depends on the segments.
    return std::strcmp(property, properties[0]) != 0 ||
           value(system, project, "linker_section_placements_segments").isEmpty();
}

bool TemplateLayout::write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file
    // intact.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}
