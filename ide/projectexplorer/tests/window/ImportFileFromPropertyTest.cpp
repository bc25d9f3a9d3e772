// Importing the file that a project property names into the project's folder: the copy, the
// question about an existing copy, and a source that cannot be read.
#include "ExplorerSolution.h"

#include <projectexplorer/ProjectWindow.h>

namespace {

// Every test starts with the app project's property reading "$(ProjectDir)/$(Vendor)/board.ld", a
// source outside the app folder. A successful import leaves a copy at app/board.ld and rewrites
// the property to "$(ProjectDir)/board.ld", so value() and local() together tell what happened.
class ImportFileFromPropertyTest : public MainWindowTest, public ExplorerSolution
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, which would go on
        // to use app.
        ASSERT_NE(app, nullptr);
        setSetting("Project Explorer/Confirm File Replacement Warning", "Yes");
    }
    QString value() { return system->getElementPropertyValue(app, property, QStringLiteral("Common")); }
    // A copy that is missing and one that is empty both come back as an empty array.
    QByteArray local()
    {
        QFile file(dir.filePath("app/board.ld"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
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

    // Closing the first dialog counts as refusing the replacement. The answer has to be armed
    // inside that callback, because the import call blocks until both dialogs are gone.
    closeWhenShown([&](QWidget *) { answer("&Yes", &shown); });
    ProjectWindow::importFileFromProperty(nullptr, app, property, QStringLiteral("Common"));
    EXPECT_EQ(local(), "local\n") << "the local copy is kept";
    EXPECT_EQ(value(), "$(ProjectDir)/board.ld");
    EXPECT_TRUE(shown.contains("Do you wish to import the existing local file?")) << shown.toStdString();
}

TEST_F(ImportFileFromPropertyTest, AnUnreadableSourceIsReportedAndChangesNothing)
{
    // With the source gone the import has nothing to read; the property must keep its old text.
    QFile::remove(dir.filePath("vendor/board.ld"));
    QString shown;
    answer("OK", &shown);
    ProjectWindow::importFileFromProperty(nullptr, app, property, QStringLiteral("Common"));
    EXPECT_EQ(shown, "Failed to open 'board.ld'|");
    EXPECT_TRUE(local().isEmpty());
    EXPECT_EQ(value(), "$(ProjectDir)/$(Vendor)/board.ld");
}
