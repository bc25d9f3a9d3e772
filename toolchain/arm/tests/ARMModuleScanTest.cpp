// Compilation-database entries, the C++ module scan with a recording scanner, and module mapper files.
#include "ARMSystemFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Points $(CorvelDir) at a temporary folder, so that the scan starts a shell script planted there
// in place of the real clang-scan-deps. The tests preset the script's answer in out.json and
// err.txt, and read what the scan passed to it from args.txt and database.json.
class ARMModuleScanTest : public ARMSystemFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the macros, the system and its project elements used
        // below come from it.
        ARMSystemFixture::SetUp();
        ASSERT_TRUE(tools.isValid());
        macros.setValue(QStringLiteral("CorvelDir"), tools.path());
        set({{"gcc_enable_modules", "Yes"}});
    }
    // A scanner that records its arguments and answers with the given output, errors and status.
    void installScanner(const QByteArray &output, const QByteArray &errors = QByteArray(), int status = 0)
    {
        QDir().mkpath(tools.path() + QStringLiteral("/llvm/bin"));
        writeFile(tools.path() + QStringLiteral("/out.json"), output);
        writeFile(tools.path() + QStringLiteral("/err.txt"), errors);
        // The scan looks for the program under this path below $(CorvelDir); another name or
        // folder would make it report that the scanner could not be started.
        const QString script = tools.path() + QStringLiteral("/llvm/bin/clang-scan-deps");
        // The script writes its arguments one to a line, then copies its second argument, the
        // database, because a scan without errors deletes that file before a test could read it.
        // After that it sends out.json to standard output and err.txt to standard error and ends
        // with the given status.
        writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + tools.path().toUtf8() +
                              "/args.txt\"\ncp \"$2\" \"" + tools.path().toUtf8() + "/database.json\"\ncat \"" +
                              tools.path().toUtf8() + "/out.json\"\ncat \"" + tools.path().toUtf8() +
                              "/err.txt\" >&2\nexit " + QByteArray::number(status) + "\n");
        // A newly written file is not executable, so without this the scan could not start the
        // script.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static void writeFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        // Opening for writing truncates, so a second installScanner in one test fully replaces the
        // earlier answer. The assertion needs a function that returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The absolute object path. The scan finds the file a rule belongs to by this string, so a
    // rule has to carry it as its primary-output.
    QString object(ProjectElement *file) { return system->outputPathFor(3, file, debug, true); }
    QByteArray rule(ProjectElement *file, const char *provides, std::initializer_list<QString> requires)
    {
        // Paths go into the JSON unescaped, so a file whose path holds a quote or a backslash
        // cannot be used here. A null provides leaves the key out altogether, as for a source that
        // is no module.
        QByteArray text = "{\"primary-output\":\"" + object(file).toUtf8() + "\"";
        if (provides)
            text += ",\"provides\":[{\"logical-name\":\"" + QByteArray(provides) + "\"}]";
        text += ",\"requires\":[";
        bool first = true;
        for (const QString &source : requires) {
            // Every requirement bears the same logical name x, so the scan can resolve it by its
            // source path alone.
            text += (first ? "" : ",") + QByteArray("{\"logical-name\":\"x\",\"source-path\":\"") + source.toUtf8() +
                    "\"}";
            first = false;
        }
        return text + "]}";
    }
    static QByteArray rules(std::initializer_list<QByteArray> list)
    {
        // An empty list gives "rules":[], a valid answer that says nothing about any file.
        QByteArrayList parts(list);
        return "{\"version\":1,\"rules\":[" + parts.join(',') + "]}";
    }
    QString readFile(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as an empty string, so a missing args.txt shows up as
        // a failed comparison, not as a crash.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Kept apart from the project's own folder and removed together with the fixture.
    QTemporaryDir tools;
};

