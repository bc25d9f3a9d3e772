#include "base/core/HostQueries.h"
#include "base/core/InstallDirectories.h"
#include "base/core/UserDirectories.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Sets (or, with a null value, unsets) environment variables and restores them afterwards.
class ScopedEnvironment
{
public:
    ~ScopedEnvironment()
    {
        for (const auto &saved : original)
            apply(saved.first.c_str(), saved.second.first ? saved.second.second.c_str() : nullptr);
    }
    void set(const char *name, const char *value)
    {
        if (!original.count(name)) {
            const char *old = std::getenv(name);
            original[name] = {old != nullptr, old ? old : ""};
        }
        apply(name, value);
    }

private:
    static void apply(const char *name, const char *value)
    {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    std::map<std::string, std::pair<bool, std::string>> original;
};

}

TEST(InstallDirectories, CanonicalBinaryAndInstallationDirectories)
{
    QTemporaryDir dir;
    const QString real = QDir(dir.path()).canonicalPath() + "/real";
    ASSERT_TRUE(QDir().mkpath(real + "/suite/bin"));
    ASSERT_TRUE(QFile::link(real, dir.path() + "/link"));

    QTx::setInstallDirectories(dir.path() + "/link/suite/bin/program", 1);
    EXPECT_EQ(QTx::binDirectory(), real + "/suite/bin");
    EXPECT_EQ(QTx::installDirectory(), real + "/suite");
    QTx::setInstallDirectories(dir.path() + "/link/suite/bin/program", 2);
    EXPECT_EQ(QTx::installDirectory(), real);
    // A directory that does not exist (yet) keeps its absolute text.
    QTx::setInstallDirectories("/nonexistent/suite/bin/program", 1);
    EXPECT_EQ(QTx::installDirectory(), "/nonexistent/suite");
}

