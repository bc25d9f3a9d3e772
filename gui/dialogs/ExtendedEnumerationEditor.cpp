#include "ExtendedEnumerationEditor.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/lists/ListBoxTitle.h>
#include <gui/q3/Q3Accel.h>
#include <gui/q3/Q3ListBox.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

ExtendedEnumerationEditor::ExtendedEnumerationEditor(PropertyValue *value, QWidget *parent, const char *name)
    : PropertyEditor(value, parent, name)
{
    build(false, false);
    listBoxCurrentChanged(list->currentItem());
}

void ExtendedEnumerationEditor::createEditingWidget(QGridLayout *grid, int row)
{
    const PropertyClass *property = edited ? edited->propertyClass() : nullptr;
    grid->addWidget(new QLabel((property ? property->shortDescription() : QString()) + QLatin1Char(':'), mainFrame()),
                    row, 0, 1, 2);
    list = new Q3ListBox(mainFrame(), "extended-enumeration-list");
    list->setMinimumWidth(500);
    grid->addWidget(list, row + 1, 0, 1, 2);
    grid->setRowStretch(row + 1, 100);
    if (property) {
        const QStringList names = property->enumeration();
        const QStringList &categories = property->enumerationCategories();
        QString category;
        for (int i = 0; i < names.size(); ++i) {
            const QString entryCategory = categories.value(i);
            if (!entryCategory.isEmpty() && entryCategory != category)
                new ListBoxTitle(list, entryCategory);
            category = entryCategory;
            new Q3ListBoxText(list, names[i]);
            if (edited && names[i] == edited->value())
                list->setCurrentItem(int(list->count()) - 1);
        }
    }
    accel = new Q3Accel(this, "extended-enumeration-accel");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        accel->connectItem(accel->insertItem(QKeySequence(key)), this, SLOT(accept()));
    connect(list, QOverload<int>::of(&Q3ListBox::highlighted), this,
            &ExtendedEnumerationEditor::listBoxCurrentChanged);
}

bool ExtendedEnumerationEditor::isTitle(int index) const
{
    return dynamic_cast<ListBoxTitle *>(list->item(index));
}

void ExtendedEnumerationEditor::listBoxCurrentChanged(int index)
{
    const bool value = index >= 0 && !isTitle(index);
    if (QPushButton *ok = button(Ok))
        ok->setEnabled(value);
    if (accel)
        for (int id = 0; id < accel->count(); ++id)
            accel->setItemEnabled(id, value);
}

QString ExtendedEnumerationEditor::valueText() const
{
    const int index = list->currentItem();
    if (index < 0 || isTitle(index))
        return QString();
    return list->item(index)->text().simplified();
}
