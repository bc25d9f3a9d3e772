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
#include <QSet>

namespace {
const QString kCommon = QStringLiteral("Common");

// Whether the configuration, through the lists it combines, comes back to the edited one; a
// configuration may not combine itself or one of those.
bool leadsTo(StandardProjectSystem *system, ProjectElement *solution, const QString &from, const QString &target)
{
    QSet<QString> seen;
    QStringList pending{from};
    while (!pending.isEmpty()) {
        const QString name = pending.takeLast();
        if (name == target)
            return true;
        if (seen.contains(name))
            continue;
        seen.insert(name);
        pending += system->inheritedConfigurations(solution, name);
    }
    return false;
}
} // namespace

InheritedConfigurationEditor::InheritedConfigurationEditor(PropertyValue *value, QWidget *parent)
    : PropertyEditor(value, parent, nullptr)
{
    build(false, false);
}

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
    list->setSorting(-1);
    list->setFixedWidth(450);
    list->setMinimumHeight(200);
    list->setAllColumnsShowFocus(true);
    list->setHScrollBarMode(Q3ScrollView::AlwaysOff);
    grid->addWidget(list, row + 3, 0, 1, 2);
    for (const char *signal : {SIGNAL(doubleClicked(Q3ListViewItem *)), SIGNAL(spacePressed(Q3ListViewItem *)),
                               SIGNAL(checkboxClicked(Q3ListViewItem *))})
        connect(list, signal, this, SLOT(doubleClicked(Q3ListViewItem *)));
}

ProjectPropertyValue *InheritedConfigurationEditor::projectPropertyValue() const
{
    return dynamic_cast<ProjectPropertyValue *>(propertyValue());
}

void InheritedConfigurationEditor::setPropertyValue(PropertyValue *value)
{
    PropertyEditor::setPropertyValue(value);
    list->clear();
    ProjectPropertyValue *projectValue = projectPropertyValue();
    ProjectElement *element = projectValue ? asProjectElement(projectValue->element()) : nullptr;
    solution = element ? StandardProjectSystem::solutionOf(element) : nullptr;
    if (!solution) {
        solutionName->clear();
        configurationName->clear();
        return;
    }
    StandardProjectSystem *system = element->projectSystem;
    const QString edited = projectValue->configuration();
    solutionName->setText(StandardProjectSystem::elementName(solution));
    configurationName->setText(edited);
    const QStringList combined = value->stringListValue();
    CorvelListViewItem *last = nullptr;
    for (ProjectElement *configuration : StandardProjectSystem::configurationsOf(solution)) {
        const QString name = StandardProjectSystem::elementName(configuration);
        // A private configuration that already combines the edited one would close a loop.
        if (name == kCommon || !StandardProjectSystem::isPrivateConfiguration(configuration) ||
            leadsTo(system, solution, name, edited))
            continue;
        last = new CorvelListViewItem(list, last, name);
        last->setHasCheckBox(true);
        last->setChecked(combined.contains(name));
        if (const QIcon *icon = iconPixmap(QStringLiteral("Configure")))
            last->setIcon(icon->pixmap(16, 16));
    }
    if (!last) {
        auto *none = new CorvelListViewItem(list, nullptr, tr("(None)"));
        none->setEnabled(false);
    }
}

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
