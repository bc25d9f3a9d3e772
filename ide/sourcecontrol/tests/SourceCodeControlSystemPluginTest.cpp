// The host side of the provider contract against the test provider plug-in: which plug-ins load
// and from where, the calls a provider receives and their order, its commands run through the host
// on a real git working copy, and the extra commands with their error box.
#include "SourceCodeControlSystem.h"
#include "SourceCodeControlSystemProviderInterface.h"
#include "SourceControl.h"

#include "EnvironmentPropertyValue.h"
#include "EnvironmentValueStore.h"
#include "PropertyClass.h"
#include "GitCommand.h"
#include "ScratchInstallation.h"

#include <base/core/SystemMacros.h>
#include <base/qtx/SharedLibraries.h>
#include <build/log/BuildLog.h>
#include <build/log/BuildLogItem.h>
#include <gui/dialogs/CorvelMessageBox.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class MemoryStore : public EnvironmentValueStore
{
public:
    MemoryStore() { setCurrent(this); }
    ~MemoryStore() override { setCurrent(nullptr); }
    QString loadValue(const EnvironmentPropertyValue *value) override
    {
        return stored.value(value->propertyClass()->name(), value->propertyClass()->defaultValue());
    }
    void storeValue(EnvironmentPropertyValue *value, const QString &text) override
    {
        stored[value->propertyClass()->name()] = text;
    }
    void removeValue(EnvironmentPropertyValue *) override {}
    void registerValue(EnvironmentPropertyValue *) override {}
    QMap<QString, QString> stored;
};

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

QStringList lines(std::list<char *> &list)
{
    QStringList texts;
    for (const char *line : list)
        texts << QString::fromLocal8Bit(line);
    return texts;
}

// A scratch installation whose "bin" holds the test plug-ins and a provider list naming them.
class SourceCodeControlSystemPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bin = root.filePath("bin");
        QDir().mkpath(bin + "/providers");
        for (const char *variant : {"whole", "nothing", "nofactory"})
            copyPlugin(variant, bin + "/sctest" + variant + ".so_x64");
        copyPlugin("whole", bin + "/providers/sctestbelow.so_x64");
        copyPlugin("whole", root.filePath("sctestoutside.so_x64"));
        writeFile(bin + "/scproviders.xml",
                  "<scproviders>"
                  "<scprovider name='Git' dll='sctestwhole$(HostDLL)'>"
                  "<property name='Environment/Source Code Control/GITExecutable' type='FileName' default='$(CorvelDir)/git'/>"
                  "<property name='Environment/Source Code Control/GITPreferredUserName' type='String' default='$(CorvelDir)'/>"
                  "</scprovider>"
                  "<scprovider name='Nothing' dll='sctestnothing$(HostDLL)'/>"
                  "<scprovider name='NoFactory' dll='sctestnofactory$(HostDLL)'/>"
                  "<scprovider name='Below' dll='providers/sctestbelow$(HostDLL)'/>"
                  "<scprovider name='Outside' dll='../sctestoutside$(HostDLL)'/>"
                  "</scproviders>");
        macros.addCorvelMacros(root.path());
        system.setMacroTable(&macros);
        system.loadProviders();
    }
    void TearDown() override { system.setCurrentProvider(nullptr); }

    void copyPlugin(const char *variant, const QString &to)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUENMARK_SC_TEST_PROVIDERS "/sctest") + variant + ".so_x64", to));
    }
    SourceControlProvider *provider(int index) { return system.providers()[size_t(index)].get(); }
    static QString calls(SourceControlProvider *provider)
    {
        auto read = reinterpret_cast<const char *(*)()>(
            QTx::resolveSymbol(provider->library, "SourceControlTestProviderCalls"));
        return read ? QString::fromLocal8Bit(read()) : QString();
    }

    QTemporaryDir root;
    QString bin;
    Installation installation{root.path()};
    MemoryStore store;
    SystemMacros macros;
    SourceCodeControlSystem system;
};

