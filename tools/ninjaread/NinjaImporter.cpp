/*
 * Loads the manifest and walks its graph from the default target down, choosing by each
 * statement's rule name what to make of it. A node that becomes a project is a dependency of the
 * nearest project above it, while a source file is added to that project. Dependencies, link order
 * and the outputs already made gather in members shared by the convert methods, and finish turns
 * them into the final lists once the walk is over. The process's current directory is the
 * manifest's throughout, because relative paths in the manifest are resolved against it.
 */
#include "NinjaImporter.h"

#include "BindingEnv.h"
#include "BuildGraph.h"
#include "CommandText.h"
#include "CycleCheck.h"
#include "Edge.h"
#include "ImportProjectHelperFunctions.h"
#include "ManifestParser.h"
#include "Node.h"
#include "RealDiskInterface.h"
#include "Rule.h"
#include "TemplateString.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

bool contains(const std::string &in, const char *what)
{
    return in.find(what) != std::string::npos;
}

// Callers take an empty text to mean that the statement does not have the variable.
std::string variable(ninja::Edge *edge, const char *name)
{
    return edge->scope->lookupVariable(name);
}

// The rule's text before variables are filled in, each literal and each variable in its own
// brackets: "cc $in" gives "[cc ][$in]". This lets callers pick out variables by name. A binding
// the rule lacks gives an empty text.
std::string ruleCommand(ninja::Edge *edge, const char *binding = "command")
{
    const ninja::TemplateString *value = edge->rule->binding(binding);
    return value ? value->bracketedForm() : std::string();
}

// ninjaread ends as soon as the solution is written: like the solution, its graph is left to the
// process exit, which takes the memory back at once where releasing node by node would not.
ninja::BuildGraph *keptGraph = nullptr;

// Sources and scripts a command reads: not its stamp files, not its phony inputs.
bool isInputFile(const std::string &path)
{
    // The dot may stand anywhere in the path: "gen/table.py" passes, while a phony name such as
    // "all" and a stamp such as "x.trigger" do not.
    return contains(path, ".") && !contains(path, ".trigger");
}

}  // namespace

QString NinjaImporter::importNinjaBuildFromCommandLine(ImportProjectHelperFunctions *helpers, const QString &manifest,
                                                       QString &error)
{
    // Has to be set before the import starts, which decides by it at once who keeps the graph.
    // Later it also governs the template, the clearing of toolchain properties and whether the
    // solution is closed.
    commandLineMode = true;
    return importNinjaBuild(helpers, manifest, QStringLiteral("build"), QStringLiteral("all"), error);
}

QString NinjaImporter::importNinjaBuild(ImportProjectHelperFunctions *helpers, const QString &manifest,
                                        const QString &solutionName, const QString &defaultTarget, QString &error)
{
    currentHelpers = helpers;
    std::unique_ptr<ninja::BuildGraph> ownGraph = std::make_unique<ninja::BuildGraph>();
    ninja::BuildGraph &graph = *ownGraph;
    // `graph` stays valid after the release, since only the ownership moves. Otherwise the
    // unique_ptr frees the graph at whichever return is taken.
    if (commandLineMode)
        keptGraph = ownGraph.release();
    ninja::RealDiskInterface disk;
    ninja::ManifestParser parser(graph, disk, 0);
    // Each return below puts this directory back first, as the current directory belongs to the
    // whole process.
    const QString previous = QDir::currentPath();
    const QString directory = QFileInfo(manifest).absolutePath();
    QDir::setCurrent(directory);
    std::string err;
    if (!parser.load(manifest.toLocal8Bit().toStdString(), err)) {
        error = manifestText(err);
        QDir::setCurrent(previous);
        return QString();
    }
    const std::string target = defaultTarget.toLocal8Bit().toStdString();
    ninja::Node *top = graph.lookupNode(ninja::TextPiece(target));
    // A build refuses a cyclic graph, and the conversion would walk it without end.
    if (top && !ninja::CycleCheck().verify(top, err)) {
        error = manifestText(err);
        QDir::setCurrent(previous);
        return QString();
    }
    convertedNodes.clear();
    ProjectElement *solution = helpers->newSolution(solutionName, directory, 0);
    if (!solution) {
        error = QStringLiteral("can't create solution ") + solutionName;
        QDir::setCurrent(previous);
        return QString();
    }
    // A manifest without the default target is no error: nothing is walked, and the importer adds
    // at most the regeneration project.
    ProjectElement *root = top ? convertNode(solution, nullptr, top) : nullptr;
    if (!finish(solution, root, graph)) {
        error = dependencyCycle;
        helpers->closeSolution();
        QDir::setCurrent(previous);
        return QString();
    }
    // Asked for now because the solution may be closed before the path is needed.
    const QString path = helpers->getFileName(solution);
    // A solution that was not written must not pass for an import.
    const bool saved = helpers->saveSolution(solution);
    // ninjaread ends as soon as the solution is written, and releasing the tree would take a
    // quarter of its run.
    if (!commandLineMode)
        helpers->closeSolution();
    QDir::setCurrent(previous);
    if (!saved) {
        error = QStringLiteral("can't write solution file ") + path;
        return QString();
    }
    return path;
}