TEST_F(ARMModuleScanTest, EntriesComeInTreeOrderWithEscapedPathsAndNoneForHeaders)
{
    // The quote and the backslash in this name both need escaping in JSON; left raw, they would
    // make the parse below fail.
    ProjectElement *folder = system->addFolder(app, QStringLiteral("odd \"dir\\"), QString());
    ProjectElement *odd = system->addFile(folder, QStringLiteral("odd \"dir\\/x.c"));
    system->addFile(app, QStringLiteral("util.h"));
    QString text;
    QTextStream stream(&text);
    bool first = true;
    system->writeCompileCommands(stream, app, debug, first);
    // The stream buffers its output, so text may be incomplete until the flush.
    stream.flush();
    // The writer puts commas between the entries but no brackets around them, so the test adds the
    // brackets before parsing.
    const QJsonArray entries = QJsonDocument::fromJson(("[" + text + "]").toUtf8()).array();
    // Three sources of the fixture and x.c make four; util.h gets no entry.
    ASSERT_EQ(entries.size(), 4) << text.toStdString();
    QStringList files;
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        // QJsonObject returns its keys sorted, so this checks the set of keys, not the order in
        // which they were written.
        EXPECT_EQ(object.keys(), QStringList({"arguments", "directory", "file", "output"}));
        files << object.value("file").toString();
    }
    EXPECT_EQ(files, QStringList({system->getAbsoluteFilePath(cFile, debug), system->getAbsoluteFilePath(cppFile, debug),
                                  system->getAbsoluteFilePath(asmFile, debug), system->getAbsoluteFilePath(odd, debug)}))
        << "tree order, the folder's file where the folder stands";
    // Looks at the raw text, where the quote must appear as \" and the backslash doubled.
    EXPECT_TRUE(text.contains(QLatin1String("odd \\\"dir\\\\")));
}

// An entry's command is the GCC compile step's: the cross compiler driver with the target's options,
// the absolute source and the absolute object; not the Clang form the language server is given.
TEST_F(ARMModuleScanTest, AnEntryHoldsTheCrossCompilersCommandWithTheAbsoluteSourceAndObject)
{
    set({{"arm_core_type", "Cortex-M4"}, {"arm_fpu_type", "FPv4-SP-D16"}});
    for (ProjectElement *file : {cFile, cppFile}) {
        QString text;
        QTextStream stream(&text);
        bool first = true;
        system->writeCompileCommands(stream, file, debug, first);
        stream.flush();
        const QJsonObject entry = QJsonDocument::fromJson(("[" + text + "]").toUtf8()).array().first().toObject();
        QStringList arguments;
        for (const QJsonValue &argument : entry.value("arguments").toArray())
            arguments << argument.toString();
        SCOPED_TRACE(arguments.join(' ').toStdString());
        ASSERT_FALSE(arguments.isEmpty()) << text.toStdString();
        EXPECT_EQ(arguments.first(),
                  system->expandMacros(file, file == cppFile ? "$(GPLUSPLUS)" : "$(GCC)", debug));
        EXPECT_TRUE(arguments.first().endsWith(file == cppFile ? "/bin/ccfront++" : "/bin/ccfront"));
        QStringList target;
        system->platformProjectSystem(file, debug)->compilerTargetOptions(true, file, debug, target);
        ASSERT_FALSE(target.isEmpty());
        // The target options have to be present, but their order and place in the command are left
        // open.
        for (const QString &option : target)
            EXPECT_TRUE(arguments.contains(option)) << option.toStdString();
        EXPECT_TRUE(arguments.contains("-mcpu=cortex-m4"));
        EXPECT_EQ(arguments.count(system->getAbsoluteFilePath(file, debug)), 1);
        const QString output = entry.value("output").toString();
        EXPECT_EQ(output, system->outputPathFor(system->buildActionFor(file, debug, 0), file, debug, true));
        // Without an -o, indexOf gives -1 and the value at 0 is the compiler itself, so the
        // comparison fails as it should.
        EXPECT_EQ(arguments.value(arguments.indexOf("-o") + 1), output);
        EXPECT_NE(arguments, system->languageServerCommand(file, debug));
    }
}

TEST_F(ARMModuleScanTest, ScansOnlyWhileModulesAreOnAndAPrecompiledHeaderNeedsNone)
{
    installScanner(rules({}));
    set({{"gcc_enable_modules", "No"}});
    EXPECT_FALSE(system->scanModuleDependencies(app, debug));
    // The script writes args.txt when it runs, so the missing file proves that the scanner was not
    // started.
    EXPECT_FALSE(QFile::exists(tools.path() + QStringLiteral("/args.txt")));
    set({{"gcc_enable_modules", "Yes"}, {"gcc_enable_precompiled_header", "Yes"}});
    // With a precompiled header the scan reports success without running the scanner; with modules
    // off it returned false.
    EXPECT_TRUE(system->scanModuleDependencies(app, debug));
    EXPECT_FALSE(QFile::exists(tools.path() + QStringLiteral("/args.txt")));
}

