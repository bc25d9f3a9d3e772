#include "LogCapture.h"
#include "TestFiles.h"

#include <base/core/HException.h>
#include <base/core/SystemMacros.h>
#include <settings/SessionFile.h>
#include <settings/SessionObject.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace {
// A window that keeps one attribute of state; it can be told to fail on reading.
class FakeObject : public SessionObject
{
public:
    void clearSession() override
    {
        state.clear();
        ++cleared;
    }
    void saveSession(QDomDocument &, QDomElement &element, const QString &) override
    {
        element.setAttribute("state", state);
    }
    void restoreSession(QDomDocument &, const QDomElement &element, const QString &) override
    {
        if (failing)
            throw HException("broken state");
        state = element.isNull() ? QString("(none)") : element.attribute("state");
    }
    QString state;
    int cleared = 0;
    bool failing = false;
};

class FakeEditor : public SessionEditor
{
public:
    FakeEditor(const QString &path, const QString &group) : path(path), group(group) {}
    QString filePath() const override { return path; }
    void saveSession(QDomDocument &, QDomElement &element, const QString &) override
    {
        element.setAttribute(binary ? "useBinaryEdit" : "useTextEdit", "1");
        element.setAttribute("codecName", "UTF-8");
    }
    void restoreSession(QDomDocument &, const QDomElement &element, const QString &) override
    {
        restoredCodec = element.attribute("codecName");
    }
    QString path, group, restoredCodec, openedBy;
    bool binary = false;
};

class MainWindow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString configuration MEMBER configuration)

public:
    QString configuration;
};

class FakeWindow : public SessionWindow
{
public:
    QObject *sessionWindowObject() override { return &main; }
    const char *sessionWindowClass() const override { return "MainWindow"; }
    QList<SessionEditor *> edits() override
    {
        QList<SessionEditor *> list;
        for (auto &editor : editors)
            list.append(editor.get());
        return list;
    }
    SessionEditor *focusedEditor() override { return focused; }
    QString windowGroupOf(SessionEditor *editor) override { return static_cast<FakeEditor *>(editor)->group; }
    QList<SessionEditor *> groupEdits(const QString &group) override
    {
        QList<SessionEditor *> list;
        for (auto it = editors.rbegin(); it != editors.rend(); ++it)
            if ((*it)->group == group)
                list.append(it->get());
        return list;
    }
    bool hasWindowGroup(const QString &name) override { return groups.contains(name); }
    SessionEditor *open(const QString &path, const QString &group, const char *how)
    {
        editors.emplace_back(new FakeEditor(path, group));
        editors.back()->openedBy = how;
        return editors.back().get();
    }
    SessionEditor *openBinaryFile(const QString &path, const QString &group) override
    {
        return open(path, group, "binary");
    }
    SessionEditor *openTextFile(const QString &path, const QString &codec, const QString &group) override
    {
        return open(path, group, codec == "UTF-8" ? "text" : "text?");
    }
    SessionEditor *openFile(const QString &path) override { return open(path, "", "type"); }
    void refreshConfigurationChooser() override { ++refreshed; }
    void focusEdit(SessionEditor *editor) override { focusedOnLoad = editor; }
    const SystemMacros &systemMacros() const override { return macros; }

    MainWindow main;
    std::vector<std::unique_ptr<FakeEditor>> editors;
    SessionEditor *focused = nullptr;
    SessionEditor *focusedOnLoad = nullptr;
    QStringList groups{"group-a", "group-b"};
    SystemMacros macros;
    int refreshed = 0;
};

class SessionFileFixture : public ::testing::Test
{
protected:
    QString touch(const QString &name) { return writeTextFile(dir.filePath(name), QString()); }
    QString sessionText() const { return readTextFile(sessionPath); }
    void writeSession(const QString &text) { writeTextFile(sessionPath, text); }
    QuietLog quiet;
    QTemporaryDir dir;
    QString sessionPath = dir.filePath("solution.dus");
    FakeObject watch, breakpoints;
    SessionFile::Registry registry{{"Watch1", &watch}, {"Breakpoints", &breakpoints}};
};
} // namespace

