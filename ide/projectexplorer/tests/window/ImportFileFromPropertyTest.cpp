// Importing the file that a project property names into the project's folder: the copy, the
// question about an existing copy, and a source that cannot be read.
#include <mainwindow/tests/window/MainWindowFixture.h>
#include <projectexplorer/ProjectWindow.h>

#include <base/core/SystemMacros.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <project/ProjectSystemHelpers.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QAbstractButton>

namespace {

class QuietHelpers : public ProjectSystemHelpers
{
public:
    void warning(ProjectElement *, const QString &, const QString &, const QStringList &) override {}
    void fileSaved(const Path &) override {}
    void configurationsChanged(ProjectElement *) override {}
    void projectChanged(ProjectElement *) override {}
    void propertyChanged(ProjectElement *, const QString &, const PropertyClass *) override {}
    void propertyReverted(ProjectElement *, const QString &, const PropertyClass *) override {}
};

// Clicks the button of that text in the next message box and keeps its heading and text.
void answer(const QString &button, QString *shown)
{
    closeWhenShown([button, shown](QWidget *box) {
        auto *message = qobject_cast<CorvelMessageBox *>(box);
        ASSERT_NE(message, nullptr);
        *shown += message->text() + QLatin1Char('|');
        for (QAbstractButton *choice : box->findChildren<QAbstractButton *>())
            if (choice->text() == button) {
                choice->click();
                return;
            }
    });
}

class ImportFileFromPropertyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system = std::make_unique<StandardProjectSystem>(&macros, QStringLiteral("$(CorvelDir)/templates.xml"),
                                                         QStringList(), false, QString(), &helpers,
                                                         QStringLiteral("/opt/quenmark"));
        property = new PropertyClass(QStringLiteral("linker_script_file"), PropertyType::String, QString(), QString(),
                                     QString(), QString(), QString(), 0);
        system->addOwnedClass(property);
        // The property names the vendor's file by a macro of the project's own.
        writeTestFile(dir, "demo.duz",
                      R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Demo" target="8" version="2">
  <project Name="App">
    <configuration Name="Common" project_directory="app" project_type="Executable"
      macros="Vendor=../vendor" linker_script_file="$(ProjectDir)/$(Vendor)/board.ld"/>
  </project>
</solution>
)");
        QDir(dir.path()).mkpath("app");
        QDir(dir.path()).mkpath("vendor");
        writeTestFile(dir, "vendor/board.ld", "MEMORY {}\n");
        system->expandTemplatedProjects(dir.filePath("demo.duz"), nullptr, nullptr, true);
        app = system->findProject(system->solution, QStringLiteral("App"));
        ASSERT_NE(app, nullptr);
    }
    void TearDown() override
    {
        system->closeSolution();
        for (QTimer *watch : pendingWatches())
            delete watch;
        pendingWatches().clear();
    }
    QString value() { return system->getElementPropertyValue(app, property, QStringLiteral("Common")); }
    QByteArray local()
    {
        QFile file(dir.filePath("app/board.ld"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    SystemMacros macros;
    QuietHelpers helpers;
    std::unique_ptr<StandardProjectSystem> system;
    PropertyClass *property = nullptr;
    ProjectElement *app = nullptr;
};

} // namespace

TEST_F(ImportFileFromPropertyTest, TheFileIsCopiedIntoTheProjectAndThePropertyPointsAtTheCopy)
{
    ProjectWindow::importFileFromProperty(nullptr, app, property, QStringLiteral("Common"));
    EXPECT_EQ(local(), "MEMORY {}\n");
    EXPECT_EQ(value(), "$(ProjectDir)/board.ld");
}

TEST_F(ImportFileFromPropertyTest, AnExistingCopyIsKeptAndUsedOnlyWhenTheUserSaysSo)
{
    writeTestFile(dir, "app/board.ld", "local\n");
    QString shown;
    // The replacement question is refused, then the existing copy is refused too.
    closeWhenShown([](QWidget *) { closeWhenShown(); });
    ProjectWindow::importFileFromProperty(nullptr, app, property, QStringLiteral("Common"));
    EXPECT_EQ(value(), "$(ProjectDir)/$(Vendor)/board.ld");

    closeWhenShown([&](QWidget *) { answer("&Yes", &shown); });
    ProjectWindow::importFileFromProperty(nullptr, app, property, QStringLiteral("Common"));
    EXPECT_EQ(local(), "local\n") << "the local copy is kept";
    EXPECT_EQ(value(), "$(ProjectDir)/board.ld");
    EXPECT_TRUE(shown.contains("Do you wish to import the existing local file?")) << shown.toStdString();
}

TEST_F(ImportFileFromPropertyTest, AnUnreadableSourceIsReportedAndChangesNothing)
{
    QFile::remove(dir.filePath("vendor/board.ld"));
    QString shown;
    answer("OK", &shown);
    ProjectWindow::importFileFromProperty(nullptr, app, property, QStringLiteral("Common"));
    EXPECT_EQ(shown, "Failed to open 'board.ld'|");
    EXPECT_TRUE(local().isEmpty());
    EXPECT_EQ(value(), "$(ProjectDir)/$(Vendor)/board.ld");
}
