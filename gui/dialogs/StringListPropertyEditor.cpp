/*
 * Puts a list setting into a box with one entry per line and joins the lines into a single value
 * text when asked. The public constructor delegates to the protected one, which builds the widgets
 * for derived editors as well.
 */
#include "StringListPropertyEditor.h"
#include "QPathListEdit.h"

#include <base/core/MacroMaps.h>
#include <gui/frames/CorvelFrame.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QLabel>

StringListPropertyEditor::StringListPropertyEditor(PropertyValue *value, QWidget *parent, const char *name)
    : StringListPropertyEditor(value, parent, name, "String List Property Editor", true)
{
}

StringListPropertyEditor::StringListPropertyEditor(PropertyValue *value, QWidget *parent, const char *name,
                                                   const char *geometryName, bool showMacros)
    : PropertyEditor(value, parent, name, geometryName)
{
    // This creates the list box, so it must precede the focus call. An override of
    // createEditingWidget() in a derived class is not reached from here.
    build(showMacros, false);
    list->setFocus();
}

void StringListPropertyEditor::createEditingWidget(QGridLayout *grid, int row)
{
    grid->addWidget(new QLabel(propertyLabel(), mainFrame()), row, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    list = new QPathListEdit(mainFrame(), "property-list-edit");
    if (edited)
        list->setPaths(edited->stringListValue());
    grid->addWidget(list, row + 1, 0, 1, 2);
}

QString StringListPropertyEditor::valueText() const
{
    const PropertyClass *property = edited ? edited->propertyClass() : nullptr;
    // Without a value or a class, entries are trimmed.
    const bool trim = !property || property->trimStringListItems();
    QStringList lines;
    // Empty lines are already gone here. Lines " a " and "  " become just "a" when trimming;
    // otherwise both stay as they are.
    for (const QString &line : list->paths())
        if (!trim)
            lines << line;
        else if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return joinStringList(lines);
}