TEST_F(SessionFileFixture, SavedSessionReopensTheSameEditors)
{
    FakeWindow window;
    window.main.configuration = "Debug";
    watch.state = "x + 1";
    breakpoints.state = "main.c:10";
    window.open(touch("src/main.c"), "group-a", "");
    window.open(touch("src/util.c"), "group-b", "");
    window.open(touch("readme.txt"), "group-a", "");
    window.open("", "group-b", "");
    window.editors[0]->binary = true;
    window.focused = window.editors[1].get();
    ASSERT_TRUE(SessionFile::save(registry, window, sessionPath));
    EXPECT_EQ(QFileInfo(sessionPath).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                        QFile::WriteOther),
              QFile::Permissions()) << "the file may carry a login";
    EXPECT_EQ(QProcess::execute("xmllint", {"--noout", sessionPath}), 0);
    const QString text = sessionText();
    EXPECT_TRUE(text.startsWith("<!DOCTYPE Halvane_Session_File>")) << text.toStdString();
    EXPECT_LT(text.indexOf("<Breakpoints"), text.indexOf("<Watch1"));
    EXPECT_LT(text.indexOf("<Watch1"), text.indexOf("<Files"));
    EXPECT_LT(text.indexOf("<Files"), text.indexOf("<MainWindow"));
    EXPECT_TRUE(text.contains("path=\"src/main.c\""));
    EXPECT_TRUE(text.contains("\n <Files>")) << text.toStdString();

    FakeWindow reopened;
    watch.state = breakpoints.state = "stale";
    ASSERT_TRUE(SessionFile::load(registry, reopened, sessionPath));
    EXPECT_EQ(watch.state, "x + 1");
    EXPECT_EQ(breakpoints.state, "main.c:10");
    EXPECT_EQ(reopened.main.configuration, "Debug");
    EXPECT_EQ(reopened.refreshed, 1);
    // Groups in order of first appearance, editors in button order.
    ASSERT_EQ(reopened.editors.size(), 3u);
    EXPECT_EQ(reopened.editors[0]->path, dir.filePath("readme.txt"));
    EXPECT_EQ(reopened.editors[1]->path, dir.filePath("src/main.c"));
    EXPECT_EQ(reopened.editors[1]->openedBy, "binary");
    EXPECT_EQ(reopened.editors[1]->group, "group-a");
    EXPECT_EQ(reopened.editors[2]->path, dir.filePath("src/util.c"));
    EXPECT_EQ(reopened.editors[2]->openedBy, "text");
    EXPECT_EQ(reopened.editors[2]->restoredCodec, "UTF-8");
    EXPECT_EQ(reopened.focusedOnLoad, reopened.editors[2].get());
}

TEST_F(SessionFileFixture, EntriesAreExpandedCheckedAndPlaced)
{
    FakeWindow window;
    window.macros.setMacro("PackagesDir", dir.filePath("packages"), "");
    touch("packages/board.c");
    touch("there.c");
    // The document type name of a file read is not checked.
    writeSession("<!DOCTYPE Some_Other_File><session><Watch1 state='w'/>"
                 "<Files><SessionOpenFile path='$(PackagesDir)/board.c' windowGroup='nowhere' useTextEdit='1'/>"
                 "<SessionOpenFile path='gone.c' selected='1'/><Other path='there.c'/>"
                 "<SessionOpenFile path='there.c' windowGroup='group-b' selected='1'/></Files></session>");
    ASSERT_TRUE(SessionFile::load(registry, window, sessionPath));
    EXPECT_EQ(watch.state, "w");
    EXPECT_EQ(breakpoints.state, "(none)");
    ASSERT_EQ(window.editors.size(), 2u);
    EXPECT_EQ(window.editors[0]->path, dir.filePath("packages/board.c"));
    EXPECT_EQ(window.editors[0]->group, "");
    EXPECT_EQ(window.editors[1]->openedBy, "type");
    EXPECT_EQ(window.focusedOnLoad, window.editors[1].get());
}

TEST_F(SessionFileFixture, MissingOrDamagedFilesClearAndReport)
{
    FakeWindow window;
    watch.state = "before";
    EXPECT_FALSE(SessionFile::load(registry, window, sessionPath));
    EXPECT_EQ(watch.cleared, 1);
    EXPECT_EQ(watch.state, "");

    const QString damaged = "<session><Watch1 state='w'/><Files><SessionOpenFile path='a.c'";
    writeSession(damaged);
    const std::string log = logOutputOf([&] { EXPECT_FALSE(SessionFile::load(registry, window, sessionPath)); });
    EXPECT_NE(log.find("cannot read session file " + sessionPath.toStdString()), std::string::npos) << log;
    EXPECT_EQ(sessionText(), damaged);
    EXPECT_EQ(readTextFile(sessionPath + ".damaged"), damaged);
    EXPECT_TRUE(window.editors.empty());

    // A session travels with its solution: one nested past the reader's bound is damaged too.
    const QString deep = "<session>" + QString("<a>").repeated(30000) + QString("</a>").repeated(30000) + "</session>";
    writeSession(deep);
    const std::string deepLog = logOutputOf([&] { EXPECT_FALSE(SessionFile::load(registry, window, sessionPath)); });
    EXPECT_NE(deepLog.find("elements nested too deeply line: 1"), std::string::npos) << deepLog;

    // One window that cannot take its state costs only that state.
    writeSession("<session><Watch1 state='w'/><Breakpoints state='b'/></session>");
    breakpoints.failing = true;
    const std::string second = logOutputOf([&] {
        EXPECT_TRUE(SessionFile::load(registry, window, sessionPath));
        EXPECT_EQ(watch.state, "w");
    });
    EXPECT_NE(second.find("Breakpoints: broken state"), std::string::npos) << second;
}

TEST_F(SessionFileFixture, AFailedSaveKeepsTheOldFile)
{
    FakeWindow window;
    EXPECT_FALSE(SessionFile::save(registry, window, dir.filePath("missing/solution.dus")));
    writeSession("<session/>");
    QDir().mkpath(dir.filePath("blocker.dus"));
    EXPECT_FALSE(SessionFile::save(registry, window, dir.filePath("blocker.dus")));
    EXPECT_EQ(sessionText(), "<session/>");
}

#include "SessionFileTest.moc"