void NinjaImporter::setCommon(ProjectElement *element, const char *name, const QString &value)
{
    currentHelpers->setProperty(element, QLatin1String(name), currentHelpers->commonConfigurationName(), value);
}

// Returns the project that stands for the node, or null where the node became part of the parent
// or is a plain file. For all -> app -> main.cpp.o -> main.cpp, "all" and app become projects, the
// object yields null, and main.cpp is a file of app.
ProjectElement *NinjaImporter::convertNode(ProjectElement *solution, ProjectElement *parent, ninja::Node *node)
{
    // A null entry counts as known too: an object that was compiled into one project is not
    // converted again when another node names it.
    const auto known = convertedNodes.find(node);
    if (known != convertedNodes.end())
        return known->second;
    const QString path = manifestText(node->path);
    ninja::Edge *edge = node->inEdge;
    // No statement makes this node, so it is a file on disk. A compile has already added its
    // source by the time the walk gets here, and holdsFile keeps it from entering the project and
    // the link order twice.
    if (!edge) {
        if (parent && !holdsFile(parent, path) && QFileInfo::exists(path)) {
            addFile(parent, parent, path);
            if (!inputsOrderStack.empty())
                inputsOrderStack.back() << path;
        }
        return nullptr;
    }
    const std::string &rule = edge->rule->name;
    std::string firstOut = edge->outputs.empty() ? node->path : edge->outputs.front()->path;
    ProjectElement *element = nullptr;
    bool linked = false;
    // The names are searched for, not compared, since CMake appends the target and configuration
    // to them, as in CXX_COMPILER__app_Debug.
    if (contains(rule, "CXX_COMPILER") || contains(rule, "C_COMPILER") || contains(rule, "ASM_COMPILER")) {
        convertCompile(solution, parent, node, edge, firstOut, element, linked);
    } else if (contains(rule, "EXECUTABLE_LINKER")) {
        convertExecutable(solution, node, edge, firstOut, element, linked);
    } else if (contains(rule, "STATIC_LIBRARY_LINKER")) {
        convertLibrary(solution, node, edge, firstOut, element, linked);
    } else if (contains(rule, "CUSTOM_COMMAND")) {
        convertCustomCommand(solution, node, edge, firstOut, element);
    } else if (rule == ninja::phonyRule.name) {
        // A phony statement only groups its inputs. Its project carries their dependencies through
        // the walk until finish dissolves it.
        element = currentHelpers->newProject(solution, path, QString(), QString());
        aliasProjects.insert(element);
    }
    convertedNodes[node] = element;
    // Without a project of its own, as for an object compiled into its parent or a rule that
    // matches no branch, the node passes its inputs on to the parent.
    ProjectElement *owner = element ? element : parent;
    for (ninja::Node *input : edge->inputs) {
        ProjectElement *child = convertNode(solution, owner, input);
        if (child && owner)
            addDependency(owner, child);
    }
    // A convert method that sets `linked` has pushed exactly one list. Projects converted below
    // have popped theirs again, so the top list is this element's, for example "a.cpp;b.cpp".
    if (linked && element) {
        currentHelpers->setProperty(element, QStringLiteral("inputs_order"), QStringLiteral("External GCC"),
                                    inputsOrderStack.back().join(QLatin1Char(';')));
        inputsOrderStack.pop_back();
    }
    return element;
}