TEST_F(SourceCodeControlSystemPluginTest, OnlyTheInstallationsPluginsLoadAndFailuresLeaveNoInterface)
{
    system.loadProviderPlugins();
    ASSERT_EQ(system.providerCount(), 5);
    EXPECT_EQ(system.currentProvider(), nullptr);
    EXPECT_EQ(sourceControlInterface, nullptr);
    const struct {
        bool library, interface;
    } expected[] = {{true, true}, {false, false}, {true, false}, {true, true}, {false, false}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(provider(i)->library != nullptr, expected[i].library) << provider(i)->name.toStdString();
        EXPECT_EQ(provider(i)->interface != nullptr, expected[i].interface) << provider(i)->name.toStdString();
    }
    EXPECT_TRUE(calls(provider(3)).startsWith("allocate\ninit\n")) << "a provider without options still gets init";

    // Loading again, as a second start-up in the process does, keeps what the first load made.
    void *library = provider(3)->library;
    SourceCodeControlSystemProviderInterface *interface = provider(3)->interface;
    const QString before = calls(provider(3));
    system.loadProviderPlugins();
    EXPECT_EQ(provider(3)->library, library);
    EXPECT_EQ(provider(3)->interface, interface);
    EXPECT_EQ(calls(provider(3)), before) << "no second provider is made";
}

TEST_F(SourceCodeControlSystemPluginTest, FileNameOptionsAreExpandedAtLoadButNotWhenTheSettingChanges)
{
    system.loadProviderPlugin(provider(0));
    const QString macro = QStringLiteral("$(CorvelDir)");
    EXPECT_EQ(calls(provider(0)),
              "allocate\ninit\n"
              "setOption Environment/Source Code Control/GITExecutable=" + QDir::cleanPath(root.path()) + "/git\n"
              "setOption Environment/Source Code Control/GITPreferredUserName=" + macro + "\n");
    provider(0)->properties[0]->setValue(macro + "/git");
    system.settingChanged("Environment/Source Code Control/GITExecutable");
    system.settingChanged("Environment/Source Code Control/Unowned");
    EXPECT_TRUE(calls(provider(0)).endsWith("setOption Environment/Source Code Control/GITExecutable=" + macro +
                                            "/git\n"));
}

TEST_F(SourceCodeControlSystemPluginTest, RunCommandCollectsOutputAndLogsInsideAGroupOnly)
{
    QTemporaryDir work;
    std::list<const char *> words{"sh", "-c", "echo one; echo two >&2; exit 3"};
    BuildLog *log = SourceControl::instance().log();
    log->clear();
    EXPECT_EQ(system.runCommand(words, work.path().toLocal8Bit().constData()), 3);
    EXPECT_EQ(lines(system.standardOutput()), QStringList{"one"});
    EXPECT_EQ(lines(system.standardError()), QStringList{"two"});
    EXPECT_EQ(log->allText(), QString()) << "no group, no command lines";

    SourceControl::instance().beginGroup("Checking", 0);
    std::list<const char *> echo{"echo", "a", ">", "b"};
    EXPECT_EQ(system.runCommand(echo, work.path().toLocal8Bit().constData()), 0);
    SourceControl::instance().endGroup(QString());
    EXPECT_EQ(lines(system.standardOutput()), QStringList{"a > b"}) << "a word never becomes a redirection";
    EXPECT_FALSE(QFile::exists(work.filePath("b")));
    EXPECT_FALSE(system.isCommandRunning());
    const QString text = log->allText();
    EXPECT_TRUE(text.contains("cd " + work.path())) << text.toStdString();
    EXPECT_TRUE(text.contains("echo a > b")) << text.toStdString();
}

TEST_F(SourceCodeControlSystemPluginTest, ACommandPastTheLimitGivesUpWithAnErrorLine)
{
    std::list<const char *> words{"sleep", "30"};
    EXPECT_EQ(system.runCommand(words, nullptr), 1);
    EXPECT_EQ(lines(system.standardError()), QStringList{"command timed-out"});
    EXPECT_FALSE(system.isCommandRunning());
}

TEST_F(SourceCodeControlSystemPluginTest, RelativePaths)
{
    const struct {
        const char *base, *path;
        bool below;
        const char *relative;
    } cases[] = {
        {"/a/b", "/a/b/c/d.c", true, "c/d.c"},
        {"a/b", "a/bc/d", false, "unchanged"},
        {"a//b", "/a/b", true, ""},
        {"", "", true, ""},
        {"/a/b/", "/a/b/c", false, "unchanged"},
    };
    for (const auto &c : cases) {
        std::string base = c.base, path = c.path, relative = "unchanged";
        EXPECT_EQ(system.relativePath(base, path, relative), c.below) << c.base << " " << c.path;
        EXPECT_EQ(relative, c.relative) << c.base << " " << c.path;
    }
}

