/*
 * Turns the installation's provider list into objects: each child element of the root becomes a
 * provider, and each "property" element inside it becomes a property class with a value that
 * refers to it. Providers, classes and values are held by unique pointers, so the plain pointers
 * handed out stay valid while the vectors grow.
 */
#include "SourceCodeControlSystem.h"

#include "EnvironmentPropertyValue.h"
#include "PropertyClass.h"

#include <base/core/InstallDirectories.h>
#include <base/xml/XMLDocument.h>
#include <base/xml/XMLElement.h>

namespace {

// A missing attribute gives a null string, an empty one a string that is empty but not null.
QString attributeText(const XMLElement *element, const char *name)
{
    const char *value = element->attribute(name);
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

SourceControlProvider::SourceControlProvider() = default;
// Defined here, where the property types are complete, as the unique pointers require. The values
// are declared after the classes and so are destroyed before the classes they point to.
SourceControlProvider::~SourceControlProvider() = default;

SourceCodeControlSystem::SourceCodeControlSystem() = default;
SourceCodeControlSystem::~SourceCodeControlSystem() = default;

SourceCodeControlSystem &SourceCodeControlSystem::instance()
{
    static SourceCodeControlSystem system;
    return system;
}

void SourceCodeControlSystem::loadProviders()
{
    // Without text or comments, so that the walks meet elements only.
    XMLDocument document(false);
    const QByteArray path = (QTx::installDirectory() + QStringLiteral("/bin/scproviders.xml")).toLocal8Bit();
    if (!document.load(path.constData()) || !document.root)
        return;
    for (XMLNode *node = document.root->firstChild; node; node = node->nextSibling) {
        auto *element = dynamic_cast<XMLElement *>(node);
        if (!element)
            break;
        auto provider = std::make_unique<SourceControlProvider>();
        provider->name = attributeText(element, "name");
        provider->dll = attributeText(element, "dll");
        provider->repositoryName = attributeText(element, "repositoryname");
        provider->browse = attributeText(element, "browse");
        for (XMLNode *child = element->firstChild; child; child = child->nextSibling) {
            auto *property = dynamic_cast<XMLElement *>(child);
            if (!property)
                break;
            if (qstrcmp(property->tagName, "property") != 0)
                continue;
            auto propertyClass = std::make_unique<PropertyClass>(property);
            propertyClass->setPage(QStringLiteral("Source Control"));
            auto value = std::make_unique<EnvironmentPropertyValue>(propertyClass.get(), 1);
            provider->properties.append(value.get());
            provider->classes.push_back(std::move(propertyClass));
            provider->values.push_back(std::move(value));
        }
        // Nothing checks for duplicates, so a second load would list every provider again.
        list.push_back(std::move(provider));
    }
}
