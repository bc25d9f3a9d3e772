#pragma once
// Turns a CMake-generated Ninja manifest into a solution through an importer's helper object:
// one project per build target, with the sources, definitions, include directories and options
// that the target's command lines carry, and a project that regenerates the manifest and then
// imports it again.
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class ImportProjectHelperFunctions;
class ProjectElement;

namespace ninja {
class BuildGraph;
struct Edge;
struct Node;
}  // namespace ninja

class NinjaImporter
{
public:
    // What ninjaread runs: solution "build" for the target "all", with the helper's template
    // applied to every executable. The path of the saved solution, or empty with the error text.
    QString importNinjaBuildFromCommandLine(ImportProjectHelperFunctions *helpers, const QString &manifest,
                                            QString &error);
    QString importNinjaBuild(ImportProjectHelperFunctions *helpers, const QString &manifest,
                             const QString &solutionName, const QString &defaultTarget, QString &error);

    ProjectElement *convertNode(ProjectElement *solution, ProjectElement *parent, ninja::Node *node);
    // The projects the element depends on, placeholders replaced by what they stand for. A project
    // met again below itself ends the walk, with the cycle in `dependencyCycle`.
    QStringList flattenDependencies(ProjectElement *solution, ProjectElement *element);
    // The toolchain is the solution's, detected from the first compile command.
    void clearToolchainProperties(ProjectElement *project);

private:
    void convertCompile(ProjectElement *solution, ProjectElement *parent, ninja::Node *node, ninja::Edge *edge,
                        const std::string &firstOut, ProjectElement *&element, bool &linked);
    void convertExecutable(ProjectElement *solution, ninja::Node *node, ninja::Edge *edge, std::string firstOut,
                           ProjectElement *&element, bool &linked);
    void convertLibrary(ProjectElement *solution, ninja::Node *node, ninja::Edge *edge, std::string firstOut,
                        ProjectElement *&element, bool &linked);
    void convertCustomCommand(ProjectElement *solution, ninja::Node *node, ninja::Edge *edge,
                              const std::string &firstOut, ProjectElement *&element);
    // A project without type that depends on the one made earlier for the same output.
    ProjectElement *placeholderFor(ProjectElement *solution, ninja::Node *node, const std::string &output);
    QStringList linkOptions(ninja::Edge *edge);
    // The options as the compiler receives them: the project model stores arguments, not their
    // shell spelling. Each file of a target repeats its target's texts, so each is split once.
    const QStringList &commandArguments(const std::string &optionText);
    void setPostBuild(ProjectElement *element, ninja::Edge *edge, const char *command, const char *directory);
    void addInputFiles(ProjectElement *parent, ninja::Edge *edge);
    void setCommon(ProjectElement *element, const char *name, const QString &value);
    // Dependencies are collected during the walk and each project's are written once, before the
    // finishing steps read them: "all" names every target, and adding them one by one would copy
    // and log the whole list at every name.
    void addDependency(ProjectElement *project, ProjectElement *dependency);
    void writeDependencies();
    // Files go in through these: the walk asks below a project for every source it meets, and a
    // search of the project each time would grow with the square of its size.
    ProjectElement *addFile(ProjectElement *owner, ProjectElement *folder, const QString &path);
    bool holdsFile(ProjectElement *owner, const QString &path);

    // False when the projects' dependencies form a cycle.
    bool finish(ProjectElement *solution, ProjectElement *root, ninja::BuildGraph &graph);
    void detectToolchain(ProjectElement *solution);
    void addRegenerationProject(ProjectElement *solution, ninja::BuildGraph &graph);

    ImportProjectHelperFunctions *currentHelpers = nullptr;
    bool commandLineMode = false;
    std::map<const ninja::Node *, ProjectElement *> convertedNodes;
    std::map<std::string, ProjectElement *> convertedOutputs;
    std::set<ProjectElement *> aliasProjects;
    struct PendingDependencies
    {
        QStringList names;
        QSet<QString> known;
    };
    std::map<ProjectElement *, PendingDependencies> pendingDependencies;
    std::set<std::pair<ProjectElement *, QString>> addedFiles;
    std::map<ProjectElement *, QStringList> dependencyLists;
    std::vector<ProjectElement *> flattening;
    QString dependencyCycle;
    std::vector<QStringList> inputsOrderStack;
    std::unordered_map<std::string, QStringList> argumentsByText;
    std::string firstCompilerCommand;
    QString appliedTarget;
};
