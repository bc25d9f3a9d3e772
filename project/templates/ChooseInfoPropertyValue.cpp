/*
 * Presents a template's "choose" item as an enumeration whose values are the names of its "choice"
 * children, and applies a choice when its name is set. The constructor builds the enumeration
 * class and hands it to the base class, which leads straight into setPropertyValue with the
 * default. From there the properties and property groups inside the choice are written to the
 * element through its project system. The item and the element are held as plain pointers, so both
 * must stay valid while values are being set.
 */
#include "ChooseInfoPropertyValue.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "PropertyType.h"
#include "PropertyValueGroupClass.h"
#include "StandardProjectSystem.h"
#include "XMLElement.h"

#include <cstring>

namespace {
QString text(const XMLElement *element, const char *name)
{
    return QString::fromUtf8(element->attribute(name));
}

QStringList choiceNames(const XMLElement *item)
{
    QStringList names;
    for (XMLElement *choice : XMLElement::collectElements(item->firstChild, "choice", false))
        names.append(text(choice, "name"));
    return names;
}
}

ChooseInfoPropertyValue::ChooseInfoPropertyValue(XMLElement *chooseItem, ProjectElement *element,
                                                 const QString &configuration)
    : item(chooseItem), element(element), configuration(configuration),
      choiceClass(std::make_unique<PropertyClass>(QString(), PropertyType::Enumeration, choiceNames(chooseItem),
                                                  QString(), QStringLiteral("Choose"), text(chooseItem, "name"),
                                                  QString(), text(chooseItem, "default"), 0, 0))
{
    // Taking the class stores its default, so the default choice applies to the element at once.
    setPropertyClass(choiceClass.get());
}

ChooseInfoPropertyValue::~ChooseInfoPropertyValue() = default;

PropertyValue *ChooseInfoPropertyValue::clone()
{
    // A copy would apply the choice's properties to the element a second time.
    return nullptr;
}

void ChooseInfoPropertyValue::setPropertyValue(const QString &value)
{
    // Recorded before any check, so propertyValue() reports the new value even when there is no
    // project system or no choice has that name.
    currentValue = value;
    StandardProjectSystem *system = element ? element->projectSystem : nullptr;
    if (!system)
        return;
    for (XMLElement *choice : XMLElement::collectElements(item->firstChild, "choice", false)) {
        // The comparison heeds case. The return after the first match means that of two choices
        // with the same name only the earlier one is applied.
        if (text(choice, "name") != value)
            continue;
        for (XMLNode *node = choice->firstChild; node; node = node->nextSibling) {
            auto *child = dynamic_cast<XMLElement *>(node);
            if (!child)
                continue;
            const QString name = text(child, "name");
            const QString childConfiguration = child->hasAttribute("configuration") ? text(child, "configuration")
                                                                                    : configuration;
            if (std::strcmp(child->tagName, "property") == 0) {
                if (PropertyClass *found = system->findPropertyClass(name))
                    system->setElementPropertyValue(element, found, childConfiguration, text(child, "value"));
            } else if (std::strcmp(child->tagName, "propertygroup") == 0) {
                // A class that is found but is not a group turns into null in the cast, and the
                // child is then skipped.
                auto *group = dynamic_cast<PropertyValueGroupClass *>(system->findPropertyClassFor(
                    element, childConfiguration, name, system->usesCPlusPlus(element, childConfiguration)));
                if (group)
                    system->setPropertyValue(element, childConfiguration, group, text(child, "value"));
            }
        }
        return;
    }
}
