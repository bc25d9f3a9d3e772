// The IDE's script system under a main window: the shared context of nested runs and its objects,
// the stop, the nesting limit, the error reports and the builds that scripts start.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <arm/ARMHalvaneWindow.h>
#include <scripthost/CorvelScriptSystem.h>

#include <build/log/BuildLog.h>
#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/q3/Q3Action.h>
#include <mainwindow/MainWindowGlobals.h>
#include <project/elements/ProjectElement.h>
#include <project/StandardProjectSystem.h>
#include <settings/PropertyClass.h>
#include <script/builtins/ESNativeGlobal.h>
#include <script/hosts/MyESContext.h>

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>

namespace {
bool actionEnabled(const char *name)
{
    auto *action = qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)));
    return action && action->isEnabled();
}

struct Report {
    QString header, text, buttons;
};

// Runs the source and gives what the error box said; presses the button of that text.
Report reportOf(CorvelScriptSystem &system, const QString &source, const QString &fileName, const QString &kind,
                const QString &press = QStringLiteral("OK"))
{
    Report seen;
    closeWhenShown([&seen, press](QWidget *shown) {
        auto *box = qobject_cast<CorvelMessageBox *>(shown);
        ASSERT_NE(box, nullptr);
        seen.header = box->headerLabel()->text();
        seen.text = box->text();
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
            const QString text = QString(button->text()).remove('&');
            seen.buttons += text + '|';
            if (text == press)
                chosen = button;
        }
        if (chosen)
            chosen->click();
    });
    EXPECT_FALSE(system.runScript(source, false, fileName, QString(), kind)) << source.toStdString();
    return seen;
}
} // namespace

TEST_F(MainWindowTest, AnOutermostRunFillsAFreshContextThatNestedRunsShare)
{
    CorvelScriptSystem &system = *window->scriptSystem();
    EXPECT_EQ(system.runForResults("typeof Corvel + typeof Script + typeof WScript + typeof Debug + typeof ZuvikSys"
                                   " + typeof BinaryFile + typeof Build + typeof corvel",
                                   false, QString(), QString(), QString()),
              QStringList{"objectobjectobjectobjectobjectobjectobjectobject"});
    // The page object's methods reach IDE scripts too; of overloads the one declared last.
    EXPECT_EQ(system.runForResults("corvel.getCorvelName() + ' ' + corvel.openSolution.length + ' ' + "
                                   "corvel.getCurrentDeviceName().length",
                                   false, QString(), QString(), QString()),
              QStringList{QString::fromUtf8(productGenericName()) + " 1 0"});
    EXPECT_TRUE(system.run("var kept = 1", false, QString(), QString(), QString()));
    EXPECT_EQ(system.runForResults("typeof kept", false, QString(), QString(), QString()), QStringList{"undefined"})
        << "globals do not outlive their outermost run";
    EXPECT_FALSE(system.isRunning());
    EXPECT_EQ(system.scriptContext(), nullptr);
    EXPECT_FALSE(actionEnabled("JavaScriptStopScript"));

    // While the loop runs its polls process events: once the loop has begun, look at the running
    // system, run a nested script in the same context, then stop.
    struct {
        bool running = false, stopEnabled = false, runEnabled = true;
        QStringList directories, nested;
    } seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QStringList nested = system.runForResults("typeof kept == 'number' ? kept = kept + 1 : 'early'", false,
                                                        QString(), QString(), QString());
        if (nested == QStringList{"early"})
            return;
        poll.stop();
        seen = {system.isRunning(), actionEnabled("JavaScriptStopScript"), actionEnabled("ScriptRun"),
                system.scriptContext()->nativeGlobal()->loadDirectories(), nested};
        system.requestStop();
    });
    poll.start(0);
    EXPECT_TRUE(system.run("var kept = 41; while (true) kept = kept + 0;", true, QString(), QString(), QString()));
    EXPECT_TRUE(seen.running);
    EXPECT_TRUE(seen.stopEnabled);
    EXPECT_FALSE(seen.runEnabled);
    EXPECT_EQ(seen.directories, (QStringList{QTx::installDirectory() + "/bin", QTx::installDirectory()}));
    EXPECT_EQ(seen.nested, QStringList{"42"});
    EXPECT_FALSE(system.isRunning());
    EXPECT_FALSE(actionEnabled("JavaScriptStopScript"));
    EXPECT_TRUE(actionEnabled("ScriptRun"));
    // The stop ends with the next outermost run.
    EXPECT_EQ(system.runForResults("1 + 1", false, QString(), QString(), QString()), QStringList{"2"});
}

