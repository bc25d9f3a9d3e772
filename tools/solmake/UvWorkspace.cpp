/*
 * Reads a uVision workspace into a tree of objects: the workspace owns its projects, each project
 * its targets, and each target holds the texts the conversion needs. All reading happens in the
 * constructors, so a tree that exists is complete and a fault throws before it does. Project paths
 * are opened relative to the current directory, so the caller must enter the workspace's folder
 * first. Lookups by output name then run over the finished tree.
 */
#include "UvWorkspace.h"

#include "ConversionHelpers.h"
#include "DomHelpers.h"
#include "HException.h"
#include "MacroMaps.h"

// Members are initialised in the order of their declaration, and each element is looked up inside
// one found before it, down to cControls; the texts come after. Reordering the declarations would
// read an element before it is set.
UvTarget::UvTarget(const QDomElement &target, UvProject &project)
    : element(target),
      targetOption(QTx::findChildElement(target, QStringLiteral("TargetOption"))),
      commonOption(QTx::findChildElement(targetOption, QStringLiteral("TargetCommonOption"))),
      armOptions(QTx::findChildElement(targetOption, QStringLiteral("TargetArmAds"))),
      cOptions(QTx::findChildElement(armOptions, QStringLiteral("Cads"))),
      cControls(QTx::findChildElement(cOptions, QStringLiteral("VariousControls"))),
      cDefinitions(definitionList(childText(cControls, QStringLiteral("Define")))),
      cUndefinitions(definitionList(childText(cControls, QStringLiteral("Undefine")))),
      cIncludePath(projectRelativePathList(childText(cControls, QStringLiteral("IncludePath")))),
      createExecutable(childText(commonOption, QStringLiteral("CreateExecutable"))),
      outputDirectory(childText(commonOption, QStringLiteral("OutputDirectory"))),
      outputName(childText(commonOption, QStringLiteral("OutputName"))),
      project(project)
{
    // Backslashes would name one folder ".\Objects\" here rather than the folder Objects.
    normalisePath(outputDirectory);
}

// The text ".;..\inc\;;" gives "$(ProjectDir);$(ProjectDir)/../inc": empty parts drop out and "."
// stands for the project folder itself.
QString projectRelativePathList(const QString &paths)
{
    QStringList result;
    for (QString part : paths.split(';', Qt::SkipEmptyParts)) {
        normalisePath(part);
        result.append(part == "." ? QStringLiteral("$(ProjectDir)") : "$(ProjectDir)/" + part);
    }
    return joinStringList(result);
}

// The field A=1, B NAME="a b" gives the three items A=1, B and NAME="a b", with the quotes kept.
// Runs of separators add nothing, because only a non-empty item is appended.
QString definitionList(const QString &field)
{
    QStringList definitions;
    QString definition;
    bool quoted = false;
    for (int i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (!quoted && (c == ',' || c == ' ' || c == '\t')) {
            if (!definition.isEmpty())
                definitions.append(definition);
            definition.clear();
            continue;
        }
        definition += c;
        if (c == '"')
            quoted = !quoted;
        else if (quoted && c == '\\' && i + 1 < field.size())
            definition += field[++i]; // an escaped quote does not end the string
    }
    // The last item has no separator after it to append it in the loop.
    if (!definition.isEmpty())
        definitions.append(definition);
    return joinStringList(definitions);
}

UvProject::UvProject(const QString &path, UvWorkspace &workspace)
    : path(path), document(readXmlDocument(path)), workspace(workspace)
{
    const QDomElement project = QTx::findChildElement(document, QStringLiteral("Project"));
    const QDomElement list = QTx::findChildElement(project, QStringLiteral("Targets"));
    // Targets are held by pointer, so the addresses handed out by the lookups stay good as the
    // vector grows.
    for (QDomElement target = list.firstChildElement(QStringLiteral("Target")); !target.isNull();
         target = target.nextSiblingElement(QStringLiteral("Target")))
        targets.push_back(std::make_unique<UvTarget>(target, *this));
    if (targets.empty())
        throw HException("no target specified");
}

UvProject::~UvProject() = default;

UvTarget *UvProject::findTargetByOutputName(const QString &text) const
{
    for (const auto &target : targets)
        if (target->outputName.contains(text))
            return target.get();
    return nullptr;
}

UvWorkspace::UvWorkspace(const QString &path) : path(path), document(readXmlDocument(path))
{
    const QDomNodeList entries = document.elementsByTagName(QStringLiteral("project"));
    for (int i = 0; i < entries.size(); ++i) {
        // Written with backslashes by the IDE that made it, which no other system reads as separators.
        QString project = childText(entries.at(i), QStringLiteral("PathAndName"));
        normalisePath(project);
        if (!project.isEmpty())
            projects.push_back(std::make_unique<UvProject>(project, *this));
    }
}

UvWorkspace::~UvWorkspace() = default;

UvTarget *UvWorkspace::findTargetByOutputName(const QString &text) const
{
    for (const auto &project : projects)
        if (UvTarget *target = project->findTargetByOutputName(text))
            return target;
    return nullptr;
}
