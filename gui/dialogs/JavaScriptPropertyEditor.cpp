/*
 * Joins the list edit's entries with line feeds, so each entry becomes one line of the value.
 */
#include "JavaScriptPropertyEditor.h"
#include "QPathListEdit.h"

JavaScriptPropertyEditor::JavaScriptPropertyEditor(PropertyValue *value, QWidget *parent, const char *name)
    : StringListPropertyEditor(value, parent, name, nullptr, false)
{
}

QString JavaScriptPropertyEditor::valueText() const
{
    return listEdit()->paths().join(QLatin1Char('\n'));
}
