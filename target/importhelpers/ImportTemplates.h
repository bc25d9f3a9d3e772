#pragma once
// The project templates an import chooses from: the executable ones, and for a device those whose
// property-group file lists it in its "Target" group.
#include <ProjectTemplates.h>

#include <QList>

class PropertyValueGroupClass;
class StandardProjectSystem;
class XMLElement;

class ImportTemplates
{
public:
    // The project system's templates, read with its macros.
    explicit ImportTemplates(StandardProjectSystem *system);

    ProjectTemplates &templates() { return set; }
    // The templates of type "Executable" in the set's order; `importable` leaves out those whose
    // names contain "ZRT" or "ASM".
    QList<XMLElement *> executables(bool importable) const;
    // The "Target" group of the file that the template's "property_groups_file_path" names; null
    // when it names none or the file has no such group.
    PropertyValueGroupClass *targetGroup(const XMLElement *projectTemplate) const;
    // The entry of that group named exactly like the device; null when none.
    const XMLElement *deviceEntry(const XMLElement *projectTemplate, const QString &device) const;

    static QString nameOf(const XMLElement *projectTemplate);

private:
    StandardProjectSystem *system;
    ProjectTemplates set;
};
