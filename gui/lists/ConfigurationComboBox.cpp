/*
 * Fills a combo box with configuration names grouped under title rows. A refill notes the current
 * choice, clears the box, adds one section per kind and then picks an entry. Titles are items of
 * the same list as the names, so they take up indexes too, and row 0 is a title as soon as there
 * is a section.
 */
#include "ConfigurationComboBox.h"

#include "ListBoxTitleQt4.h"

#include <gui/icons/IconCatalogue.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QListWidget>

ConfigurationComboBox::ConfigurationComboBox(QWidget *parent, const char *name) : CorvelComboBox(false, parent, name)
{
    setDuplicatesEnabled(false);
    setInsertPolicy(QComboBox::NoInsert);
    // The box shows the list widget's own items, so the section titles are list-widget titles.
    list = new QListWidget(this);
    // The model is set first: setView() hands the box's model to the view, and a QListWidget works
    // only with its own.
    setModel(list->model());
    setView(list);
}

void ConfigurationComboBox::addSection(const QString &title, QStringList names, const QIcon &icon)
{
    names.sort();
    new ListBoxTitleQt4(list, title);
    for (const QString &name : qAsConst(names))
        new QListWidgetItem(icon, name, list);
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
    // Read before clear(), which drops both the index and the text.
    const int previousIndex = combo->currentIndex();
    const QString previousText = combo->currentText();
    combo->setElement(element);
    combo->clear();
    StandardProjectSystem *system = element ? element->projectSystem : nullptr;
    if (system) {
        const QIcon privateIcon = catalogueIcon("PrivateConfiguration");
        combo->addSection(QStringLiteral("Public Configurations"),
                          system->configurationNames(element, StandardProjectSystem::IncludeVisible),
                          catalogueIcon("PublicConfiguration"));
        combo->addSection(QStringLiteral("Private Configurations"),
                          system->configurationNames(element, StandardProjectSystem::AddCommon |
                                                                  StandardProjectSystem::IncludeHidden),
                          privateIcon);
        // Only this section is left out when it has no names; the two above show their titles even
        // then.
        const QStringList loaders = system->configurationNames(element, StandardProjectSystem::LoaderConfigurations);
        if (!loaders.isEmpty())
            combo->addSection(QStringLiteral("Loader Configurations"), loaders, privateIcon);
    }
    // Index 0 is a title, so only a higher one counts as an earlier choice. It is looked up by
    // text, since the same name may stand at another index after the refill. Without an earlier
    // choice, row 1, just under the first title, becomes current.
    if (!name.isEmpty())
        combo->selectConfiguration(name);
    else if (previousIndex > 0)
        combo->selectConfiguration(previousText);
    else
        combo->setCurrentIndex(combo->count() > 1 ? 1 : 0);
}
