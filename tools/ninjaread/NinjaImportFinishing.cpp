// The steps after the graph walk: placeholders dissolved, the toolchain found, and the project
// that regenerates the manifest and imports it again.
#include "NinjaImporter.h"

#include "BuildGraph.h"
#include "CommandText.h"
#include "Edge.h"
#include "ImportProjectHelperFunctions.h"
#include "Node.h"
#include "Rule.h"
#include "TemplateString.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The configuration that receives everything detectToolchain finds. The graph walk spells the same
// name out for "inputs_order" and for the start-up folder's exclusion, so a change here has to be
// made there too.
const QString kExternalGCC = QStringLiteral("External GCC");

// The build engine's splitter reads \" as a quote and takes every other backslash as it stands, so
// only quotes are escaped; backslashes that end the text go after the closing quote, which they
// would otherwise escape.
QString quotedArgument(QString text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char('\\'))
        --end;
    const QString trailing = text.mid(end);
    text.truncate(end);
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"') + trailing;
}

}  // namespace

// Walks depth first and keeps each finished list in dependencyLists, so a project shared by many
// is worked out once. The names may repeat, as two placeholders can lead to the same project;
// finish removes the duplicates.
QStringList NinjaImporter::flattenDependencies(ProjectElement *solution, ProjectElement *element)
{
    const auto known = dependencyLists.find(element);
    if (known != dependencyLists.end())
        return known->second;
    // Projects may depend on each other where their nodes do not: two links of one target file.
    const auto entered = std::find(flattening.begin(), flattening.end(), element);
    // `flattening` holds the path from the root down to here. If it is all, a, b and a is met
    // again, the message reads "a -> b -> a"; "all" is left out because it lies before the cycle.
    if (entered != flattening.end()) {
        QStringList names;
        for (auto it = entered; it != flattening.end(); ++it)
            names << currentHelpers->getName(*it);
        dependencyCycle = QStringLiteral("dependency cycle: ") + names.join(QLatin1String(" -> ")) +
                          QLatin1String(" -> ") + currentHelpers->getName(element);
        return QStringList();
    }
    flattening.push_back(element);
    QStringList list;
    for (ProjectElement *dependency :
         currentHelpers->getDependentProjects(element, currentHelpers->commonConfigurationName())) {
        // The walk goes below real projects too, although only their name is used here: this is
        // how they get their own entry in dependencyLists, and how a cycle further down is found.
        const QStringList below = flattenDependencies(solution, dependency);
        if (!dependencyCycle.isEmpty())
            break;
        // Where "all" depends on app and on a placeholder "tests" that stands for t1 and t2, its
        // list becomes app, t1, t2.
        if (aliasProjects.count(dependency))
            list << below;
        else
            list << currentHelpers->getName(dependency);
    }
    flattening.pop_back();
    dependencyLists[element] = list;
    return list;
}

bool NinjaImporter::finish(ProjectElement *solution, ProjectElement *root, ninja::BuildGraph &graph)
{
    // Has to come first: flattenDependencies reads the dependencies back from the projects, which
    // have none from the walk until this call.
    writeDependencies();
    if (root)
        flattenDependencies(solution, root);
    if (!dependencyCycle.isEmpty())
        return false;
    // Writing starts only after the whole walk has succeeded, so the walk never reads a list that
    // is already flattened, and partial lists left by a cycle are not written.
    for (auto &[element, names] : dependencyLists) {
        names.removeDuplicates();
        currentHelpers->setProjectDependencies(element, currentHelpers->commonConfigurationName(),
                                               names.join(QLatin1Char(';')));
    }
    // Placeholders can go only now that no flattened list names them. The root stays, even as a
    // placeholder, since it holds the list of all that the default target builds.
    for (ProjectElement *alias : aliasProjects)
        if (alias != root)
            currentHelpers->removeElement(solution, alias);
    detectToolchain(solution);
    addRegenerationProject(solution, graph);
    return true;
}