TEST_F(MainWindowTest, TheStopCommandAndTheEndOfDebuggingStopTheScripts)
{
    window->makeConnections();
    CorvelScriptSystem &system = *window->scriptSystem();
    for (const auto &stop : std::vector<std::function<void()>>{
             [] { qobject_cast<Q3Action *>(ideActions->actionByName("JavaScriptStopScript"))->activate(); },
             [this] { emit window->stoppingDebugger(); }}) {
        QTimer::singleShot(0, stop);
        // Only when the stop did not arrive: the loop must end for the test to report it.
        // A guard of this pass: it goes with the pass, so it never fires into a later test.
        bool late = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] { late = true; system.requestStop(); });
        guard.start(30000);
        EXPECT_TRUE(system.run("while (true) ;", true, QString(), QString(), QString()));
        EXPECT_FALSE(late);
    }
}

// A replaced script system takes the stop requests over; the one before hears no more of them.
TEST_F(MainWindowTest, AReplacedScriptSystemIsTheOneTheStopsReach)
{
    window->makeConnections();
    CorvelScriptSystem *first = window->scriptSystem();
    CorvelScriptSystem second;
    window->setScriptSystem(&second);
    EXPECT_EQ(window->scriptSystem(), &second);
    qobject_cast<Q3Action *>(ideActions->actionByName("JavaScriptStopScript"))->activate();
    EXPECT_TRUE(second.stopRequested());
    emit window->stoppingDebugger();
    EXPECT_FALSE(first->stopRequested());
    window->setScriptSystem(first);
}

TEST_F(MainWindowTest, AFifthNestedRunIsRefused)
{
    CorvelScriptSystem &system = *window->scriptSystem();
    for (int run = 0; run < 4; ++run)
        system.beginScript(false);
    MyESContext *shared = system.scriptContext();
    ASSERT_NE(shared, nullptr);
    try {
        system.beginScript(false);
        ADD_FAILURE() << "a fifth run began";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "script recursion limit reached");
    }
    EXPECT_EQ(system.scriptContext(), shared);
    for (int run = 0; run < 5; ++run)
        system.endScript();
    EXPECT_FALSE(system.isRunning());
    EXPECT_EQ(system.scriptContext(), nullptr);
    // A host error ends the run, which the system leaves, and reaches the caller.
    EXPECT_THROW(system.run("Corvel.SetError('no board')", false, QString(), QString(), QString()), HException);
    EXPECT_FALSE(system.isRunning());
}