void NinjaImporter::convertCompile(ProjectElement *solution, ProjectElement *parent, ninja::Node *node, ninja::Edge *edge,
                                   const std::string &firstOut, ProjectElement *&element, bool &linked)
{
    const std::string &rule = edge->rule->name;
    // Kept for detectToolchain, and taken before the return below so that a compile without a
    // parent still supplies it. Assembler rules are passed over because the path is read as that
    // of a C or C++ compiler.
    if (firstCompilerCommand.empty() && !contains(rule, "ASM_COMPILER"))
        firstCompilerCommand = ruleCommand(edge);
    // CMake always names the source; a statement without one has nothing to add.
    if (edge->inputs.empty() || !parent)
        return;
    ProjectElement *folder = nullptr;
    // An object that a custom command reads gets a project of its own, with its own link order
    // list. Under other parents the source joins the parent, in a folder named after the rule.
    if (currentHelpers->getProjectType(parent, currentHelpers->commonConfigurationName()) ==
        QLatin1String("Combining")) {
        inputsOrderStack.emplace_back();
        element = currentHelpers->newProject(solution, manifestText(node->path), QString(), QStringLiteral("Object file"));
        if (commandLineMode)
            clearToolchainProperties(element);
        folder = currentHelpers->addFolder(element, manifestText(rule));
        linked = true;
    } else {
        folder = currentHelpers->addFolder(parent, manifestText(rule));
    }
    const QString source = manifestText(edge->inputs.front()->path);
    // The project is the owner even though the file goes into a folder, because holdsFile later
    // asks by project.
    ProjectElement *file = addFile(element ? element : parent, folder, source);
    setCommon(file, "build_object_file_name", manifestText(firstOut));
    if (!inputsOrderStack.empty())
        inputsOrderStack.back() << source;
    const QString property = contains(rule, "CXX_COMPILER") || contains(rule, "C_COMPILER")
                                 ? QStringLiteral("c_additional_options")
                                 : QStringLiteral("asm_additional_options");
    // The same order as on CMake's compile line, which matters where a later option overrides an
    // earlier one.
    const QStringList options = commandArguments(variable(edge, "DEFINES")) +
                                commandArguments(variable(edge, "INCLUDES")) + commandArguments(variable(edge, "FLAGS"));
    currentHelpers->setPropertiesFromCommandOptions(file, property, currentHelpers->commonConfigurationName(), options,
                                                    true);
    setCommon(file, "build_dependency_file_name", manifestText(variable(edge, "DEP_FILE")));
}

const QStringList &NinjaImporter::commandArguments(const std::string &optionText)
{
    const auto known = argumentsByText.find(optionText);
    if (known != argumentsByText.end())
        return known->second;
    QStringList arguments;
    // Splitting comes before unquoting: once the quotes are gone, the space inside a quoted value
    // would look like the end of an option.
    for (const QString &option : splitOptions(optionText))
        arguments << shellWord(option);
    // The reference stays good while the table grows, since std::unordered_map does not move its
    // elements when it rehashes.
    return argumentsByText.emplace(optionText, arguments).first->second;
}

void NinjaImporter::addDependency(ProjectElement *project, ProjectElement *dependency)
{
    // `names` keeps the order of first meeting and `known` answers quickly whether a name is
    // there. A dependency met twice is entered once.
    PendingDependencies &pending = pendingDependencies[project];
    const QString name = currentHelpers->getName(dependency);
    if (!pending.known.contains(name)) {
        pending.known.insert(name);
        pending.names << name;
    }
}

void NinjaImporter::writeDependencies()
{
    for (const auto &[project, pending] : pendingDependencies)
        currentHelpers->setProjectDependencies(project, currentHelpers->commonConfigurationName(),
                                               pending.names.join(QLatin1Char(';')));
    pendingDependencies.clear();
}

ProjectElement *NinjaImporter::addFile(ProjectElement *owner, ProjectElement *folder, const QString &path)
{
    addedFiles.emplace(owner, path);
    return currentHelpers->addFile(folder, path);
}

bool NinjaImporter::holdsFile(ProjectElement *owner, const QString &path)
{
    // The helper is asked as well because files also enter projects without addFile, as the
    // start-up sources of an executable do.
    return addedFiles.count({owner, path}) || currentHelpers->findFile(owner, path);
}

// The output must already be in convertedOutputs, as both callers check; the index operator would
// otherwise enter a null project. The caller decides what becomes of the placeholder:
// convertCustomCommand marks it for dissolving, convertExecutable does not.
ProjectElement *NinjaImporter::placeholderFor(ProjectElement *solution, ninja::Node *node, const std::string &output)
{
    ProjectElement *element = currentHelpers->newProject(solution, manifestText(node->path), QString(), QString());
    addDependency(element, convertedOutputs[output]);
    return element;
}

