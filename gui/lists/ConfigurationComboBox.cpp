#include "ConfigurationComboBox.h"

#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QListWidget>
#include <QStandardItemModel>

namespace {

void addTitle(QComboBox *combo, const QString &text)
{
    combo->addItem(text);
    if (auto *model = qobject_cast<QStandardItemModel *>(combo->model()))
        model->item(combo->count() - 1)->setFlags(Qt::NoItemFlags);
}

void addSection(QComboBox *combo, const QString &title, QStringList names)
{
    names.sort();
    addTitle(combo, title);
    combo->addItems(names);
}

} // namespace

ConfigurationComboBox::ConfigurationComboBox(QWidget *parent, const char *name) : CorvelComboBox(false, parent, name)
{
    setDuplicatesEnabled(false);
    setInsertPolicy(QComboBox::NoInsert);
    setView(new QListView(this));
}

void ConfigurationComboBox::selectConfiguration(const QString &name)
{
    const int index = findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        setCurrentIndex(index);
    else if (currentIndex() >= 0)
        setItemText(currentIndex(), name);
}

void fillConfigurationComboBox(ConfigurationComboBox *combo, ProjectElement *element, const QString &name)
{
    const int previousIndex = combo->currentIndex();
    const QString previousText = combo->currentText();
    combo->setElement(element);
    combo->clear();
    StandardProjectSystem *system = element ? element->projectSystem : nullptr;
    if (system) {
        addSection(combo, QStringLiteral("Public Configurations"),
                   system->configurationNames(element, StandardProjectSystem::IncludeVisible));
        addSection(combo, QStringLiteral("Private Configurations"),
                   system->configurationNames(element, StandardProjectSystem::AddCommon | StandardProjectSystem::IncludeHidden));
        const QStringList loaders = system->configurationNames(element, StandardProjectSystem::LoaderConfigurations);
        if (!loaders.isEmpty())
            addSection(combo, QStringLiteral("Loader Configurations"), loaders);
    }
    if (!name.isEmpty())
        combo->selectConfiguration(name);
    else if (previousIndex > 0)
        combo->selectConfiguration(previousText);
    else
        combo->setCurrentIndex(combo->count() > 1 ? 1 : 0);
}