TEST_F(ARMModuleScanTest, TheRulesFillTheTablesAndTheDatabaseStaysOutOfTheProjectFolder)
{
    ProjectElement *a = system->addFile(app, QStringLiteral("a.cpp"));
    ProjectElement *b = system->addFile(app, QStringLiteral("b.cpp"));
    // Five rules: a needs b, b needs a file outside the project, one rule offers two modules, one
    // names an object of no file, and cppFile neither offers nor needs anything.
    installScanner(rules({rule(a, "a", {system->getAbsoluteFilePath(b, debug)}),
                          rule(b, "b", {QStringLiteral("/elsewhere/c.cpp")}),
                          "{\"primary-output\":\"/nowhere.o\",\"provides\":[{\"logical-name\":\"p\"},"
                          "{\"logical-name\":\"q\"}],\"requires\":[{\"source-path\":\"/x.cpp\"}]}",
                          "{\"primary-output\":\"/nowhere2.o\",\"provides\":[{\"logical-name\":\"lost\"}]}",
                          rule(cppFile, nullptr, {})}));
    // A file of the user's that bears the name the scan's database once had stays untouched.
    writeFile(directory.path() + QStringLiteral("/App.json"), "{\"mine\":1}");
    EXPECT_TRUE(system->scanModuleDependencies(app, debug));
    EXPECT_EQ(readFile(directory.path() + QStringLiteral("/App.json")), QStringLiteral("{\"mine\":1}"));
    const QStringList arguments = readFile(tools.path() + QStringLiteral("/args.txt")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments.at(0), QStringLiteral("-compilation-database"));
    EXPECT_EQ(arguments.at(2), QStringLiteral("-format=p1689"));
    EXPECT_NE(arguments.at(1), directory.path() + QStringLiteral("/App.json"));
    EXPECT_FALSE(QFile::exists(arguments.at(1))) << "a quiet scan removes its database";
    const QJsonArray database = QJsonDocument::fromJson(readFile(tools.path() + "/database.json").toUtf8()).array();
    // The fixture's C, C++ and assembly sources plus a.cpp and b.cpp.
    EXPECT_EQ(database.size(), 5);

    EXPECT_EQ(system->providedModules.value(a), QStringLiteral("a"));
    EXPECT_EQ(system->providedModules.value(b), QStringLiteral("b"));
    EXPECT_EQ(system->providedModules.size(), 2)
        << "two modules in one rule record nothing, nor does a rule of no file";
    EXPECT_EQ(system->requiredModules.value(a), QList<ProjectElement *>{b});
    // value() also returns an empty list for a missing key, so contains() is what shows that b was
    // recorded although its one requirement was dropped.
    EXPECT_TRUE(system->requiredModules.contains(b));
    EXPECT_TRUE(system->requiredModules.value(b).isEmpty());
    EXPECT_TRUE(system->requiredModules.contains(cppFile));
    // Exactly one warning: /x.cpp, needed by the rule whose object belongs to no file, is not
    // reported.
    EXPECT_EQ(helpers.warnings,
              QStringList{"Dependency Detection Error: /elsewhere/c.cpp file not found in project"});
    EXPECT_TRUE(system->isCppModule(a, debug));
}