TEST_F(MainWindowTest, ScriptErrorsAreReportedWithTheirPlace)
{
    CorvelScriptSystem &system = *window->scriptSystem();
    QTemporaryDir folder;
    const QString script = writeTestFile(folder, "s.js", "var a = 1;\nmissing();\n");
    const QString unnormalised = folder.path() + "/./s.js";

    Report report = reportOf(system, "var a = 1;\nmissing();\n", unnormalised, QString(), "Go To");
    EXPECT_TRUE(report.header.startsWith("Script runtime error - ")) << report.header.toStdString();
    EXPECT_EQ(report.text, "At line 2 of " + script + "\n\nSource line in error: missing();");
    EXPECT_EQ(report.buttons, "Go To|OK|");
    CodeEdit *edit = window->findCodeEdit(Path(script), 0);
    ASSERT_NE(edit, nullptr) << "Go To opens the script";
    EXPECT_EQ(edit->caretPosition().line + 1, 2) << "at the line in error";

    // A text without a file whose kind of script file is named gets the hint naming that kind.
    report = reportOf(system, "var f = 1; f()", QString(), "Target");
    EXPECT_EQ(report.header, "Script runtime error - not a function object");
    EXPECT_EQ(report.text, "Source line in error: var f = 1; f()\n\nNote that no Target Script File has been "
                           "specified. If the script being executed calls\nTarget Script File functions then this "
                           "is the cause of the error.");
    EXPECT_EQ(report.buttons, "OK|");
    EXPECT_FALSE(system.isRunning());

    // An error of a text run without a file name ("fileName" undefined) offers no place, and
    // without a script-file kind no note.
    report = reportOf(system, "missing()", QString(), QString());
    EXPECT_EQ(report.header, "Script runtime error - not a function object");
    EXPECT_EQ(report.text, "Source line in error: missing()");
    EXPECT_EQ(report.buttons, "OK|");
}

TEST_F(MainWindowTest, TheResultsOfARunAreItsValueOrItsPropertiesAsTexts)
{
    CorvelScriptSystem &system = *window->scriptSystem();
    EXPECT_EQ(system.runScriptForResults("var o = new Object(); o.a = 1; o.b = 'x'; o", false, QString(), QString(), QString()),
              (QStringList{"a", "1", "b", "x"}));
    EXPECT_EQ(system.runScriptForResults("0x10", false, QString(), QString(), QString()), QStringList{"16"});
    EXPECT_TRUE(system.runScriptForResults("var u", false, QString(), QString(), QString()).isEmpty());
    EXPECT_TRUE(system.runScript("var u", false, QString(), QString(), QString()));
}

TEST_F(MainWindowTest, TheSystemQuestionAsksInABoxWithNoAsItsDefault)
{
    CorvelScriptSystem &system = *window->scriptSystem();
    const auto answer = [&system](const QString &source, QMessageBox::StandardButton press, QStringList *seen) {
        // Watched here rather than by closeWhenShown: closing a question box answers it with No.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&poll, press, seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            *seen = QStringList{box->windowTitle(), box->text(), QString::number(box->standardButtons()),
                                QString::number(box->standardButton(box->defaultButton()))};
            EXPECT_EQ(box->parentWidget(), nullptr) << "the box has no parent window";
            if (press == QMessageBox::NoButton)
                box->close();
            else
                box->button(press)->click();
        });
        poll.start(20);
        return system.runScriptForResults(source, false, QString(), QString(), QString());
    };
    const QString yesNo = QString::number(QMessageBox::Yes | QMessageBox::No);
    QStringList seen;
    EXPECT_EQ(answer("ZuvikSys.popup('Erase the flash?')", QMessageBox::Yes, &seen), QStringList{"true"});
    EXPECT_EQ(seen, (QStringList{"ZuvikSys.popup", "Erase the flash?", yesNo, QString::number(QMessageBox::No)}));
    EXPECT_EQ(answer("ZuvikSys.popup('Again?', 'Flash')", QMessageBox::No, &seen), QStringList{"false"});
    EXPECT_EQ(seen.value(0), "Flash") << "a second argument is the title";
    EXPECT_EQ(answer("ZuvikSys.popup('Closed?')", QMessageBox::NoButton, &seen), QStringList{"false"})
        << "closing the box is no";
}

TEST_F(MainWindowTest, BuildMembersWithoutASolution)
{
    CorvelScriptSystem &system = *window->scriptSystem();
    const auto result = [&](const char *source) {
        const QStringList texts = system.runForResults(QLatin1String(source), false, QString(), QString(), QString());
        return texts.isEmpty() ? QStringLiteral("<none>") : texts.join(',');
    };
    // With nothing to build no build ran, whatever the last one left.
    for (int last : {0, 1, 2, 3}) {
        window->lastBuildResult = last;
        EXPECT_EQ(result("Build.buildSolution() + ' ' + Build.cleanActiveProject()"), "false false") << last;
    }
    EXPECT_EQ(result("typeof Build.targetProcessor() + ' ' + typeof Build.listTargetProcessors()"),
              "undefined undefined");
    EXPECT_EQ(result("Build.buildActiveProjectAllTargets() + '[' + Build.activeProject() + ']'"), "false[]");
    EXPECT_EQ(result("Build.setTargetProcessor('M4')"), "<none>");
    EXPECT_EQ(result("Build.rebuildSolution.help"), "<b>Build.rebuildSolution()</b> rebuilds the current solution.");
}