void NinjaImporter::detectToolchain(ProjectElement *solution)
{
    const std::string &command = firstCompilerCommand;
    static const std::string prefixes = "[$LAUNCHER][$CODE_CHECK][";
    // In the bracketed form the compiler's path follows the two launcher variables:
    // "[$LAUNCHER][$CODE_CHECK][/opt/arm/bin/arm-none-eabi-g++ ]" has the prefix at 0, so the path
    // starts at 25 and ends before the first space. Without the prefix the path starts at 1, after
    // the opening bracket.
    const size_t found = command.find(prefixes);
    const size_t start = found == std::string::npos ? 1 : found + prefixes.size();
    const size_t end = command.find(' ');
    // An import that met no C or C++ compile has an empty command and leaves the solution without
    // toolchain settings.
    if (end == std::string::npos)
        return;
    // A space before the prefix ends (a variable set ahead of the launcher) leaves no compiler path
    // to read, but the command still runs through a driver.
    const QString compiler = end < start ? QString() : manifestText(command.substr(start, end - start));
    const QString dir = QFileInfo(compiler).path();
    const QString file = QFileInfo(compiler).fileName();
    auto set = [&](const char *name, const QString &value) {
        currentHelpers->setProperty(solution, QLatin1String(name), kExternalGCC, value);
    };
    if (compiler.contains(QLatin1String("-gcc")) || compiler.contains(QLatin1String("-g++"))) {
        int cut = file.indexOf(QLatin1String("-gcc"));
        if (cut < 0)
            cut = file.indexOf(QLatin1String("-g++"));
        // For /opt/arm/bin/arm-none-eabi-g++ the cut is at 13 and the prefix is "arm-none-eabi".
        // It stays empty when "-gcc" or "-g++" occurs only in the directory part.
        const QString prefix = cut < 0 ? QString() : file.left(cut);
        // The version is read from the disk, as the name of the first entry in the toolchain's
        // include/c++ directory. If that directory is absent, value(0) yields an empty text.
        const QStringList versions =
            QDir(dir + QStringLiteral("/../") + prefix + QStringLiteral("/include/c++"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        set("use_external_gcc", QStringLiteral("Yes"));
        set("macros", QStringLiteral("ARMGCCDIR=") + dir + QStringLiteral(";ARMGCCTARGET=") + prefix +
                          QStringLiteral(";ARMGCCPREFIX=") + prefix + QStringLiteral("-;ARMGCCVERSION=") +
                          versions.value(0));
        set("build_toolchain_directory", QStringLiteral("$(ARMGCCDIR)"));
        set("gcc_prefix", QStringLiteral("$(ARMGCCPREFIX)"));
        set("gcc_target", QStringLiteral("$(ARMGCCTARGET)"));
        set("gcc_version", QStringLiteral("$(ARMGCCVERSION)"));
        set("code_completion_options",
            QStringLiteral("-isystem$(ToolChainDir)/../$(GCCTarget)/include;"
                           "-isystem$(ToolChainDir)/../lib/gcc/$(GCCTarget)/$(GCCVersion)/include;"
                           "-isystem$(ToolChainDir)/../lib/gcc/$(GCCTarget)/$(GCCVersion)/include-fixed;"
                           "-isystem$(ToolChainDir)/../$(GCCTarget)/include/c++/$(GCCVersion);"
                           "-isystem$(ToolChainDir)/../$(GCCTarget)/include/c++/$(GCCVersion)/bits"));
    } else if (compiler.contains(QLatin1String("clang"))) {
        // The last "clang" is taken because a directory may hold the word too. In
        // /opt/llvm/bin/arm-clang++ it is at 18 and the separator at 13, so the prefix is the four
        // characters "arm-", with its dash; a plain clang gets an empty prefix.
        const int i = compiler.lastIndexOf(QLatin1String("clang"));
        if (i <= 1 || compiler.at(i - 1) != QLatin1Char('-')) {
            set("gcc_prefix", QString());
        } else {
            int separator = compiler.lastIndexOf(QLatin1Char('/'), i);
            if (separator < 0)
                separator = compiler.lastIndexOf(QLatin1Char('\\'), i);
            if (separator >= 0)
                set("gcc_prefix", compiler.mid(separator + 1, i - separator - 1));
        }
        set("gcc_target", QString());
        set("build_toolchain_directory", dir);
        set("use_external_gcc", QStringLiteral("Yes"));
        set("use_clang_not_gcc", QStringLiteral("Yes"));
    }
    // Set for other compilers as well: a plain /usr/bin/c++ matches neither branch above and gets
    // this property alone.
    currentHelpers->setProperty(solution, QStringLiteral("use_compiler_driver"), QStringLiteral("Internal CCFRONT"),
                                QStringLiteral("Yes"));
}

void NinjaImporter::addRegenerationProject(ProjectElement *solution, ninja::BuildGraph &graph)
{
    // CMake's manifest lists itself as the output of a statement that runs CMake again. Without
    // such a statement there is nothing to regenerate, and no project is added.
    ninja::Node *manifest = graph.lookupNode(ninja::TextPiece("build.ninja"));
    if (!manifest || !manifest->inEdge)
        return;
    ninja::Edge *edge = manifest->inEdge;
    ProjectElement *project =
        currentHelpers->newProject(solution, QStringLiteral("build.ninja"), QString(), QStringLiteral("Combining"));
    const ninja::TemplateString *binding = edge->rule->binding("command");
    std::string command = binding ? binding->bracketedForm() : std::string();
    // Takes the first piece out of its brackets, so "[cmake -S. -Bout]" becomes "cmake -S. -Bout".
    // A command without a bracket pair is used as it is.
    const size_t open = command.find('[');
    const size_t close = command.find(']');
    if (open != std::string::npos && close != std::string::npos && open < close)
        command = command.substr(open + 1, close - open - 1);
    setCommon(project, "combine_command", manifestText(command));
    setCommon(project, "combine_command_wd", manifestText(splitWorkingDirectory(command)));
    setCommon(project, "combine_output_filepath", QStringLiteral("build.ninja"));
    setCommon(project, "combine_set_readonly", QStringLiteral("Don't"));
    // Quoted, so that an empty name stays an argument and does not make "-target" the template.
    setCommon(project, "post_build_command", QStringLiteral("$(CorvelDir)/bin/ninjaread -template ") +
                                                 quotedArgument(currentHelpers->getTemplateName()) +
                                                 QStringLiteral(" -target ") + quotedArgument(appliedTarget));
    setCommon(project, "project_inhibit_indexing", QStringLiteral("Yes"));
    // The scripts that the manifest is generated from are listed in a folder named after the rule.
    addInputFiles(currentHelpers->addFolder(project, manifestText(edge->rule->name)), edge);
}
