#pragma once
// A node of the solution tree: an XML element of the solution file that also knows its kind,
// its configuration children, its modified state and its resolved file path.
#include "XMLElement.h"
#include "Path.h"
#include "PropertyValueTrace.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

class ProjectItem;
class PropertyClass;
class StandardProjectSystem;
class SystemMacros;

class ProjectElement : public XMLElement
{
public:
    enum Kind : unsigned { Solution = 0, Configuration = 1, Project = 2, Folder = 3, File = 4, NoKind = 5 };

    ProjectElement(StandardProjectSystem *projectSystem, SystemMacros *systemMacros, const QString &tag);
    ~ProjectElement() override;

    static unsigned kindOfTag(const char *tag);
    // "solution" ... "file" for the five kinds, a null text for any other.
    static QString kindTagName(unsigned kind);

    // The value decoded from UTF-8; false and `value` untouched when absent.
    bool hasAttribute(const QString &name, QString &value) const;
    QString attribute(const QString &name) const;
    bool containsAttribute(const QString &name) const;
    QString fileNameAttribute() const { return attribute(QStringLiteral("file_name")); }
    // "solution" ... "file" and "Solution" ... "File"; empty for any other kind.
    static QString kindName(unsigned kind) { return kindTagName(kind); }
    static QString kindDisplayName(unsigned kind);
    int countNonConfigurationChildren() const;
    // Deletes every child with what lies below it; the element is left without children.
    void dropFirstChild();
    // Stores the value as UTF-8 under the Latin-1 name; marks the element modified while a solution is open.
    void setAttribute(const QString &name, const QString &value);
    // Marks the element modified even when it had no such attribute.
    void removeAttribute(const QString &name);
    // Stores "file_name" and drops the resolved path.
    void setFileName(const QString &fileName);
    // Appends the child, indexing a configuration child under its name (the first of a name stays).
    void addChild(ProjectElement *child);
    // Detaches a child node, dropping a configuration child from the index.
    void removeChildElement(XMLNode *child);

    // Brings the resolved-path cache up to date for the configuration.
    void resolveFileName(const QString &configuration);
    QString fileName(const QString &configuration);
    QString commonBaseDirectory();
    void setResolvedPath(const QString &path);
    void invalidateResolvedPath() { resolvedPathValid = false; }

    // One step of a property lookup: the value of the configuration child, put in front of what was found.
    bool findOwnPropertyValue(const QString &configuration, const PropertyClass *propertyClass, QString &accumulated,
                              PropertyValueTrace *trace);
    void rebuildInheritedConfigurations();
    // Renames the configuration here and below, in the inherited lists too; false when the new name
    // is "Common" or already taken here.
    bool renameConfiguration(const QString &oldName, const QString &newName);
    void markModified();

    QMap<QString, ProjectElement *> configurations;
    unsigned kind;
    bool modified = false;
    bool resolvedPathValid = false;
    Path resolvedPath;
    QString baseDirectory;
    QString expandedFileName;
    QString resolvedConfiguration;
    bool insideBaseDirectory = false;
    bool fileNameHasMacros = false;
    bool fileNameWasRelative = false;
    QString cachedFileType;
    bool imported = false;
    QMap<QString, ProjectElement *> projects;
    QMap<QString, QStringList> inheritedConfigurations;
    QDateTime lastModified;
    ProjectItem *viewItem = nullptr;
    bool canModify = true;
    StandardProjectSystem *projectSystem;
    SystemMacros *systemMacros;

private:
    void resolveFile(const QString &configuration);
    void resolveProject();
    void clearResolution();
};

// The node as a project element; null for other node types and for null.
inline ProjectElement *asProjectElement(XMLNode *node)
{
    return dynamic_cast<ProjectElement *>(node);
}
