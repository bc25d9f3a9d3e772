/*
 * Loads, saves, links and creates solution files in a temporary directory and compares the results
 * on the disk and in the tree. Most tests write small files with solutionText, load them with
 * expandTemplatedProjects and then look at the tree, the saved bytes or the error thrown. Tests
 * that expect a load to fail use loadError, which turns the exception into its message and passes
 * the shared progress object along. A solution that loaded stays open in the system, so several
 * tests close it before they load the next one.
 */
#include "ProjectElement.h"
#include <project/tests/CollectingLoadProgress.h>
#include "SolutionFixture.h"
#include "ProductInformation.h"
#include "SolutionLoadError.h"
#include "SolutionSaveError.h"
#include "XMLDocument.h"

#include <QDir>
#include <functional>
#include <QFile>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kCommon = QStringLiteral("Common");

// The tree as text: tags, attributes and children, for comparing two loads.
void dump(const ProjectElement *element, QString &out, int depth)
{
    out += QString(depth * 2, QLatin1Char(' ')) + QString::fromLatin1(element->tagName);
    // Attributes are part of the text, so two loads compare equal only if names, values and their
    // order agree as well as the tags.
    for (const auto &entry : element->attributes())
        out += QStringLiteral(" %1=%2").arg(QString::fromLatin1(entry.first), QString::fromUtf8(entry.second));
    out += QLatin1Char('\n');
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        dump(child, out, depth + 1);
}

QString dump(const ProjectElement *element)
{
    QString out;
    dump(element, out, 0);
    return out;
}

// A file that cannot be opened reads as empty. A check that some text is not in it would then pass
// too, so it is worth pairing with one that looks for text that must be there.
QByteArray readAll(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Gives the exit code of xmllint, 0 for a well-formed file. The program must be installed: if it
// cannot be started, QProcess::execute returns a negative number and the check fails.
int xmllint(const QString &file)
{
    return QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
}

// The attributes are put directly behind the version, so they must begin with a space, as in the
// calls below. Both texts go in with a single arg call, so a percent sign with a digit in one of
// them is not taken for a place marker.
QString solutionText(const char *body, const char *attributes = "")
{
    return QStringLiteral("<!DOCTYPE Halvane_Project_File>\n<solution Name=\"S\" version=\"2\"%1>%2</solution>\n")
        .arg(QString::fromUtf8(attributes), QString::fromUtf8(body));
}
}

// Adds to the common fixture a way to get a load failure as text, and a progress object that
// records groups and messages.
class SolutionFileTest : public SolutionFixture
{
protected:
    // Returns a null string when the load succeeds, and the solution is then left open in the
    // system. Other kinds of exception are not caught and fail the test.
    QString loadError(const QString &file)
    {
        try {
            system->expandTemplatedProjects(file, nullptr, nullptr, &progress, true);
        } catch (const SolutionLoadError &error) {
            return error.message;
        }
        return QString();
    }

    CollectingLoadProgress progress;
};

