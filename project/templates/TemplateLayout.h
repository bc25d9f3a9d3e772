#pragma once
// The memory map and section placement files that a project template names and carries the text
// of: a project imported or converted from another format that gives no layout of its own gets
// them written from the template.
#include <QByteArray>
#include <QString>

class ProjectElement;
class StandardProjectSystem;
class XMLNode;

class TemplateLayout
{
public:
    // The properties that name the layout files, in the order the build reads them.
    static const char *const properties[2];

    // The text the template writes into its file of that name (a CDATA section); empty when none.
    static QByteArray fileText(const XMLNode *projectTemplate, const QString &name);
    // The layout property whose value (in "Common") names the path; null when none does.
    static const char *propertyNaming(StandardProjectSystem *system, ProjectElement *project, const QString &path);
    // Whether the build still reads the file the property names: not when the project links with
    // a script of its own, nor the memory map when it has memory segments.
    static bool needed(StandardProjectSystem *system, ProjectElement *project, const char *property);
    // Writes the file and the folders it lies in; false when that fails.
    static bool write(const QString &path, const QByteArray &text);
};
