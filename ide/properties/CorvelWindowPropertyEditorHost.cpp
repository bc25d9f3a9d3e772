#include "CorvelWindowPropertyEditorHost.h"

#include <base/core/Path.h>
#include <gui/dialogs/PropertyEditor.h>
#include <ide/mainwindow/CorvelWindow.h>
#include <ide/projectexplorer/ProjectWindow.h>

QWidget *CorvelWindowPropertyEditorHost::dialogParent()
{
    return window;
}

bool CorvelWindowPropertyEditorHost::hasPropertyEditor(PropertyValue *value)
{
    return window->hasPropertyEditor(value);
}

PropertyEditor *CorvelWindowPropertyEditorHost::createPropertyEditor(PropertyValue *value)
{
    return window->createPropertyEditor(value);
}

void CorvelWindowPropertyEditorHost::openFile(const QString &path)
{
    window->openFile(Path(path));
}

void CorvelWindowPropertyEditorHost::importFileFromProperty(QWidget *parent, ProjectElement *element,
                                                            PropertyClass *property, const QString &configuration)
{
    if (element && property)
        ProjectWindow::importFileFromProperty(parent, element, property, configuration);
}
