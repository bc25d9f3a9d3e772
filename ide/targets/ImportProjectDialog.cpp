/*
 * Walks the template's child elements once, in the constructor, writing the device into the new
 * project and gathering the settings left to the user in chosenValues. applyItem handles one
 * element for one configuration and passes what the user may edit to offer. The list is filled
 * from chosenValues after the walk, so a caller can look at chosenValues and decide whether to run
 * the dialog at all. The rows refer to values owned elsewhere, which fixes the order of
 * destruction.
 */
#include "ImportProjectDialog.h"

#include <base/xml/XMLElement.h>
#include <gui/dialogs/PropertyListView.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/q3/Q3ListView.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/groups/PropertyValueGroupValue.h>
#include <project/templates/ChooseInfoPropertyValue.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueGroupClass.h>
#include <settings/PropertyValueList.h>
#include <toolchain/arm/ARMPlatformProjectSystem.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

#include <cstring>

namespace {
const QString kCommon = QStringLiteral("Common");

QString attributeText(const XMLElement *item, const char *name)
{
    return QString::fromUtf8(item->attribute(name));
}
} // namespace

ImportProjectDialog::ImportProjectDialog(QWidget *parent, StandardProjectSystem *system, XMLElement *projectTemplate,
                                         const QString &device, ProjectElement *, ProjectElement *project,
                                         const QStringList &configurations)
    : CorvelDialog(parent, "ImportProjectPropertiesDialog", true, "Import Project Properties Dialog", QSize(800, 600),
                   Qt::WindowFlags(0x3000)),
      chosenValues(std::make_unique<PropertyValueList>(0)), system(system), project(project), device(device)
{
    setCaption(QStringLiteral("Set Project Properties"));
    setHeader(StandardProjectSystem::elementName(project) + QStringLiteral(" Properties"));
    auto *content = new QHBoxLayout(mainFrame());
    content->setContentsMargins(20, 20, 20, 20);
    content->setSpacing(5);
    propertyList = new PropertyListView(mainFrame(), "properties-chooser-list-view", CorvelListView::BoxFrame);
    propertyList->setLineWidth(1);
    propertyList->setContentsMargins(1, 1, 1, 1);
    propertyList->setResizeMode(Q3ListView::AllColumns);
    content->addWidget(propertyList);

    for (XMLNode *node = projectTemplate->firstChild; node; node = node->nextSibling) {
        auto *item = dynamic_cast<XMLElement *>(node);
        // Child nodes that are not elements give null here and are passed over.
        if (!item)
            continue;
        QString configuration = attributeText(item, "configuration");
        // An item that names no configuration applies to Common.
        if (configuration.isEmpty())
            configuration = kCommon;
        // Only a text holding the macro is expanded, once for each configuration: with Debug and
        // Release, "ARM $(Configuration)" is applied as "ARM Debug" and as "ARM Release". Without
        // configurations the text is passed on unchanged.
        if (!configuration.contains(QLatin1String("$(Configuration)")) || configurations.isEmpty()) {
            applyItem(item, configuration);
            continue;
        }
        // replace works in place, so each round starts from a fresh copy that still holds the
        // macro.
        for (const QString &name : configurations)
            applyItem(item, QString(configuration).replace(QLatin1String("$(Configuration)"), name));
    }
    populatePropertyList(propertyList, chosenValues.get(), QString(), QString(), true, QString(), false);

    auto *buttons = new QHBoxLayout(buttonFrame(false));
    buttons->setContentsMargins(11, 11, 11, 11);
    buttons->setSpacing(8);
    useForAllCheckBox = new QCheckBox(QStringLiteral("&Use these values for all projects in the solution"), this);
    useForAllCheckBox->setChecked(true);
    buttons->addWidget(useForAllCheckBox);
    buttons->addStretch(100);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ImportProjectDialog::accept);
    buttons->addWidget(ok);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &ImportProjectDialog::reject);
    buttons->addWidget(cancel);
}

bool ImportProjectDialog::isChosen(const XMLElement *item)
{
    return attributeText(item, "choose").compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// Members are destroyed before the base class deletes the child widgets, so without this step the
// list would outlive chosenValues and its rows would point at freed values.
ImportProjectDialog::~ImportProjectDialog()
{
    // The rows point at the values: they go first.
    propertyList->clear();
}

// Takes a newly allocated value that the caller does not keep; the auto-delete mark leaves its
// release to the list.
void ImportProjectDialog::offer(PropertyValue *value)
{
    value->setAutoDelete(true);
    chosenValues->append(value);
}

void ImportProjectDialog::applyItem(XMLElement *item, const QString &configuration)
{
    const QString name = attributeText(item, "name");
    if (std::strcmp(item->tagName, "property") == 0) {
        PropertyClass *propertyClass = system->findPropertyClass(name);
        // A property the system does not know is skipped without a message.
        if (!propertyClass)
            return;
        auto *arm = dynamic_cast<ARMPlatformProjectSystem *>(system);
        // The core type is written only when the device text is itself a core type name; otherwise
        // the project keeps the value it has.
        if (arm && name == QLatin1String("arm_core_type") && arm->isCoreTypeName(device))
            arm->setCoreType(project, configuration, device);
        // Offering comes after the write above, so the user starts from a project that already has
        // the core type.
        if (isChosen(item))
            offer(new ProjectPropertyValue(system, propertyClass, configuration, project));
    } else if (std::strcmp(item->tagName, "propertygroup") == 0) {
        PropertyValueGroupClass *group =
            system->findPropertyGroup(project, configuration, name, system->usesCPlusPlus(project, configuration));
        if (!group)
            return;
        // The device is written only if the Target group has an entry for it, so an unlisted
        // device leaves the project's value alone.
        if (name == QLatin1String("Target") && group->findGroupEntry(device))
            system->setPropertyValue(project, configuration, group, device);
        if (isChosen(item))
            offer(new PropertyValueGroupValue(system, group, project, configuration));
    } else if (std::strcmp(item->tagName, "choose") == 0) {
        // Such an element is offered whatever its "choose" attribute says, and for Common rather
        // than the configuration passed in.
        offer(new ChooseInfoPropertyValue(item, project, kCommon));
    }
}