namespace {
class ScriptBuildTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window.reset();
        arm = std::make_unique<ARMHalvaneWindow>(&macros, QString(), true);
        copyExampleTo(work.path() + "/hello");
        arm->resize(1000, 700);
        arm->show();
        arm->openSolution(work.path() + "/hello/hello.duz", true);
    }
    void TearDown() override
    {
        arm.reset();
        MainWindowTest::TearDown();
    }

    // The toolchain of the installation, which the window names as it is made.
    const InstallationInUse installation;
    QTemporaryDir work;
    std::unique_ptr<ARMHalvaneWindow> arm;
};
} // namespace

TEST_F(ScriptBuildTest, BuildMembersWaitForTheBuildAndGiveItsSuccess)
{
    ASSERT_NE(arm->projectSystem(), nullptr);
    arm->setActiveProject("Hello");
    CorvelScriptSystem &system = *arm->scriptSystem();
    // Each build ends before the next member runs: a clean leaves the next build work to do,
    // which a build member would not.
    const QStringList results = system.runForResults(
        "var r = new Object(); r.rebuilt = Build.rebuildSolution(); r.upToDate = Build.buildSolution();"
        " r.cleaned = Build.cleanSolution(); r.built = Build.buildSolution(); r",
        false, QString(), QString(), QString());
    EXPECT_EQ(results.join('|'), "rebuilt|true|upToDate|true|cleaned|true|built|true")
        << arm->buildLog->allText().toStdString();
    EXPECT_FALSE(arm->building);
    EXPECT_EQ(arm->lastBuildResult, 1) << "the build after the clean built again";
    EXPECT_EQ(system.runForResults("Build.buildConfiguration()", false, QString(), QString(), QString()),
              QStringList{arm->buildConfiguration()});
}

// The target processors are the entries of the "Target" group that the active project's
// property-groups file gives it; going through them all builds once per entry and puts the
// chosen one back.
TEST_F(ScriptBuildTest, TargetMembersGoThroughTheActiveProjectsTargetGroup)
{
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_NE(system, nullptr);
    arm->setActiveProject("Hello");
    const QString groups = work.path() + "/groups.xml";
    QFile file(groups);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<property_groups><group name=\"Target\" default=\"M3\"><groupEntry name=\"M3\"/>"
               "<groupEntry name=\"M4\"/><groupEntry name=\"M7\"/></group></property_groups>");
    file.close();
    ProjectElement *hello = system->findProject("Hello");
    PropertyClass *groupsFile = system->findPropertyClass("property_groups_file_path");
    ASSERT_NE(hello, nullptr);
    ASSERT_NE(groupsFile, nullptr);
    system->setElementPropertyValue(hello, groupsFile, "Common", groups);

    CorvelScriptSystem &scripts = *arm->scriptSystem();
    const auto result = [&](const char *source) {
        return scripts.runForResults(QLatin1String(source), false, QString(), QString(), QString()).join(',');
    };
    EXPECT_EQ(result("'' + Build.listTargetProcessors()"), "M3,M4,M7");
    EXPECT_EQ(result("Build.setTargetProcessor('M4'); Build.targetProcessor()"), "M4");
    EXPECT_EQ(result("Build.buildActiveProjectAllTargets()"), "true") << arm->buildLog->allText().toStdString();
    EXPECT_EQ(result("Build.targetProcessor()"), "M4") << "the chosen processor is put back";
}
