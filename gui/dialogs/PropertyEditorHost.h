#pragma once
// What property rows and editors need from the main window above this layer: its special editor
// dialogs, the parent for dialogs, and opening a file. The main window installs one at start-up.
#include <QString>

class ProjectElement;
class PropertyClass;
class PropertyEditor;
class PropertyValue;
class QWidget;

class PropertyEditorHost
{
public:
    virtual ~PropertyEditorHost() = default;

    virtual QWidget *dialogParent() = 0;
    virtual bool hasPropertyEditor(PropertyValue *value) = 0;
    // The caller owns the dialog; null when the value has no special editor.
    virtual PropertyEditor *createPropertyEditor(PropertyValue *value) = 0;
    // Properties that are never edited in place.
    virtual bool usesPropertyDialog(PropertyValue *value) = 0;
    virtual void openFile(const QString &path) = 0;
    // Copies the file that the value names into the element's project and points the value at the
    // copy; nothing where there is no project to copy into.
    virtual void importFileFromProperty(QWidget *, ProjectElement *, PropertyClass *, const QString &) {}

    // Null until a main window installs itself; the host is not owned.
    static PropertyEditorHost *current();
    static void setCurrent(PropertyEditorHost *host);
};

// Opens the file that the option names for the element, macros expanded, relative to its project.
void openPropertyFile(ProjectElement *element, PropertyClass *propertyClass, const QString &configuration);
