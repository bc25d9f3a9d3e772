#pragma once
// One row of the new-project wizard's template list: what the user sees of a template (the names,
// manufacturer, board and rank it is listed under) over the template entry that creates the project.
#include <project/templates/NewProjectTemplateEntry.h>

#include <QPixmap>
#include <QString>

class PackageSystemPackageInfo;

class NewProjectTemplate : public NewProjectTemplateEntry
{
public:
    // A null element makes the "Empty solution" kind of entry, which creates no project.
    NewProjectTemplate(ProjectTemplates *templates, XMLElement *templateElement, const QString &type,
                       unsigned templateTarget);

    bool hasTemplate() const { return templateElement != nullptr; }
    bool copyUserIncludes() const;
    bool createRelativeDirectories() const;
    QString noCopyFilter() const;

    QString name;
    QString cpuManufacturer;
    QString board;
    QString manufacturer;
    // The project type ("Executable", "Library", ..., "Solution") is the entry's `projectType`.
    QString description;
    QString defaultProjectName;
    QPixmap icon;
    int sortRank = 0;
    unsigned templateTarget;
    PackageSystemPackageInfo *package = nullptr;

private:
    bool flagAttribute(const char *attribute) const;
};
