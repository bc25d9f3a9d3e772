#pragma once
// The installation's provider plug-ins, each loaded once for the program from a scratch
// installation whose list names it with its tool found on the search path, beside the test
// provider; and the test provider kept from claiming a working copy first.
#include "SourceControlWindowFixture.h"

#include <sourcecontrol/PendingChangesWindow.h>
#include <sourcecontrol/SourceCodeControlMultiDialog.h>

#include <gui/edits/CorvelLineEdit.h>

#include <ModalSteps.h>

#include <QStandardPaths>

#include <map>

inline SourceControlProvider *installedProvider(const QString &name)
{
    static std::map<QString, SourceControlProvider *> loaded;
    SourceControlProvider *&provider = loaded[name];
    if (provider)
        return provider;
    const std::map<QString, std::pair<const char *, const char *>> plugins{
        {"Git", {"gitbridge", "GIT"}}, {"Mercurial", {"hgbridge", "HG"}}, {"Subversion", {"svnbridge", "SVN"}}};
    const auto [dll, key] = plugins.at(name);
    const QString program = name == "Git" ? "git" : name == "Mercurial" ? "hg" : "svn";
    static std::vector<std::unique_ptr<QTemporaryDir>> roots;
    roots.push_back(std::make_unique<QTemporaryDir>());
    const QTemporaryDir &root = *roots.back();
    QDir().mkpath(root.filePath("bin"));
    QFile::copy(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/") + dll + ".so_x64", root.filePath("bin/") + dll + ".so_x64");
    QFile list(root.filePath("bin/scproviders.xml"));
    EXPECT_TRUE(list.open(QIODevice::WriteOnly));
    const QString prefix = QStringLiteral("Environment/Source Code Control/") + key;
    list.write(QString("<scproviders><scprovider name='%1' dll='%2$(HostDLL)' repositoryname='Repository'>"
                       "<property name='%3Executable' type='FileName' default='%4'/>"
                       "<property name='%3PreferredUserName' type='String' default='Ann Author'/>"
                       "<property name='%3PreferredUserEmail' type='String' default='ann@example.com'/>"
                       "</scprovider></scproviders>")
                   .arg(name, dll, prefix, QStandardPaths::findExecutable(program))
                   .toUtf8());
    list.close();
    Installation installation(root.path());
    SourceCodeControlSystem &system = SourceCodeControlSystem::instance();
    system.loadProviders();
    provider = system.providers().back().get();
    system.loadProviderPlugin(provider);
    return provider;
}

// The test provider would claim a git working tree before the installed Git provider.
struct TestProviderHidden
{
    TestProviderHidden() : hidden(testProvider()->interface) { testProvider()->interface = nullptr; }
    ~TestProviderHidden() { testProvider()->interface = hidden; }
    SourceCodeControlSystemProviderInterface *hidden;
};

// Selects the file's row of the pending-changes window and commits it with the comment, as the user
// does through the confirmation dialog.
inline void commitFromThePendingChanges(const QString &remoteName, const QString &comment)
{
    PendingChangesWindow *pending = pendingChangesWindow;
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending->entry(remoteName) != nullptr; }));
    pending->list()->clearSelection();
    pending->entry(remoteName)->setSelected(true);
    ModalSteps steps({[&](QWidget *shown) {
        auto *dialog = qobject_cast<SourceCodeControlMultiDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->commentEdit()->setText(comment);
        dialog->accept();
    }});
    SourceControl::instance().immediateSetting(SourceControl::Commit)->setValue("No");
    pending->operationAction(SourceControl::Commit)->activate();
    EXPECT_EQ(steps.done, 1);
}