// Saves a loaded solution under another name, loads that copy and expects the same tree. Saving
// the copy once more must give the same bytes, so a save without changes leaves the file as it
// was.
TEST_F(SolutionFileTest, LoadSaveLoadGivesTheSameTree)
{
    openSolution();
    EXPECT_FALSE(system->solution->modified);
    // Kept as text, because closeSolution below ends the life of the tree it describes.
    const QString first = dump(system->solution);
    const QString copy = path("copy.duz");
    ASSERT_TRUE(system->saveSolutionFileAs(system->solution, copy, false));
    // Writing the copy must not move the solution: its path is still the file it was loaded from.
    EXPECT_EQ(system->elementPath(system->solution, kCommon).toString(), solutionFile);
    EXPECT_EQ(xmllint(copy), 0);
    EXPECT_TRUE(readAll(copy).startsWith("<!DOCTYPE Halvane_Project_File>\n<solution"));
    EXPECT_FALSE(readAll(copy).contains("gen/a.c")) << "dynamic folders keep their files on the disk";
    const QByteArray written = readAll(copy);
    system->closeSolution();
    system->expandTemplatedProjects(copy, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(dump(system->solution), first);
    ASSERT_TRUE(system->saveSolutionFile(system->solution, false));
    // One for saveSolutionFileAs and one for saveSolutionFile; the first goes through the second,
    // so each reports a single saved file.
    EXPECT_EQ(helpers.saved, 2);
    EXPECT_EQ(readAll(copy), written);
}

// The files are added as b.c and then A.c, with the folder last, so the expected order cannot come
// about by chance. A.c sorts before b.c although its Name is emptied, since its key then comes
// from the file name.
TEST_F(SolutionFileTest, SortedSaveOrdersConfigurationsFoldersThenFilesByName)
{
    system->newSolution(directory.path(), QStringLiteral("Sorted"), 0);
    // Target 0 leaves the attribute out when the solution is made; the save adds it, which the
    // check for target 8 further down relies on.
    EXPECT_FALSE(StandardProjectSystem::hasAttribute(system->solution, QStringLiteral("target")));
    ProjectElement *p = system->createProject(system->solution, QStringLiteral("P"), QString(),
                                              QStringLiteral("Executable"));
    system->addFile(p, QStringLiteral("b.c"));
    ProjectElement *unnamed = system->addFile(p, QStringLiteral("A.c"));
    StandardProjectSystem::setName(unnamed, QString());
    system->addFolder(p, QStringLiteral("F"), QString());
    ASSERT_TRUE(system->saveSolutionFile(system->solution, true));
    const QByteArray text = readAll(path("Sorted.duz"));
    EXPECT_LT(text.indexOf("configuration Name=\"Common\""), text.indexOf("folder Name=\"F\""));
    EXPECT_LT(text.indexOf("folder Name=\"F\""), text.indexOf("A.c"));
    EXPECT_LT(text.indexOf("A.c"), text.indexOf("b.c"));
    EXPECT_TRUE(text.contains("target=\"8\""));
    // The save removes the empty Name from the element in the tree, not just from the written
    // file.
    EXPECT_FALSE(StandardProjectSystem::hasAttribute(unnamed, QStringLiteral("Name")));
    // Saving the solution clears the modified mark of the projects in it too.
    EXPECT_FALSE(p->modified);
}

TEST_F(SolutionFileTest, WritingAFolderDropsOnlyAFileNameItHas)
{
    openSolution();
    ProjectElement *folder = StandardProjectSystem::firstChildElement(project(QStringLiteral("App")));
    // Skips the children ahead of the first folder, such as configurations; the assertion after
    // the loop catches a project without one.
    while (folder && !StandardProjectSystem::isFolder(folder))
        folder = StandardProjectSystem::nextSiblingElement(folder);
    ASSERT_NE(folder, nullptr);
    ASSERT_FALSE(folder->modified);
    XMLDocument document;
    document.root = system->createSaveElement(&document, folder, false);
    EXPECT_FALSE(folder->modified) << "a folder without a file name has nothing to drop";

    folder->setAttribute(QStringLiteral("file_name"), QStringLiteral("stray"));
    // Setting the attribute marks the folder as modified. The mark is cleared here, so that
    // finding it set afterwards proves that createSaveElement itself changed the folder.
    folder->modified = false;
    // The first element tree is deleted before the pointer is overwritten, or it would be leaked.
    delete document.root;
    document.root = system->createSaveElement(&document, folder, false);
    EXPECT_FALSE(folder->containsAttribute(QStringLiteral("file_name")));
    EXPECT_TRUE(folder->modified);
}

// The save runs in a child process that has given up root's rights, because directory permissions
// do not stop root from writing. The child's exit code carries the result back: 0 when the save
// reported failure as expected, 1 when it claimed success, 2 when the user could not be changed.
TEST_F(SolutionFileTest, AFailedSaveKeepsTheOldFile)
{
    openSolution();
    const QByteArray before = readAll(solutionFile);
    system->setElementPropertyValue(system->solution, propertyClass("c_defines"), kCommon, QStringLiteral("NEW"));
    // Without write permission on the directory no file can be created or replaced in it. This is
    // done before the fork, while the process still has the right to do it.
    ASSERT_EQ(chmod(directory.path().toLocal8Bit().constData(), 0555), 0);
    const pid_t child = fork();
    if (child == 0) {
        // Root may write anywhere; an ordinary user may not write into the folder.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        // The child leaves through _exit, so it runs none of the exit handlers and destructors it
        // shares with the parent, such as the one that removes the temporary directory.
        _exit(system->saveSolutionFile(system->solution, false) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Write permission comes back before the checks, since the fixture's directory could not be
    // emptied without it.
    chmod(directory.path().toLocal8Bit().constData(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save must report failure";
    // The old contents must still be there in full: a save that emptied the file before failing
    // would show up here.
    EXPECT_EQ(readAll(solutionFile), before);
    EXPECT_EQ(xmllint(solutionFile), 0);
}

// An import element turns into a solution node in the tree and back into an import element in the
// root's file. The project Part belongs to the nested solution and must not appear in the root's
// file.
TEST_F(SolutionFileTest, ImportsBecomeNestedSolutionsAndAreWrittenBack)
{
    writeFile(QStringLiteral("sub/part.duz"),
              solutionText("<project Name=\"Part\"/>", " target=\"8\"").toUtf8());
    writeFile(QStringLiteral("main.duz"),
              solutionText("<import file_name=\"sub/part.duz\" can_modify_solution=\"No\"/>"
                           "<project Name=\"Top\"/>")
                  .toUtf8());
    system->expandTemplatedProjects(path("main.duz"), nullptr, nullptr, nullptr, true);
    ProjectElement *nested = StandardProjectSystem::firstChildElement(system->solution);
    ASSERT_TRUE(StandardProjectSystem::isSolution(nested));
    EXPECT_TRUE(nested->imported);
    EXPECT_FALSE(nested->canModify);
    EXPECT_EQ(nested->attribute(QStringLiteral("file_name")), QStringLiteral("sub/part.duz"));
    // Linked solutions stand before the root in this list, because rebuildProjectList appends the
    // root at the end.
    EXPECT_EQ(system->solutions, (QList<ProjectElement *>{nested, system->solution}));
    ProjectElement *part = system->findProject(nested, QStringLiteral("Part"));
    ASSERT_TRUE(part);
    EXPECT_EQ(StandardProjectSystem::solutionOf(part), nested);
    // A search started at the nested solution also finds projects of the root, so the whole tree
    // is searched and not just the part below.
    EXPECT_EQ(system->findProject(nested, QStringLiteral("Top")), system->findProject(system->solution, "Top"));
    ASSERT_TRUE(system->saveSolutionFile(system->solution, false));
    const QByteArray text = readAll(path("main.duz"));
    // can_modify_solution comes out ahead of file_name although createSaveElement sets it later,
    // so the expected text follows the order of the written file and not that of the calls.
    EXPECT_TRUE(text.contains("<import can_modify_solution=\"No\" file_name=\"sub/part.duz\" />")) << text.data();
    EXPECT_FALSE(text.contains("Part"));
}

// Four imports of one file differ in nothing but their macro list. N=Inner gives Inner$, since the
// reference is replaced and the double dollar becomes a single one. A list that does not define N
// gives the default, none$. Without the attribute the text is not preprocessed and the name stays
// as it stands in the file.
TEST_F(SolutionFileTest, AnImportsMacroListIsHandedToThePreprocessorEvenWhenEmpty)
{
    writeFile(QStringLiteral("part.duz"), solutionText("<project Name=\"$(N:none)$$\"/>").toUtf8());
    writeFile(QStringLiteral("main.duz"),
              solutionText("<import file_name=\"part.duz\" macros=\"N=Inner\"/>"
                           "<import file_name=\"part.duz\" macros=\"\"/>"
                           "<import file_name=\"part.duz\" macros=\"$(Undefined:)\"/>"
                           "<import file_name=\"part.duz\"/>")
                  .toUtf8());
    system->expandTemplatedProjects(path("main.duz"), nullptr, nullptr, nullptr, true);
    QStringList names;
    for (ProjectElement *nested = StandardProjectSystem::firstChildElement(system->solution); nested;
         nested = StandardProjectSystem::nextSiblingElement(nested))
        names.append(StandardProjectSystem::firstChildElement(nested)->attribute(QStringLiteral("Name")));
    // Without a list the file is read as written.
    EXPECT_EQ(names, (QStringList{"Inner$", "none$", "none$", "$(N:none)$$"}));

    // Saving writes each list back as written, so the next load reads the same projects.
    ASSERT_TRUE(system->saveSolutionFile(system->solution, false));
    const QByteArray text = readAll(path("main.duz"));
    // The list must be saved as written: had $(Undefined:) been stored in its expanded form, the
    // third import could not be found here.
    for (const char *import : {"<import file_name=\"part.duz\" macros=\"N=Inner\" />",
                               "<import file_name=\"part.duz\" macros=\"\" />",
                               "<import file_name=\"part.duz\" macros=\"$(Undefined:)\" />",
                               "<import file_name=\"part.duz\" />"})
        EXPECT_TRUE(text.contains(import)) << import << "\n" << text.data();
}

// A linked solution lives in its own file: a change in it is written there and the unchanged root is
// left alone.
TEST_F(SolutionFileTest, SavingTheModifiedFilesWritesALinkedSolutionInItsOwnFile)
{
    writeFile(QStringLiteral("sub/part.duz"), solutionText("<project Name=\"Part\"/>", " target=\"8\"").toUtf8());
    writeFile(QStringLiteral("main.duz"),
              solutionText("<import file_name=\"sub/part.duz\" macros=\"X=1\"/><project Name=\"Top\"/>",
                           " target=\"8\"")
                  .toUtf8());
    system->expandTemplatedProjects(path("main.duz"), nullptr, nullptr, nullptr, true);
    // The bytes are kept to show later that the root's file was not written again.
    const QByteArray root = readAll(path("main.duz"));
    ProjectElement *nested = StandardProjectSystem::firstChildElement(system->solution);
    ASSERT_TRUE(StandardProjectSystem::isSolution(nested));
    EXPECT_NO_THROW(system->saveModifiedSolutionFiles(nullptr, false)) << "nothing changed";

    // The rename touches a project of the linked solution alone, so isSolutionModified must look
    // into linked solutions too.
    system->renameElement(system->findProject(nested, QStringLiteral("Part")), QStringLiteral("Renamed"));
    ASSERT_TRUE(system->isSolutionModified());
    EXPECT_NO_THROW(system->saveModifiedSolutionFiles(nullptr, false));
    EXPECT_TRUE(readAll(path("sub/part.duz")).contains("Name=\"Renamed\""));
    EXPECT_FALSE(readAll(path("sub/part.duz")).contains("macros")) << "the import's list stays in the import";
    EXPECT_EQ(readAll(path("main.duz")), root);
    // Writing the linked file is enough to make the whole solution count as unmodified.
    EXPECT_FALSE(system->isSolutionModified());
}

// Both the root and the linked solution are changed. The root is written first, so its failure
// decides whether the linked file is reached at all.
TEST_F(SolutionFileTest, ModifiedSolutionFilesAreWrittenInTurnAndOneTheHandlerGivesUpOnStopsTheRest)
{
    writeFile(QStringLiteral("sub/part.duz"), solutionText("<project Name=\"Part\"/>").toUtf8());
    writeFile(QStringLiteral("main.duz"),
              solutionText("<import file_name=\"sub/part.duz\"/><project Name=\"Top\"/>").toUtf8());
    system->expandTemplatedProjects(path("main.duz"), nullptr, nullptr, nullptr, true);
    ProjectElement *linked = StandardProjectSystem::firstChildElement(system->solution);
    ASSERT_TRUE(StandardProjectSystem::isSolution(linked));
    system->setElementPropertyValue(system->solution, propertyClass("c_defines"), kCommon, QStringLiteral("ROOT"));
    system->setElementPropertyValue(linked, propertyClass("c_defines"), kCommon, QStringLiteral("LINKED"));
    // A folder where the root's file should be cannot be written over, not even by root.
    QFile::remove(path("main.duz"));
    ASSERT_TRUE(QDir().mkdir(path("main.duz")));

    // Records the elements it is asked about and answers with whatever the test puts into answer,
    // so one type serves for giving up and for trying again.
    struct Handler : ProjectFileSaveErrorHandler {
        std::function<bool()> answer;
        QList<ProjectElement *> asked;
        bool handleSaveError(ProjectElement *element) override
        {
            asked << element;
            return answer();
        }
    };
    Handler givesUp;
    givesUp.answer = [] { return false; };
    ProjectElement *failed = nullptr;
    try {
        system->saveModifiedSolutionFiles(&givesUp, false);
    } catch (const SolutionSaveError &error) {
        failed = error.element;
    }
    // The exception names the file that failed, the same one the handler was asked about.
    EXPECT_EQ(failed, system->solution);
    EXPECT_EQ(givesUp.asked, QList<ProjectElement *>{system->solution});
    EXPECT_FALSE(readAll(path("sub/part.duz")).contains("LINKED")) << "the files after it are not written";

    // A handler that clears the way has the file tried once more, and the rest follow.
    Handler clears;
    // Removing the empty directory makes the path free for a file, and rmdir's own result is the
    // answer: true only if the way is really clear.
    clears.answer = [this] { return QDir().rmdir(path("main.duz")); };
    EXPECT_NO_THROW(system->saveModifiedSolutionFiles(&clears, false));
    // Asked once, as the second try succeeds. The linked solution was never reached in the first
    // round, so it is still marked as modified and gets written now.
    EXPECT_EQ(clears.asked.size(), 1);
    EXPECT_TRUE(readAll(path("main.duz")).contains("ROOT"));
    EXPECT_TRUE(readAll(path("sub/part.duz")).contains("LINKED"));
}

// Loads files that must be refused and compares the start of each message. The messages that begin
// with a space are meant to follow the file name directly; the others give the reader's reason.
TEST_F(SolutionFileTest, FailuresThrowTheirMessages)
{
    writeFile(QStringLiteral("other.duz"), "<!DOCTYPE Other>\n<solution/>\n");
    writeFile(QStringLiteral("self.duz"), solutionText("<import file_name=\"self.duz\"/>").toUtf8());
    // Each of the two files imports the other, so loading either one meets a file that is still
    // being loaded. self.duz does the same in a single step.
    writeFile(QStringLiteral("ring1.duz"), solutionText("<import file_name=\"ring2.duz\"/>").toUtf8());
    writeFile(QStringLiteral("ring2.duz"), solutionText("<import file_name=\"ring1.duz\"/>").toUtf8());
    writeFile(QStringLiteral("broken.duz"), "<!DOCTYPE Halvane_Project_File>\n<solution><project></solution>\n");
    // Not well-formed: each is refused, not read in part.
    writeFile(QStringLiteral("trailing.duz"), (solutionText("") + "Name=\"Lost\"\n").toUtf8());
    writeFile(QStringLiteral("twice.duz"), solutionText("<project Name=\"A\" Name=\"B\"/>").toUtf8());
    writeFile(QStringLiteral("novalue.duz"), solutionText("<project Name/>").toUtf8());
    // The first 82 characters are the document type line with its line break (32), the opening
    // solution tag (31) and the project (19). The text thus ends right before the closing solution
    // tag, and that tag is what the error is about.
    writeFile(QStringLiteral("cut.duz"), solutionText("<project Name=\"A\"/>").left(82).toUtf8());
    writeFile(QStringLiteral("second.duz"), (solutionText("") + "<project Name=\"Lost\"/>\n").toUtf8());
    const struct {
        const char *file;
        const char *message;
    } cases[] = {
        {"missing.duz", " does not exist"},
        {"other.duz", " not a solution file"},
        {"self.duz", " solution already loaded"},
        {"ring1.duz", " solution already loaded"},
        {"broken.duz", "tagName mismatch"},
        {"trailing.duz", "text after the root element"},
        {"second.duz", "a second element after the root element"},
        {"twice.duz", "attribute Name appears twice in <project>"},
        {"novalue.duz", "attribute Name of <project> has no value"},
        {"cut.duz", "element <solution> is not closed"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(loadError(path(QString::fromLatin1(c.file))).startsWith(QString::fromLatin1(c.message)))
            << c.file;
        // After a failure every progress group must be closed, no file may still be marked as
        // loading and no solution may be left. Otherwise the next case in this loop would start
        // from a wrong state.
        EXPECT_EQ(progress.depth(), 0) << c.file;
        EXPECT_TRUE(system->loadingSolutionFiles.isEmpty()) << c.file;
        EXPECT_EQ(system->solution, nullptr);
    }
    // A solution of another target stays held for the caller, but is not open.
    writeFile(QStringLiteral("target.duz"), solutionText("", " target=\"271\"").toUtf8());
    // The target 271 is 256 + 15, and the message gives the name of platform 15.
    EXPECT_EQ(loadError(path("target.duz")), QStringLiteral("invalid solution target (") +
                                                 QLatin1String(targetPlatformName(15)) + QLatin1Char(')'));
    EXPECT_NE(system->solution, nullptr);
    EXPECT_FALSE(system->solutionOpen);
    EXPECT_EQ(progress.depth(), 0);
    try {
        system->expandTemplatedProjects(path("broken.duz"), nullptr, nullptr, nullptr, true);
        FAIL();
    } catch (const SolutionLoadError &error) {
        // An error from the XML reader carries a position, which text shows as the line in
        // brackets at the end.
        EXPECT_TRUE(error.hasPosition);
        EXPECT_GE(error.line, 0);
        EXPECT_EQ(error.column, 0);
        // Shown as one line: the file, ": " and the reader's reason, not the two run together.
        EXPECT_EQ(error.text(), path("broken.duz") + ": tagName mismatch (line " + QString::number(error.line) + ")");
    }
    // This message starts with a space, so it is joined to the file name without a colon and
    // without a position.
    EXPECT_EQ(SolutionLoadError("/x/a.duz", " does not exist").text(), "/x/a.duz does not exist");
}

// The name given by the caller is kept for errors and for openSolutionFileName, while
// solutionFileName gives the full path.
TEST_F(SolutionFileTest, ARelativeNameIsKeptAsTheCallerGaveIt)
{
    writeFile(QStringLiteral("target.duz"), solutionText("", " target=\"271\"").toUtf8());
    writeFile(QStringLiteral("plain.duz"), solutionText("").toUtf8());
    const QString before = QDir::currentPath();
    // Relative names are looked up from the current directory, which belongs to the whole process.
    // It is therefore put back as soon as the loads are done.
    ASSERT_TRUE(QDir::setCurrent(path(QString())));
    QString errorFile;
    try {
        system->expandTemplatedProjects(QStringLiteral("target.duz"), nullptr, nullptr, nullptr, true);
    } catch (const SolutionLoadError &error) {
        errorFile = error.fileName;
    }
    // The solution with the wrong target is still held after the exception and has to be closed
    // before the next load.
    system->closeSolution();
    system->expandTemplatedProjects(QStringLiteral("plain.duz"), nullptr, nullptr, nullptr, true);
    QDir::setCurrent(before);
    EXPECT_EQ(errorFile, QStringLiteral("target.duz"));
    EXPECT_EQ(system->openSolutionFileName, QStringLiteral("plain.duz"));
    // What the rest of the system asks for is still the file itself, wherever the process is now.
    EXPECT_EQ(system->solutionFileName(), path(QStringLiteral("plain.duz")));
}

// A fault in a preprocessor directive does not stop the load. The define without a name is
// reported through the progress object, loadError returns nothing, and the project after it is
// still read.
TEST_F(SolutionFileTest, APreprocessorFaultIsALoadMessage)
{
    writeFile(QStringLiteral("directive.duz"),
              solutionText("<define value=\"1\"/><project Name=\"Kept\"/>").toUtf8());
    EXPECT_EQ(loadError(path("directive.duz")), QString());
    EXPECT_TRUE(progress.messages().contains("XmlPP::processConditionals(): missing name in <define>"))
        << progress.messages().join('|').toStdString();
    ASSERT_NE(system->solution, nullptr);
    EXPECT_NE(system->findProject(system->solution, QStringLiteral("Kept")), nullptr);
}

// The load command succeeds only if the marker exists next to the solution file, so commands run
// in the solution's directory. The second attempt follows without a closeSolution in between: the
// failed one must have cleaned up after itself.
TEST_F(SolutionFileTest, AFailedLoadCanBeRetried)
{
    const QString marker = path("marker");
    writeFile(QStringLiteral("retry.duz"), solutionText("", " load_command=\"test -e marker\"").toUtf8());
    EXPECT_EQ(loadError(path("retry.duz")), QStringLiteral("solution load command failed (1) "));
    writeFile(QStringLiteral("marker"), "");
    EXPECT_TRUE(loadError(path("retry.duz")).isNull());
    EXPECT_NE(system->solution, nullptr);
}

// Splitting first means that a macro's value cannot add commands or arguments of its own. The
// value of Evil holds && and a semicolon, yet the quoted reference stays one argument, and touch
// makes a single file with that whole text as its name.
TEST_F(SolutionFileTest, LoadCommandsAreSplitBeforeMacrosAreExpanded)
{
    macros.setValue(QStringLiteral("Evil"), QStringLiteral("x && touch injected; touch injected2"));
    // The four escaped ampersands stand for && twice in a row. The empty command between them is
    // passed over, so both touch commands run.
    writeFile(QStringLiteral("commands.duz"),
              solutionText("", " load_command=\"touch first &amp;&amp;&amp;&amp; touch &quot;$(Evil)&quot;\"")
                  .toUtf8());
    EXPECT_TRUE(loadError(path("commands.duz")).isNull());
    EXPECT_TRUE(QFile::exists(path("first")));
    EXPECT_TRUE(QFile::exists(path("x && touch injected; touch injected2")));
    EXPECT_FALSE(QFile::exists(path("injected")));
    EXPECT_FALSE(QFile::exists(path("injected2")));
    EXPECT_TRUE(progress.messages().isEmpty());

    system->closeSolution();
    writeFile(QStringLiteral("notfound.duz"),
              solutionText("", " load_command=\"no-such-program-here &amp;&amp; touch later\"").toUtf8());
    // A program that cannot be found has its own message, and the commands after it are not run.
    EXPECT_EQ(loadError(path("notfound.duz")), QStringLiteral("solution load command \"no-such-program-here\" not found"));
    EXPECT_FALSE(QFile::exists(path("later")));

    // Loop1 leads to Loop2, whose value leads back to Loop1. The expansion must notice this and
    // report the macro it started from instead of running on without end.
    macros.setValue(QStringLiteral("Loop1"), QStringLiteral("$(Loop2)"));
    macros.setValue(QStringLiteral("Loop2"), QStringLiteral("a$(Loop1)"));
    writeFile(QStringLiteral("cycle.duz"), solutionText("", " load_command=\"touch $(Loop1)\"").toUtf8());
    EXPECT_EQ(loadError(path("cycle.duz")), QStringLiteral("solution load command macro 'Loop1' refers back to itself"));
    EXPECT_EQ(progress.depth(), 0);
}

TEST_F(SolutionFileTest, ALoadCommandWordThatExpandsToNothingIsLeftOut)
{
    // Neither macro is defined, so each reference gives its empty default: the first command
    // has no word left and the second loses its argument, as if the whole text were expanded.
    writeFile(QStringLiteral("optional.duz"),
              solutionText("", " load_command=\"$(PreLoad:) &amp;&amp; touch $(Flags:) made\"").toUtf8());
    EXPECT_TRUE(loadError(path("optional.duz")).isNull()) << loadError(path("optional.duz")).toStdString();
    EXPECT_TRUE(QFile::exists(path("made")));
    EXPECT_EQ(progress.depth(), 0);

    // Written in double quotes it stays an (empty) argument, which touch refuses.
    system->closeSolution();
    writeFile(QStringLiteral("quoted.duz"),
              solutionText("", " load_command=\"touch made2 &quot;$(Flags:)&quot;\"").toUtf8());
    // An unquoted word that expands to nothing disappears, but a quoted one is passed on as an
    // empty argument. That makes touch fail with exit status 1, which the message shows in
    // brackets.
    EXPECT_EQ(loadError(path("quoted.duz")), QStringLiteral("solution load command failed (1) "));
}

// An old version 1 is raised to 2 while loading, without marking the solution as modified, so
// opening an old file does not by itself ask for a save.
TEST_F(SolutionFileTest, VersionTemplatesAndEnvironmentAreTakenFromTheRoot)
{
    writeFile(QStringLiteral("old.duz"),
              QByteArray("<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Old\" version=\"1\" "
                         "templates_file=\"$(SolutionDir)/t.xml\">"
                         "<configuration Name=\"Common\" environment_variables=\"QUENMARK_TEST_VAR=$(Configuration)\"/>"
                         "</solution>\n"));
    system->expandTemplatedProjects(path("old.duz"), nullptr, nullptr, nullptr, true);
    EXPECT_EQ(system->solution->attribute(QStringLiteral("version")), QStringLiteral("2"));
    EXPECT_FALSE(system->solution->modified);
    EXPECT_EQ(system->templatesFile, path("t.xml"));
    // The macro in the value is expanded before the variable is set, here to the name of the
    // configuration that holds it.
    EXPECT_EQ(qgetenv("QUENMARK_TEST_VAR"), QByteArray("Common"));
    system->closeSolution();
    // The templates file belongs to the open solution; closing it brings back the default.
    EXPECT_EQ(system->templatesFile, system->defaultTemplatesFile);
}

// Neither fresh nor dir exists before, so parent directories must be made over several levels. A
// target other than 0 is stored at once as an attribute.
TEST_F(SolutionFileTest, NewSolutionMakesItsDirectory)
{
    ProjectElement *root = system->newSolution(path("fresh/dir"), QStringLiteral("N"), 8);
    EXPECT_EQ(root->attribute(QStringLiteral("target")), QStringLiteral("8"));
    EXPECT_EQ(root->attribute(QStringLiteral("version")), QStringLiteral("2"));
    EXPECT_EQ(system->elementPath(root, kCommon).toString(), path("fresh/dir/N.duz"));
    EXPECT_TRUE(QFileInfo(path("fresh/dir")).isDir());
    EXPECT_TRUE(system->solutionOpen);
}

TEST_F(SolutionFileTest, LinkingAddsASolutionOnce)
{
    writeFile(QStringLiteral("linked.duz"), solutionText("<project Name=\"Linked\"/>").toUtf8());
    writeFile(QStringLiteral("alien.duz"), solutionText("", " target=\"15\"").toUtf8());
    openSolution();
    ProjectElement *linked = system->linkSolution(system->solution, path("linked.duz"), nullptr, nullptr);
    // The link is stored relative to the solution it is added to, although the full path was
    // given.
    EXPECT_EQ(linked->attribute(QStringLiteral("file_name")), QStringLiteral("linked.duz"));
    // Linking the same file again returns the element that is already there instead of adding a
    // second one.
    EXPECT_EQ(system->linkSolution(system->solution, path("linked.duz"), nullptr, nullptr), linked);
    EXPECT_NE(system->findProject(linked, QStringLiteral("Linked")), nullptr);
    // A file for another target is refused with an exception.
    EXPECT_THROW(system->linkSolution(system->solution, path("alien.duz"), nullptr, nullptr), SolutionLoadError);
    EXPECT_TRUE(system->loadingSolutionFiles.isEmpty()) << "a link leaves no file marked as loading";
}

TEST_F(SolutionFileTest, ProgressFollowsTheOutermostFile)
{
    EXPECT_EQ(progress.depth(), 0);
    // The call is made outside any progress group, so it must have no effect on the total.
    progress.setProgress(1, 2);
    EXPECT_EQ(progress.progressTotal, 0) << "no bar before the first group";
    system->expandTemplatedProjects(solutionFile, nullptr, nullptr, &progress, true);
    EXPECT_EQ(progress.depth(), 0);
    // Loading opens its own group and sets a total, and closes the group again, as the depth of 0
    // shows.
    EXPECT_GT(progress.progressTotal, 0);
    progress.message(QStringLiteral("one"));
    progress.warning(QStringLiteral("two"));
    // Messages and warnings go into one list in the order they arrive. The load itself must add
    // none, or they would stand ahead of these two.
    EXPECT_EQ(progress.messages(), (QStringList{"one", "two"}));
}

// F has both a path and a template_name and is not listed as a dynamic folder; G has a path alone
// and is. Project T comes first in templatedProjects, so the list follows the order of the file.
TEST_F(SolutionFileTest, TemplatedProjectsAreCollectedApartFromDynamicFolders)
{
    writeFile(QStringLiteral("templated.duz"),
              solutionText("<project Name=\"T\" template_name=\"STAGING\"/>"
                           "<project Name=\"D\"><folder Name=\"F\" path=\"x\" template_name=\"y\"/>"
                           "<folder Name=\"G\" path=\"\"/></project>")
                  .toUtf8());
    system->expandTemplatedProjects(path("templated.duz"), nullptr, nullptr, nullptr, true);
    ASSERT_EQ(system->templatedProjects.size(), 2);
    EXPECT_EQ(StandardProjectSystem::elementName(system->templatedProjects.front()), QStringLiteral("T"));
    ASSERT_EQ(system->dynamicFolders.size(), 1);
    EXPECT_EQ(StandardProjectSystem::elementName(system->dynamicFolders.front()), QStringLiteral("G"));
}