TEST(InstallDirectories, InstallationPathsAreTheFolderAndWhatItHolds)
{
    QTx::setInstallDirectories("/nonexistent/suite/bin/program", 1);
    const struct {
        const char *path;
        bool inside;
    } cases[] = {
        {"/nonexistent/suite", true},           {"/nonexistent/suite/lib/x.a", true},
        {"/nonexistent/x/../suite/lib", true},  {"/nonexistent/Suite/lib", false},
        {"/nonexistent/suite-old/lib", false},  {"/nonexistent", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isInstallationPath(c.path), c.inside) << c.path;
}

TEST(InstallDirectories, RunningExecutable)
{
    EXPECT_EQ(QTx::applicationFilePath(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(QTx::applicationDirPath(), QCoreApplication::applicationDirPath());
}

TEST(UserDirectories, FollowHome)
{
    ScopedEnvironment environment;
    environment.set("HOME", "/home/a b");
    EXPECT_EQ(QTx::homeDirectory(), "/home/a b");
    EXPECT_EQ(QTx::documentsDirectory(), "/home/a b/Documents");
    EXPECT_EQ(QTx::desktopDirectory(), "/home/a b/Desktop");
    EXPECT_EQ(QTx::dataHomeDirectory(), "/home/a b/.local/share");
    EXPECT_EQ(QTx::applicationUserDirectory("Demo Tool"), "/home/a b/.demo_tool");
    environment.set("HOME", nullptr);
    EXPECT_EQ(QTx::homeDirectory(), "");
    EXPECT_FALSE(QTx::homeDirectory().isNull());
    EXPECT_EQ(QTx::systemDataDirectory(), "/usr/share");
}

TEST(UserDirectories, TemporaryDirectory)
{
    const struct
    {
        const char *tmp, *temp, *tmpdir, *result;
    } cases[] = {
        {nullptr, "", nullptr, "/tmp"},
        {nullptr, nullptr, "/t3", "/t3"},
        {"", "/t2", "/t3", "/t2"},
        {"/t1", "/t2", "/t3", "/t1"},
    };
    for (const auto &c : cases) {
        ScopedEnvironment environment;
        environment.set("TMP", c.tmp);
        environment.set("TEMP", c.temp);
        environment.set("TMPDIR", c.tmpdir);
        EXPECT_EQ(QTx::temporaryDirectory(), c.result);
    }
}

TEST(UserDirectories, RootUserDirectory)
{
    ScopedEnvironment environment;
    environment.set("HOME", "/home/ann");
    environment.set("QUENMARK_ROOT_USER_DIR", "/tmp/u");
    setRootUserDirectory(QString());
    EXPECT_EQ(corvelUserDirectory(), "/tmp/u/Quenmark for ARM/v5");
    setRootUserDirectory("/x");
    EXPECT_EQ(corvelUserDirectory(), "/x/Quenmark for ARM/v5");
    environment.set("QUENMARK_ROOT_USER_DIR", nullptr);
    setRootUserDirectory(QString());
    EXPECT_EQ(rootUserDirectory(), "/home/ann/.tavisk_associates");
    environment.set("QUENMARK_ROOT_USER_DIR", "");
    setRootUserDirectory(QString());
    EXPECT_EQ(rootUserDirectory(), "/home/ann/.tavisk_associates");
    setRootUserDirectory(QString());
}

TEST(HostQueries, EnvironmentVariables)
{
    ScopedEnvironment environment;
    environment.set("QUENMARK_TEST_VARIABLE", nullptr);
    EXPECT_EQ(QTx::environmentVariable("QUENMARK_TEST_VARIABLE", "x"), "x");
    ASSERT_TRUE(QTx::setEnvironmentVariableText("QUENMARK_TEST_VARIABLE", ""));
    EXPECT_EQ(QTx::environmentVariable("QUENMARK_TEST_VARIABLE", "x"), "");
    ASSERT_TRUE(QTx::setEnvironmentVariableText("QUENMARK_TEST_VARIABLE", "Grüße"));
    EXPECT_EQ(QTx::environmentVariable("QUENMARK_TEST_VARIABLE", "x"), "Grüße");
    EXPECT_FALSE(QTx::setEnvironmentVariableText("A=B", "c"));
}

TEST(HostQueries, HostAndFixedAnswers)
{
    EXPECT_TRUE(QTx::hostOperatingSystem().startsWith("Linux "));
    EXPECT_FALSE(QTx::hostMachine().isEmpty());
    QString label = "old", server = "proxy";
    int kind = 7, port = 8080;
    QTx::volumeInformation("/", label, kind);
    EXPECT_TRUE(label.isEmpty());
    EXPECT_EQ(kind, 0);
    EXPECT_FALSE(QTx::systemProxySettings(server, port));
    EXPECT_EQ(server, "proxy");
    EXPECT_EQ(port, 8080);
    EXPECT_EQ(QTx::controlKeyName(), "Ctrl");
}

TEST(HostQueries, IsSameOrDescendant)
{
    QObject parent, other;
    QObject *child = new QObject(&parent);
    QObject *grandchild = new QObject(child);
    EXPECT_TRUE(QTx::isSameOrDescendant(&parent, &parent));
    EXPECT_TRUE(QTx::isSameOrDescendant(grandchild, &parent));
    EXPECT_FALSE(QTx::isSameOrDescendant(&parent, child));
    EXPECT_FALSE(QTx::isSameOrDescendant(grandchild, &other));
}

TEST(UserDirectories, FixedPlacesFollowTheRoot)
{
    ScopedEnvironment environment;
    // The home folder's path is used as it is: neither its blank nor a macro-like text is rewritten.
    environment.set("QUENMARK_ROOT_USER_DIR", nullptr);
    environment.set("HOME", "/home/a b/$(X)");
    setRootUserDirectory(QString());
    EXPECT_EQ(rootUserDirectory(), "/home/a b/$(X)/.tavisk_associates");
    setRootUserDirectory("/x");
    const QString release = "/x/Quenmark for ARM/v5";
    EXPECT_EQ(crashDumpDirectory(), release + "/dumps");
    EXPECT_EQ(downloadsDirectory(), release + "/downloads");
    EXPECT_EQ(userKeyboardFile(), release + "/keyboard.xml");
    EXPECT_EQ(backupFilePath("/home/ann/p/main.c"),
              release + "/backups/" + QCryptographicHash::hash("/home/ann/p", QCryptographicHash::Md5).toHex() +
                  "/main.c");
    EXPECT_EQ(backupFilePath("Untitled1.c"), release + "/backups/unsaved/Untitled1.c");
    setRootUserDirectory(QString());
}
