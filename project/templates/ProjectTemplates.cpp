/*
 * Builds two name indexes, one of project templates and one of configurations, over the element
 * trees parsed from the search path and the built-in text. The constructor loads the files, walks
 * each tree that has a root, then sorts both indexes, so lookups work as soon as it returns. The
 * indexes hold bare pointers into those trees, so an element found here is valid only while this
 * object lives.
 */
#include "ProjectTemplates.h"
#include "NestingGuard.h"
#include "Path.h"
#include "ProjectLoadProgressInterface.h"
#include "ProjectTemplateFile.h"
#include "SystemMacros.h"
#include "XMLElement.h"

#include <QList>
#include <cstring>

const char *const ProjectTemplates::kBuiltInTemplates =
    "<!DOCTYPE Project_Templates_File><projects>"
    "<project caption=\"(Other Projects)\" name=\"Combining\""
    " description=\"A project for running a custom build when files have changed.\" type=\"Combining\""
    " template_name=\"COMBINING\" template_target=\"0\">"
    "<configuration name=\"Common\"/>"
    "<property name=\"combine_output_filepath\"/><property name=\"combine_command\"/>"
    "<property name=\"combine_command_wd\"/>"
    "<folder name=\"Source Files\"/>"
    "</project>"
    "<project caption=\"(Other Projects)\" name=\"Staging\""
    " description=\"A project for copying files to a target directory.\" type=\"Staging\""
    " template_name=\"STAGING\" template_target=\"0\">"
    "<configuration name=\"Common\"/>"
    "<property name=\"stage_output_filepath\"/><property name=\"stage_command\"/>"
    "<property name=\"stage_command_wd\"/>"
    "<folder name=\"Source Files\"/>"
    "</project>"
    "</projects>";

ProjectTemplates::ProjectTemplates(SystemMacros *macroSource, const QString &searchPath)
{
    // Macros are expanded before the split, so one macro's value can contribute several parts.
    const QString expanded = macroSource->replaceMacros(MacroMap(), searchPath, true, true);
    QList<Path> found;
    for (const QString &part : expanded.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        Path::expandWildcards(Path(part), found);
    for (const Path &path : found)
        files.push_back(std::make_unique<ProjectTemplateFile>(macroSource, path));
    // Added last, and equal names keep that order, so a COMBINING template from the search path
    // wins over the built-in one when the target is 0. For a non-zero target the built-in one
    // never matches, as its template_target is 0.
    files.push_back(ProjectTemplateFile::fromText(macroSource, QString::fromUtf8(kBuiltInTemplates)));
    for (const auto &file : files)
        if (file->root)
            collectTemplates(file->root);
    projects.sort();
    configurations.sort();
}

ProjectTemplates::~ProjectTemplates()
{
    // The files own every element the indexes point to; the indexes then go with their nodes.
    files.clear();
}

void ProjectTemplates::warning(const QString &) {}

void ProjectTemplates::collectTemplates(XMLElement *element)
{
    if (nesting >= kMaxNesting)
        return;
    NestingGuard level(nesting);
    const bool isConfigurations = std::strcmp(element->tagName, "configurations") == 0;
    if (std::strcmp(element->tagName, "project") == 0) {
        // A missing attribute gives a null QString, which counts as empty; such a project is not
        // indexed, but its children are still walked.
        const QString name = QString::fromUtf8(element->attribute("template_name"));
        if (!name.isEmpty())
            projects.append(name, element);
    }
    for (XMLNode *node = element->firstChild; node; node = node->nextSibling) {
        auto *child = dynamic_cast<XMLElement *>(node);
        if (!child)
            continue;
        collectTemplates(child);
        // Direct element children are indexed whatever their tag, under an empty name if theirs is
        // missing. The recursion runs first, so among equal names a nested configuration precedes
        // the one around it.
        if (isConfigurations)
            configurations.append(QString::fromUtf8(child->attribute("name")), child);
    }
}

XMLElement *ProjectTemplates::findTemplate(const QString &name, unsigned target) const
{
    return projects.find(name, target);
}

XMLElement *ProjectTemplates::findConfiguration(const QString &name, unsigned target) const
{
    return configurations.find(name, target);
}

// Call this after construction: inside the constructor the virtual warning() would still be the
// base's empty one.
void ProjectTemplates::checkDuplicates()
{
    checkDuplicates(projects, QStringLiteral("template_name"));
    checkDuplicates(configurations, QStringLiteral("configuration"));
}

void ProjectTemplates::checkDuplicates(const ProjectTemplateNodeList &list, const QString &word)
{
    const auto &nodes = list.nodes();
    // With i + 1 on the left, an empty list ends the loop at once, where size() - 1 would wrap
    // around.
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        if (nodes[i]->name == nodes[i + 1]->name &&
            ProjectTemplateNodeList::targetOf(nodes[i]->element) ==
                ProjectTemplateNodeList::targetOf(nodes[i + 1]->element))
            warning(QStringLiteral("duplicate ") + word + QStringLiteral(" '") + nodes[i]->name +
                        QLatin1Char('\''));
    }
}

MyProjectTemplates::MyProjectTemplates(SystemMacros *macroSource, const QString &searchPath,
                                       ProjectLoadProgressInterface *progress)
    : ProjectTemplates(macroSource, searchPath), progress(progress)
{
}

void MyProjectTemplates::warning(const QString &text)
{
    // Progress may be null, and warnings are then dropped.
    if (progress)
        progress->warning(text);
}

TemplateNotFoundErrorHandler::~TemplateNotFoundErrorHandler() = default;
