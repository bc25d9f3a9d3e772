#pragma once
// Lets property rows and editors reach the main window: its special editors, the dialog parent
// and opening files.
#include <gui/dialogs/PropertyEditorHost.h>

class CorvelWindow;

class CorvelWindowPropertyEditorHost : public PropertyEditorHost
{
public:
    explicit CorvelWindowPropertyEditorHost(CorvelWindow *window) : window(window) {}

    QWidget *dialogParent() override;
    bool hasPropertyEditor(PropertyValue *value) override;
    PropertyEditor *createPropertyEditor(PropertyValue *value) override;
    // A property with a special editor is always edited in it, never in place.
    bool usesPropertyDialog(PropertyValue *value) override { return hasPropertyEditor(value); }
    void openFile(const QString &path) override;
    void importFileFromProperty(QWidget *parent, ProjectElement *element, PropertyClass *property,
                                const QString &configuration) override;

private:
    CorvelWindow *window;
};