void NinjaImporter::convertExecutable(ProjectElement *solution, ninja::Node *node, ninja::Edge *edge,
                                      std::string firstOut, ProjectElement *&element, bool &linked)
{
    // TARGET_FILE takes precedence over the statement's first output. It is also the key in
    // convertedOutputs, so two links that write one file are recognised by it.
    const std::string targetFile = variable(edge, "TARGET_FILE");
    if (!targetFile.empty())
        firstOut = targetFile;
    if (convertedOutputs.count(firstOut)) {
        element = placeholderFor(solution, node, firstOut);
        return;
    }
    inputsOrderStack.emplace_back();
    element = currentHelpers->newProject(solution, manifestText(node->path), QString(), QStringLiteral("Executable"));
    linked = true;
    if (commandLineMode) {
        // The template goes first, so that the steps below can remove the toolchain values it
        // brings and put the manifest's output name and options over its own. When no template is
        // found, the helper reports it and the project is completed without one.
        currentHelpers->createProjectFromTemplate(appliedTarget, solution, element,
                                                  {currentHelpers->commonConfigurationName()},
                                                  QStringLiteral("GCC_EXE"));
        clearToolchainProperties(element);
        if (!variable(edge, "RSP_FILE").empty())
            setCommon(element, "linker_use_indirect_files", QStringLiteral("Yes"));
    }
    setCommon(element, "build_output_file_name", manifestText(firstOut));
    currentHelpers->setPropertiesFromCommandOptions(element, QStringLiteral("linker_additional_options"),
                                                    currentHelpers->commonConfigurationName(), linkOptions(edge),
                                                    true);
    // The libraries already arrive through the manifest's own link options.
    setCommon(element, "link_dependent_projects", QStringLiteral("No"));
    setPostBuild(element, edge, "linker_post_build_command", "linker_post_build_command_wd");
    convertedOutputs[firstOut] = element;
    ProjectElement *startUp = currentHelpers->addFolder(element, QStringLiteral("Internal CCFRONT"));
    // Set on the folder that holds the start-up sources, for the same configuration that gets the
    // detected toolchain.
    currentHelpers->setProperty(startUp, QStringLiteral("build_exclude_from_build"), QStringLiteral("External GCC"),
                                QStringLiteral("Yes"));
    for (const char *file : {"$(CorvelDir)/source/gcc_crt0.s", "$(CorvelDir)/source/__init_heap.c",
                             "$(CorvelDir)/source/__libc_init_array.c"})
        currentHelpers->addFile(startUp, QLatin1String(file));
}

// Walks the bracketed link command and keeps what is an option. From "[$PRE_LINK][ && g++
// ][$FLAGS][ ][$in][ -o ][$TARGET_FILE][ ][$LINK_LIBRARIES][ && ][$POST_BUILD]" only FLAGS and
// LINK_LIBRARIES remain; with the values -O2 and -lm the result is -O2, -lm.
QStringList NinjaImporter::linkOptions(ninja::Edge *edge)
{
    std::string command = ruleCommand(edge);
    // With a response file the command holds only "[ @][$RSP_FILE]". Putting the file's bracketed
    // content in its place lets the loop below find the inputs and libraries there as it does in a
    // plain command.
    if (edge->rule->binding("rspfile") && edge->rule->binding("rspfile_content")) {
        const std::string reference = "[ @]" + ruleCommand(edge, "rspfile");
        const size_t at = command.find(reference);
        if (at != std::string::npos)
            command.replace(at, reference.size(), ruleCommand(edge, "rspfile_content"));
    }
    static const char *const ignored[] = {"C:\\WINDOWS\\system32\\cmd.exe /C \"", "cmd.exe /C \"", "$PRE_LINK", "$in",
                                          " -o ", "$TARGET_FILE", " ", "$POST_BUILD", "\""};
    QStringList options;
    size_t at = 0;
    while ((at = command.find('[', at)) != std::string::npos) {
        const size_t close = command.find(']', at + 1);
        if (close == std::string::npos) {
            ++at;
            continue;
        }
        std::string piece = command.substr(at + 1, close - at - 1);
        at = close + 1;
        // A literal that starts with " && " opens the next command and holds the compiler's path,
        // not an option.
        bool skip = piece.compare(0, 4, " && ") == 0;
        for (const char *word : ignored)
            skip = skip || piece == word;
        if (skip)
            continue;
        // What stands after the "$" is the variable's name, looked up for this statement; other
        // pieces are literal options and are split as they are.
        if (!piece.empty() && piece[0] == '$')
            piece = variable(edge, piece.c_str() + 1);
        options << commandArguments(piece);
        options.removeAll(QStringLiteral("&&"));
    }
    return options;
}

