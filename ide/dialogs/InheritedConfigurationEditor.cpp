/*
 * Lists the private configurations of a solution with check boxes, ticks those the edited
 * configuration combines, and writes the ticked names back as one text. setPropertyValue rebuilds
 * the rows from the solution for each value, and valueText reads the answer from the rows alone,
 * so the check boxes hold the state of the edit.
 */
#include "InheritedConfigurationEditor.h"
#include "ProjectValueElement.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/lists/ListServices.h>
#include <gui/q3/Q3Header.h>
#include <project/StandardProjectSystem.h>

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kCommon = QStringLiteral("Common");
} // namespace

InheritedConfigurationEditor::InheritedConfigurationEditor(PropertyValue *value, QWidget *parent)
    : PropertyEditor(value, parent, nullptr)
{
    // Called from this body because virtual calls made here reach this class's overrides, which
    // they would not do from the base class's constructor.
    build(false, false);
}

// Takes four grid rows starting at the given one: two name lines, a caption and the list.
void InheritedConfigurationEditor::createEditingWidget(QGridLayout *grid, int row)
{
    solutionName = new QLabel(mainFrame());
    configurationName = new QLabel(mainFrame());
    grid->addWidget(new QLabel(tr("Solution:"), mainFrame()), row, 0);
    grid->addWidget(solutionName, row, 1);
    grid->addWidget(new QLabel(tr("Configuration:"), mainFrame()), row + 1, 0);
    grid->addWidget(configurationName, row + 1, 1);
    grid->addWidget(new QLabel(tr("Combines these configurations:"), mainFrame()), row + 2, 0, 1, 2);
    list = new CorvelListView(mainFrame(), "InheritedConfigurations");
    list->addColumn(tr("Configuration"), 450);
    list->header()->hide();
    // A negative column turns sorting off, so the rows keep the order in which they are inserted.
    list->setSorting(-1);
    list->setFixedWidth(450);
    list->setMinimumHeight(200);
    list->setAllColumnsShowFocus(true);
    list->setHScrollBarMode(Q3ScrollView::AlwaysOff);
    grid->addWidget(list, row + 3, 0, 1, 2);
    // Double click, space and a click on the check box share one slot, so a row toggles the same
    // way however it is activated.
    for (const char *signal : {SIGNAL(doubleClicked(Q3ListViewItem *)), SIGNAL(spacePressed(Q3ListViewItem *)),
                               SIGNAL(checkboxClicked(Q3ListViewItem *))})
        connect(list, signal, this, SLOT(doubleClicked(Q3ListViewItem *)));
}

ProjectPropertyValue *InheritedConfigurationEditor::projectPropertyValue() const
{
    // Yields null when the value is of another kind or there is none, and setPropertyValue then
    // shows an empty editor.
    return dynamic_cast<ProjectPropertyValue *>(propertyValue());
}

void InheritedConfigurationEditor::setPropertyValue(PropertyValue *value)
{
    PropertyEditor::setPropertyValue(value);
    // Rows of the previous value must go first, since the early return below leaves the list as it
    // is at that point.
    list->clear();
    ProjectPropertyValue *projectValue = projectPropertyValue();
    ProjectElement *element = projectValue ? asProjectElement(projectValue->element()) : nullptr;
    solution = element ? StandardProjectSystem::solutionOf(element) : nullptr;
    if (!solution) {
        solutionName->clear();
        configurationName->clear();
        return;
    }
    // A solution was found only by way of projectValue and its element, so neither can be null
    // from here on.
    const QString edited = projectValue->configuration();
    solutionName->setText(StandardProjectSystem::elementName(solution));
    configurationName->setText(edited);
    const QStringList combined = value->stringListValue();
    CorvelListViewItem *last = nullptr;
    for (ProjectElement *configuration : StandardProjectSystem::configurationsOf(solution)) {
        const QString name = StandardProjectSystem::elementName(configuration);
        // Lookups read a combined configuration's own values only, never its list, so any private
        // one may be combined, even one that combines the edited configuration.
        if (name == kCommon || !StandardProjectSystem::isPrivateConfiguration(configuration))
            continue;
        // Passing the previous row as the one to insert after appends the new row; without it,
        // each row would land at the top and the list would come out reversed.
        last = new CorvelListViewItem(list, last, name);
        last->setHasCheckBox(true);
        last->setChecked(combined.contains(name));
        if (const QIcon *icon = iconPixmap(QStringLiteral("Configure")))
            last->setIcon(icon->pixmap(16, 16));
    }
    // No row was added, so a disabled placeholder fills the list; it gets no check box, which is
    // how valueText tells it from a configuration.
    if (!last) {
        auto *none = new CorvelListViewItem(list, nullptr, tr("(None)"));
        none->setEnabled(false);
    }
}

// Names come out in list order, not in the order stored before: with rows A, B and C, and C and A
// ticked, the text is "A;C". Nothing ticked gives an empty text.
QString InheritedConfigurationEditor::valueText() const
{
    QStringList checked;
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling()) {
        auto *item = static_cast<CorvelListViewItem *>(row);
        if (item->hasCheckBox() && item->isChecked())
            checked.append(item->text(0));
    }
    return checked.join(QLatin1Char(';'));
}

void InheritedConfigurationEditor::doubleClicked(Q3ListViewItem *item)
{
    toggleCheckBox(item);
}