// Whatever the scanner's status, its output is read; the database stays only beside errors it wrote.
TEST_F(ARMModuleScanTest, TheScannersOutputCountsWhateverItsStatusAndItsErrorsKeepTheDatabase)
{
    ProjectElement *a = system->addFile(app, QStringLiteral("a.cpp"));
    ProjectElement *b = system->addFile(app, QStringLiteral("b.cpp"));
    // Reads the database path again on each call, since a later scan may use another one.
    const auto database = [&] { return readFile(tools.path() + QStringLiteral("/args.txt")).split('\n').value(1); };
    installScanner(rules({rule(a, "a", {})}), "warning: odd\n");
    EXPECT_TRUE(system->scanModuleDependencies(app, debug));
    EXPECT_TRUE(QFile::exists(database()));
    EXPECT_EQ(helpers.warnings, QStringList{"Dependency Detection Error: warning: odd"});
    EXPECT_EQ(system->providedModules.value(a), QStringLiteral("a"));

    // Warnings add up over the scans of a test, so they are cleared before the next exact
    // comparison.
    helpers.warnings.clear();
    installScanner(rules({rule(b, "b", {system->getAbsoluteFilePath(a, debug)})}), QByteArray(), 1);
    EXPECT_TRUE(system->scanModuleDependencies(app, debug));
    EXPECT_FALSE(QFile::exists(database())) << "a scanner that wrote no error leaves no database";
    EXPECT_TRUE(helpers.warnings.isEmpty()) << helpers.warnings.join('\n').toStdString();
    // The tables had no entry for b before this scan, so this one can only come from the output of
    // the run that ended with status 1.
    EXPECT_EQ(system->requiredModules.value(b), QList<ProjectElement *>{a}) << "the output of a failed status counts";
    EXPECT_EQ(system->providedModules.value(b), QStringLiteral("b"));

    installScanner(QByteArray(), "error: unknown argument '-format=p1689'\n", 1);
    EXPECT_TRUE(system->scanModuleDependencies(app, debug));
    EXPECT_TRUE(QFile::exists(database()));
    EXPECT_EQ(helpers.warnings, QStringList{"Dependency Detection Error: error: unknown argument '-format=p1689'"});
    // Empty output must not be taken for a scan that found no modules; that would wipe what the
    // earlier scans recorded.
    EXPECT_EQ(system->requiredModules.value(b), QList<ProjectElement *>{a}) << "no rules, the tables stay";

    helpers.warnings.clear();
    QFile::remove(tools.path() + QStringLiteral("/llvm/bin/clang-scan-deps"));
    // Even a scanner that cannot be started leaves the result true; the problem shows in the
    // single warning, and the tables keep their entries.
    EXPECT_TRUE(system->scanModuleDependencies(app, debug));
    ASSERT_EQ(helpers.warnings.size(), 1);
    EXPECT_TRUE(helpers.warnings.first().endsWith(QLatin1String("/llvm/bin/clang-scan-deps could not be started")))
        << helpers.warnings.first().toStdString();
    EXPECT_EQ(system->requiredModules.value(b), QList<ProjectElement *>{a});
}

TEST_F(ARMModuleScanTest, DebiansScannerReportsItsOwnErrorForTheMissingP1689Format)
{
    const QString scanner = QStandardPaths::findExecutable(QStringLiteral("clang-scan-deps-14"));
    if (scanner.isEmpty())
        GTEST_SKIP() << "clang-scan-deps-14 is not installed";
    QDir().mkpath(tools.path() + QStringLiteral("/llvm/bin"));
    // The real program is linked in at the path where the scan looks, in place of the recording
    // script.
    ASSERT_TRUE(QFile::link(scanner, tools.path() + QStringLiteral("/llvm/bin/clang-scan-deps")));
    EXPECT_TRUE(system->scanModuleDependencies(app, debug));
    ASSERT_FALSE(helpers.warnings.isEmpty());
    // The rest of the message is the scanner's own wording, so the test checks just the prefix and
    // the mention of the format.
    EXPECT_TRUE(helpers.warnings.last().startsWith(QLatin1String("Dependency Detection Error: ")));
    EXPECT_TRUE(helpers.warnings.last().contains(QLatin1String("p1689"))) << helpers.warnings.join('\n').toStdString();
}