void NinjaImporter::setPostBuild(ProjectElement *element, ninja::Edge *edge, const char *command,
                                 const char *directory)
{
    std::string postBuild = variable(edge, "POST_BUILD");
    // Must run before the tests below, as it shortens the text: "cd /b && strip app" becomes
    // "strip app" with the directory /b.
    const std::string workingDirectory = splitWorkingDirectory(postBuild);
    // "cd ." and ":" are what CMake writes on Windows and on Unix when there is nothing to do.
    if (postBuild.empty() || postBuild == "cd ." || postBuild == ":")
        return;
    setCommon(element, command, manifestText(postBuild));
    setCommon(element, directory, manifestText(workingDirectory));
}

// Unlike an executable, a library gets no template and no link options, and it is not entered in
// convertedOutputs.
void NinjaImporter::convertLibrary(ProjectElement *solution, ninja::Node *node, ninja::Edge *edge,
                                   std::string firstOut, ProjectElement *&element, bool &linked)
{
    inputsOrderStack.emplace_back();
    const std::string targetFile = variable(edge, "TARGET_FILE");
    if (!targetFile.empty())
        firstOut = targetFile;
    element = currentHelpers->newProject(solution, manifestText(node->path), QString(), QStringLiteral("Library"));
    linked = true;
    if (commandLineMode) {
        clearToolchainProperties(element);
        if (!variable(edge, "RSP_FILE").empty())
            setCommon(element, "linker_use_indirect_files", QStringLiteral("Yes"));
    }
    setCommon(element, "build_output_file_name", manifestText(firstOut));
    setPostBuild(element, edge, "archive_post_build_command", "archive_post_build_command_wd");
}

void NinjaImporter::addInputFiles(ProjectElement *parent, ninja::Edge *edge)
{
    // Existence on disk is not asked for, so an input that the build has yet to generate is listed
    // too.
    for (ninja::Node *input : edge->inputs)
        if (isInputFile(input->path))
            addFile(parent, parent, manifestText(input->path));
}

void NinjaImporter::convertCustomCommand(ProjectElement *solution, ninja::Node *node, ninja::Edge *edge,
                                         const std::string &firstOut, ProjectElement *&element)
{
    // The walk comes here once for each output it meets. With the outputs a.c and a.h, firstOut is
    // a.c both times: the first visit makes the project, the second a placeholder that finish
    // replaces by it.
    if (convertedOutputs.count(firstOut)) {
        element = placeholderFor(solution, node, firstOut);
        aliasProjects.insert(element);
        return;
    }
    std::string command = variable(edge, "COMMAND");
    // Takes the directory steps out of `command` itself, so it has to run before the command is
    // stored.
    const std::string directory = splitWorkingDirectory(command);
    element = currentHelpers->newProject(solution, manifestText(node->path), QString(), QStringLiteral("Combining"));
    setCommon(element, "combine_command", manifestText(command));
    if (!edge->outputs.empty()) {
        setCommon(element, "combine_output_filepath", manifestText(firstOut));
        setCommon(element, "combine_set_readonly", QStringLiteral("Don't"));
    }
    setCommon(element, "combine_command_wd", manifestText(directory));
    setCommon(element, "project_inhibit_indexing", QStringLiteral("Yes"));
    addInputFiles(element, edge);
    // The lower-case name is Ninja's own variable; compile statements are asked for CMake's
    // DEP_FILE instead.
    const std::string depfile = variable(edge, "depfile");
    if (!depfile.empty())
        setCommon(element, "build_dependency_file_name", manifestText(depfile));
    convertedOutputs[firstOut] = element;
}

// With these values gone from the project, those that detectToolchain sets on the solution can
// apply. The removal comes last, so it also takes out any of them that the import defaults have
// set.
void NinjaImporter::clearToolchainProperties(ProjectElement *project)
{
    currentHelpers->setImportDefaults(project);
    // The link drops unused sections only where the manifest's link line says so, as ninja's does.
    setCommon(project, "build_remove_unused_symbols", QStringLiteral("None"));
    for (const char *name : {"build_toolchain_directory", "use_external_gcc", "gcc_prefix", "gcc_target",
                             "gcc_version", "code_completion_options"})
        currentHelpers->removeProperty(project, QLatin1String(name));
}
