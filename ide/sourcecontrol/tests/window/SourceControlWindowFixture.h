#pragma once
// The main window with the project explorer, the pending-changes window and the test provider
// plug-in loaded once for the program, and a git working copy with a two-project solution whose
// projects both show main.c.
#include <mainwindow/tests/window/MessageBoxAnswer.h>
#include <sourcecontrol/tests/GitCommand.h>
#include <sourcecontrol/tests/ScratchInstallation.h>

#include <mainwindow/MainWindowGlobals.h>
#include <mainwindow/WindowLookups.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>
#include <sourcecontrol/SourceCodeControlSystem.h>
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>
#include <sourcecontrol/SourceControl.h>
#include <startup/SourceControlWindowsStartup.h>

#include <base/qtx/SharedLibraries.h>
#include <build/log/BuildLog.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <gui/q3/Q3PopupMenu.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The IDE's source-control system with the test plug-in loaded from a scratch installation, once
// for the program as start-up does it.
inline SourceControlProvider *testProvider()
{
    static SourceControlProvider *provider = [] {
        static QTemporaryDir root;
        QDir().mkpath(root.filePath("bin"));
        QFile::copy(QStringLiteral(QUENMARK_SC_TEST_PROVIDERS "/sctestwhole.so_x64"),
                    root.filePath("bin/sctestwhole.so_x64"));
        QFile list(root.filePath("bin/scproviders.xml"));
        EXPECT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("<scproviders><scprovider name='Git' dll='sctestwhole$(HostDLL)'>"
                   "<property name='Environment/Source Code Control/GITPreferredUserName' type='String'/>"
                   "<property name='Environment/Git/Signing Key' type='String'/>"
                   "</scprovider></scproviders>");
        list.close();
        Installation installation(root.path());
        SourceCodeControlSystem &system = SourceCodeControlSystem::instance();
        system.loadProviders();
        system.loadProviderPlugins();
        return system.providers().back().get();
    }();
    return provider;
}

// The temporary folder the source-control tests of this program run with, so that the repository
// copies they count are their own and never those of a test program running beside them.
inline QString ownTemporaryFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

inline QString providerCalls()
{
    auto read = reinterpret_cast<const char *(*)()>(
        QTx::resolveSymbol(testProvider()->library, "SourceControlTestProviderCalls"));
    return QString::fromLocal8Bit(read());
}

class SourceControlWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // TMP is the first place the suite looks for its temporary folder, TMPDIR the one git and Qt use.
        for (const char *name : temporaryFolderVariables) {
            sharedTemporaryFolders.append(qgetenv(name));
            temporaryFoldersWereSet.append(qEnvironmentVariableIsSet(name));
            qputenv(name, QFile::encodeName(ownTemporaryFolder()));
        }
        ASSERT_NE(testProvider()->interface, nullptr);
        builder = std::make_unique<GUIBuilder>(nullptr);
        ASSERT_TRUE(builder->loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
        MainWindowTest::SetUp();
        window->displayUpdatesEnabled = true;
        explorer = new ProjectWindow(window.get());
        window->loadGUIConfiguration();
        window->makeConnections();
        createPendingChangesWindow(window.get());
        menu = qobject_cast<Q3PopupMenu *>(GUIBuilder::sourceControlMenu());
        ASSERT_NE(menu, nullptr);

        work = QDir(dir.path()).canonicalPath();
        initGitWorkingCopy(work);
        writeTestFile(dir, "main.c", "int main(void) { return 0; }\n");
        writeTestFile(dir, "util.c", "int util;\n");
        git(work, {"add", "main.c", "util.c"});
        git(work, {"commit", "-q", "-m", "first"});
        writeTestFile(dir, "new.c", "\n");
        // Both projects show main.c.
        solution = writeTestFile(dir, "demo.duz",
                                 "<!DOCTYPE Halvane_Project_File>\n"
                                 "<solution Name=\"Demo\" target=\"0\" version=\"2\">\n"
                                 "  <configuration Name=\"Common\" source_code_control_directory=\"$(SolutionDir)\"/>\n"
                                 "  <project Name=\"App\"><configuration Name=\"Common\"/>\n"
                                 "    <file file_name=\"main.c\"/><file file_name=\"util.c\"/><file file_name=\"new.c\"/>\n"
                                 "  </project>\n"
                                 "  <project Name=\"Lib\"><configuration Name=\"Common\"/><file file_name=\"main.c\"/></project>\n"
                                 "</solution>\n");
    }
    void TearDown() override
    {
        window.reset();
        builder.reset();
        SourceCodeControlSystem::instance().setCurrentProvider(nullptr);
        MainWindowTest::TearDown();
        for (int i = 0; i < sharedTemporaryFolders.size(); ++i) {
            if (temporaryFoldersWereSet[i])
                qputenv(temporaryFolderVariables[i], sharedTemporaryFolders[i]);
            else
                qunsetenv(temporaryFolderVariables[i]);
        }
        sharedTemporaryFolders.clear();
        temporaryFoldersWereSet.clear();
    }
    QStringList menuTexts() const
    {
        QStringList texts;
        for (QAction *entry : menu->actions())
            texts << entry->text();
        return texts;
    }
    // The file rows of that name, in tree order.
    QList<ProjectElementItem *> fileRows(const QString &name) const
    {
        QList<ProjectElementItem *> rows;
        for (Q3ListViewItemIterator it(explorer->listView()); *it; ++it)
            if (auto *row = dynamic_cast<ProjectElementItem *>(*it))
                if (row->itemKind() == ProjectItem::File && row->text(0) == name)
                    rows << row;
        return rows;
    }
    // The explorer has asked about every row.
    // The refresh runs git for every row: on a loaded machine that takes longer than qWaitFor's default.
    void waitForTheStatusRefresh()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] {
            return explorer->statusQueue().isEmpty() &&
                   SourceControl::instance().log()->allText().contains("Source control information is now up to date");
        }, 30000));
    }
    QAction *entry(const QString &text) const
    {
        for (QAction *each : menu->actions())
            if (each->text() == text)
                return each;
        return nullptr;
    }

    static constexpr const char *temporaryFolderVariables[] = {"TMP", "TMPDIR"};
    QList<QByteArray> sharedTemporaryFolders;
    QList<bool> temporaryFoldersWereSet;
    std::unique_ptr<GUIBuilder> builder;
    QTemporaryDir dir;
    // The working copy's own name for the folder, as git gives it.
    QString work;
    QString solution;
    ProjectWindow *explorer = nullptr;
    Q3PopupMenu *menu = nullptr;
};

// The repository copies of main.c that comparisons and merges left in the temporary folder.
inline QStringList leftCopies(const QStringList &names = {"main.c_remote"})
{
    QStringList copies;
    for (const QFileInfo &folder : QDir(ownTemporaryFolder()).entryInfoList({"sourcecontrol-*"}, QDir::Dirs))
        copies += QDir(folder.filePath()).entryList(names, QDir::Files);
    return copies;
}
