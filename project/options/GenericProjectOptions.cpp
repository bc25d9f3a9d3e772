/*
 * Reads a generic options file into lists of option classes and hands those lists out by build
 * action. load walks the children of the root once: a property with a tool attribute goes to
 * define, a property with only a default becomes an override of a class already in the registry,
 * and a group becomes a group class. define files each option under its tools, and
 * compileOptionClasses and linkOptionClasses later read those lists through optionClasses.
 */
#include "GenericProjectOptions.h"
#include "GenericOptionsXMLPP2.h"
#include "GenericPropertyClass.h"
#include "PropertyClassRegistry.h"
#include "PropertyValueGroupClass.h"
#include "XMLElement.h"

#include <QStringList>
#include <cstring>

namespace {
struct ToolPage
{
    const char *tool;
    const char *page;
};
// Indexed by the Tool enumeration, so the rows must keep its order: row 2 is CCompiler,
// "c_compiler".
const ToolPage kToolPages[GenericProjectOptions::ToolCount] = {
    {"assembler", "Assembler"}, {"compiler", "C/C++"}, {"c_compiler", "C/C++"}, {"cpp_compiler", "C/C++"},
    {"linker", "Linker"}};
}

// Defined here because the owning pointers need the complete class types to delete them, and the
// header only declares those.
GenericProjectOptions::~GenericProjectOptions() = default;

QList<GenericPropertyClass *> GenericProjectOptions::compileOptionClasses(int action) const
{
    std::vector<Tool> lists;
    if (action == 2 || action == 3)
        lists = {Compiler, action == 2 ? CCompiler : CppCompiler};
    else if (action == 4)
        lists = {Assembler};
    return optionClasses(lists);
}

QList<GenericPropertyClass *> GenericProjectOptions::linkOptionClasses() const
{
    return optionClasses({Linker});
}

QList<GenericPropertyClass *> GenericProjectOptions::optionClasses(const std::vector<Tool> &lists) const
{
    QList<GenericPropertyClass *> classes;
    for (Tool tool : lists)
        for (PropertyClass *propertyClass : tools[tool])
            if (auto *generic = dynamic_cast<GenericPropertyClass *>(propertyClass))
                classes.append(generic);
    return classes;
}

std::unique_ptr<GenericProjectOptions> GenericProjectOptions::load(const QString &fileName, SystemMacros *macroOwner,
                                                                   PropertyClassRegistry *registry)
{
    if (fileName.isEmpty())
        return nullptr;
    GenericOptionsXMLPP2 document(macroOwner);
    if (!document.loadWithMacros(fileName, QString(), true) || !document.root)
        return nullptr;
    std::unique_ptr<GenericProjectOptions> options(new GenericProjectOptions);
    options->fileName = fileName;
    XMLNode *node = document.root->firstChild;
    while (node) {
        // Taken first, because a group node is detached from the root below and would then lose
        // its place among its siblings.
        XMLNode *next = node->nextSibling;
        auto *element = dynamic_cast<XMLElement *>(node);
        if (element && std::strcmp(element->tagName, "property") == 0) {
            if (element->hasAttribute("tool")) {
                options->define(element);
            } else if (element->hasAttribute("default")) {
                if (PropertyClass *existing =
                        registry->findPropertyClass(QString::fromUtf8(element->attribute("name"))))
                    options->overrides.push_back(
                        {QString::fromUtf8(element->attribute("default")), existing->defaultValue(), existing});
            }
        } else if (element && std::strcmp(element->tagName, "group") == 0) {
            // Detached before options takes ownership, so that the document does not own the
            // element as well.
            document.root->removeChild(element);
            options->groupElements.emplace_back(element);
            auto *group = new PropertyValueGroupClass(element, false);
            options->ownedClasses.emplace_back(group);
            options->groupDefinitions.push_back(group);
            options->allDefinitions.push_back(group);
            if (element->hasAttribute("default"))
                options->overrides.push_back(
                    {QString::fromUtf8(element->attribute("default")), group->defaultValue(), group});
        }
        node = next;
    }
    return options;
}

void GenericProjectOptions::define(const XMLElement *element)
{
    auto *option = new GenericPropertyClass(element);
    ownedClasses.emplace_back(option);
    const QStringList tools = QString::fromUtf8(element->attribute("tool")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int tool = 0; tool < ToolCount; ++tool) {
        if (!tools.contains(QLatin1String(kToolPages[tool].tool)))
            continue;
        // The last matching tool sets the page: "compiler;linker" enters both lists but ends on
        // the "Linker" page.
        option->setPage(QLatin1String(kToolPages[tool].page));
        this->tools[tool].push_back(option);
    }
    allDefinitions.push_back(option);
    for (const QString &text : option->optionTexts())
        optionClassesByText[text].append(optionDefinitions.size());
    optionDefinitions.append(option);
}