TEST_F(ARMModuleScanTest, TheModuleMapNamesEveryVisibleModuleOnce)
{
    ProjectElement *b = system->addFile(app, QStringLiteral("b.cpp"));
    ProjectElement *c = system->addFile(app, QStringLiteral("c.cpp"));
    set({{"build_object_file_name", "obj.o/$(InputName).o"}});
    system->providedModules.insert(cppFile, QStringLiteral("a"));
    system->providedModules.insert(b, QStringLiteral("b"));
    system->providedModules.insert(c, QStringLiteral("c"));
    system->requiredModules.insert(cppFile, {b});
    // cppFile needs b, and b needs c and cppFile again. The walk has to reach c through b and
    // still end on this cycle, listing each module once.
    system->requiredModules.insert(b, {c, cppFile});
    set({{"gcc_additional_modules", "b=elsewhere.o;z=lib/z.o;;w"}}, cppFile);
    // Of the additional modules, b gives way to the project's own b, z turns lib/z.o into
    // lib/z.gcm, the empty item is skipped and w without a file maps to itself. The lines come
    // sorted by module name, so w precedes z.
    const QString path = system->writeModuleMapFile(cppFile, debug, object(cppFile), true);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QLatin1String("/util.modmap"))) << path.toStdString();
    // The folder is called obj.o so that a replacement of the first ".o" would show: obj.o/b.o has
    // to become obj.o/b.gcm. The file's own module is given by its absolute path, the others by
    // relative ones.
    EXPECT_EQ(readFile(path), "$root .\na " + directory.path() + "/obj.o/util.gcm\nb obj.o/b.gcm\nc obj.o/c.gcm\n"
                                                                  "w w\nz lib/z.gcm\n");
    EXPECT_FALSE(QDir::isAbsolutePath(system->writeModuleMapFile(cppFile, debug, object(cppFile), false)));
    // cFile stands in neither table and has no additional modules, so the map holds nothing but
    // the root line.
    EXPECT_EQ(readFile(
                  system->writeModuleMapFile(cFile, debug, system->outputPathFor(2, cFile, debug, true), true)),
              QStringLiteral("$root .\n"));
}

TEST_F(ARMModuleScanTest, ImportersDependOnInterfacesAndSourcesIncludeThePrecompiledHeader)
{
    ProjectElement *b = system->addFile(app, QStringLiteral("b.cpp"));
    system->requiredModules.insert(cppFile, {b});
    const QStringList dependencies = system->fileDependencies(cppFile, debug, object(cppFile));
    ASSERT_FALSE(dependencies.isEmpty());
    // The importer depends on the interface file that compiling b yields, not on b's source.
    EXPECT_EQ(dependencies.last(), system->moduleInterfaceFileName(b, debug));
    EXPECT_TRUE(dependencies.last().endsWith(QLatin1String("/b.gcm")));

    ProjectElement *header = system->addFile(app, QStringLiteral("stdafx.h"));
    set({{"gcc_enable_precompiled_header", "Yes"}});
    set({{"gcc_precompiled_header", "Yes"}}, header);
    QStringList source, own, assembly;
    system->getIncludeFileList(cppFile, debug, 3, source);
    system->getIncludeFileList(header, debug, 3, own);
    system->getIncludeFileList(asmFile, debug, 4, assembly);
    // The C++ source gets the header by its bare name. The header must not include itself, and the
    // assembly source gets none.
    EXPECT_EQ(source, QStringList{"stdafx.h"});
    EXPECT_TRUE(own.isEmpty());
    EXPECT_TRUE(assembly.isEmpty());
}

TEST_F(ARMModuleScanTest, TheBuildMakesImportedModulesOrThePrecompiledHeaderFirst)
{
    ProjectElement *a = system->addFile(app, QStringLiteral("a.cpp"));
    ProjectElement *b = system->addFile(app, QStringLiteral("b.cpp"));
    installScanner(rules({rule(a, "a", {}), rule(b, "b", {system->getAbsoluteFilePath(a, debug)})}));
    ASSERT_TRUE(system->scanModuleDependencies(app, debug));
    EXPECT_EQ(system->prerequisiteElements(b, debug), QList<ProjectElement *>{a});
    EXPECT_TRUE(system->prerequisiteElements(a, debug).isEmpty());

    // The header comes before every other source, the importers included; it needs nothing itself.
    ProjectElement *header = system->addFile(app, QStringLiteral("stdafx.h"));
    set({{"gcc_enable_precompiled_header", "Yes"}});
    set({{"gcc_precompiled_header", "Yes"}}, header);
    // The requirement on a is still in the table, yet with a precompiled header in use the header
    // takes its place.
    EXPECT_EQ(system->prerequisiteElements(b, debug), QList<ProjectElement *>{header});
    EXPECT_EQ(system->prerequisiteElements(cFile, debug), QList<ProjectElement *>{header});
    // If the header counted as its own prerequisite, the build order would have a cycle.
    EXPECT_TRUE(system->prerequisiteElements(header, debug).isEmpty());
}

} // namespace