// A git working copy with one committed file, served by the whole test plug-in as current provider.
class GitWorkingCopyTest : public SourceCodeControlSystemPluginTest
{
protected:
    void SetUp() override
    {
        SourceCodeControlSystemPluginTest::SetUp();
        work = QDir(copy.path()).canonicalPath();
        initGitWorkingCopy(work);
        writeFile(work + "/main.c", "int main(void) { return 0; }\n");
        git(work, {"add", "main.c"});
        git(work, {"commit", "-q", "-m", "first"});
        // The plug-in's git is the one on the path.
        provider(0)->properties[0]->setValue("git");
        system.loadProviderPlugins();
    }
    QTemporaryDir copy;
    QString work;
};

TEST_F(GitWorkingCopyTest, TheClaimingProviderBecomesCurrentAndReportsFileStates)
{
    QTemporaryDir elsewhere;
    EXPECT_EQ(system.findProvider(elsewhere.path()), nullptr);
    SourceControlProvider *git = system.findProvider(work);
    ASSERT_EQ(git, provider(0));
    system.setCurrentProvider(git);
    ASSERT_EQ(sourceControlInterface, git->interface);

    writeFile(work + "/main.c", "int main(void) { return 1; }\n");
    writeFile(work + "/new.c", "\n");
    const struct {
        const char *file;
        int flags;
    } cases[] = {{"main.c", SourceControlStatusFlag::StatusControlled | SourceControlStatusFlag::StatusModified}, {"new.c", 0}};
    for (const auto &c : cases) {
        const char *remote = sourceControlInterface->remoteFileName((work + "/" + c.file).toLocal8Bit().constData());
        ASSERT_STREQ(remote, c.file);
        SourceControlFileStatus status{};
        sourceControlInterface->status(c.file, &status);
        EXPECT_EQ(status.flags, c.flags) << c.file;
    }
    EXPECT_EQ(sourceControlInterface->remoteFileName((elsewhere.path() + "/x.c").toLocal8Bit().constData()), nullptr);

    system.setCurrentProvider(nullptr);
    EXPECT_EQ(sourceControlInterface, nullptr);
    EXPECT_TRUE(system.extraCommands().isEmpty()) << "no current provider, no extra commands";
}

TEST_F(GitWorkingCopyTest, ExtraCommandsRunInALogGroupAndAFailureIsShownWithTheProvidersTexts)
{
    system.setCurrentProvider(system.findProvider(work));
    EXPECT_EQ(system.extraCommands(), QStringList({"Short Status", "Unknown Verb"}));
    // The IDE's own system runs the commands of the menu.
    SourceCodeControlSystem &ide = SourceCodeControlSystem::instance();
    ide.setCurrentProvider(system.currentProvider());
    BuildLog *log = SourceControl::instance().log();
    log->clear();

    int boxes = 0;
    QStringList labels;
    QString text, defaultButton;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
            ++boxes;
            text = box->text();
            for (QLabel *label : box->findChildren<QLabel *>())
                labels << label->text();
            for (QPushButton *button : box->findChildren<QPushButton *>())
                if (button->isDefault())
                    defaultButton = button->text().remove('&');
            box->done(CorvelDialog::Cancel);
        }
    });
    poll.start(10);
    SourceControl::instance().runExtraCommand("Short Status");
    EXPECT_EQ(boxes, 0);
    SourceControl::instance().runExtraCommand("Unknown Verb");
    ide.setCurrentProvider(nullptr);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(text.startsWith("Command:\n\ngit no-such-verb\n\nReturned:\n\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("'no-such-verb' is not a git command")) << text.toStdString();
    EXPECT_TRUE(labels.contains("Unknown Verb failed")) << labels.join('|').toStdString();
    EXPECT_EQ(defaultButton, "Cancel");
    EXPECT_EQ(log->groupItem(), nullptr) << "each command's group is closed";
    const QString logged = log->allText();
    EXPECT_TRUE(logged.contains("Running Short Status command")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("git status --short")) << logged.toStdString();
}

} // namespace
