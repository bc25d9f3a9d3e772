// The new-file dialog: the window's templates in their order, the name completed by the chosen
// template's extension, the starting folder, and a project's file kept inside its project.
#include "ExplorerSolution.h"

#include <projectexplorer/NewFileDialog.h>
#include <projectexplorer/NewFileTemplate.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectWindow.h>

#include <editor/widget/CodeEdit.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/lists/CorvelListView.h>

#include <QPushButton>
#include <WindowScreenshot.h>

namespace {

// What the dialog showed before anything was typed into it. The callback of fillNextDialog writes
// it while the dialog is open, so it is complete once the call that opened the dialog returns.
struct Shown {
    QStringList texts;
    QString current;
    QString description;
    QString location;
    // Starts as true so that a dialog that never opened fails the check for a disabled button.
    bool acceptEnabledWhileEmpty = true;
};

// The dialog runs its own event loop, so each test first arms fillNextDialog and then makes the
// call that opens the dialog. That call returns after the armed callback has read, filled and
// accepted the dialog, or has left it to be closed.
class NewFileDialogTest : public MainWindowTest, public ExplorerSolution
{
protected:
    // Reads the next new-file dialog, then types the name and location (when given) and accepts;
    // `then` runs just before the accept, for a question the accept will ask.
    static void fillNextDialog(Shown *shown, const QString &name, const QString &location = QString(),
                               const std::function<void()> &then = {})
    {
        // The strings and `then` are captured by copy, because this function returns before the
        // dialog opens. `shown` is a plain pointer, so the caller's struct has to live until the
        // dialog has closed.
        closeWhenShown([=](QWidget *widget) {
            auto *dialog = qobject_cast<NewFileDialog *>(widget);
            ASSERT_NE(dialog, nullptr);
            for (Q3ListViewItem *item = dialog->templateListView()->firstChild(); item; item = item->itemBelow())
                shown->texts.append(item->text(0));
            if (Q3ListViewItem *current = dialog->templateListView()->currentItem())
                shown->current = current->text(0);
            shown->description = dialog->descriptionText();
            shown->location = dialog->locationComboBox()->fileName();
            shown->acceptEnabledWhileEmpty = dialog->button(CorvelDialog::Ok)->isEnabled();
            // An empty name means the test wants to look and not create: the dialog is pictured
            // and left for closeWhenShown to close.
            if (name.isEmpty()) {
                saveWindowScreenshot(dialog);
                return;
            }
            dialog->nameLineEdit()->setText(name);
            // A null location, the default, keeps the folder the dialog proposed; an empty but
            // non-null one would be typed in.
            if (!location.isNull())
                dialog->locationComboBox()->setFileName(location);
            if (then)
                then();
            // The click blocks when accepting raises a question, so the answer to that question
            // has to be armed before it.
            dialog->button(CorvelDialog::Ok)->click();
        });
    }
};

} // namespace

TEST_F(NewFileDialogTest, TheWindowOffersItsTemplatesAndTheNameTakesTheChosenExtension)
{
    setSetting("Environment/General/Solution Directory", dir.path());
    Shown shown;
    fillNextDialog(&shown, QString());
    window->newFileDialog(nullptr);
    EXPECT_EQ(shown.texts, (QStringList{"C++ File (.cpp)", "C File (.c)", "Header File (.h)", "Assembly File (.asm)",
                                        "Assembly File (.s)", "Include File (.inc)", "JavaScript File (.js)",
                                        "XML File (.xml)", "Text File (.txt)"}));
    // The C++ template stands first in the list, yet the C template is the one chosen at the
    // start.
    EXPECT_EQ(shown.current, "C File (.c)");
    EXPECT_EQ(shown.description, "Creates a C source file.");
    EXPECT_EQ(shown.location, dir.path()) << "without an item: the solution-directory setting";
    EXPECT_FALSE(shown.acceptEnabledWhileEmpty);

    // A name without a dot takes the template's extension; any dot keeps the name as typed.
    const struct {
        const char *typed, *made;
    } names[] = {{"plain", "plain.c"}, {"other.h", "other.h"}, {"dot.", "dot."}};
    for (const auto &n : names) {
        SCOPED_TRACE(n.typed);
        Shown again;
        fillNextDialog(&again, QLatin1String(n.typed));
        window->newFileDialog(nullptr);
        const QString made = dir.filePath(QLatin1String(n.made));
        EXPECT_TRUE(QFileInfo(made).isFile());
        EXPECT_NE(window->findEdit(Path(made)), nullptr);
    }
}

TEST_F(NewFileDialogTest, WithoutACFileTheFirstTemplateIsCurrentAndNoExtensionMeansThePlainName)
{
    NewFileTemplate notes(window.get(), "Miscellaneous", "Notes", "Creates notes.", QString(), QPixmap());
    // A template with a null category is left out of the list, although it has a name and an
    // extension.
    NewFileTemplate unlisted(window.get(), QString(), "Hidden", "Never listed.", "x", QPixmap());
    NewFileTemplate script(window.get(), "Miscellaneous", "Script", "Creates a script.", "js", QPixmap());
    // Declared after the templates it is given pointers to, so it is destroyed before them.
    NewFileDialog dialog(window.get(), nullptr);
    for (NewFileTemplate *t : {&notes, &unlisted, &script})
        dialog.addTemplate(t);
    Shown shown;
    fillNextDialog(&shown, QString());
    dialog.populateAndExec();
    EXPECT_EQ(shown.texts, (QStringList{"Notes", "Script (.js)"}));
    EXPECT_EQ(shown.current, "Notes");
    EXPECT_EQ(shown.description, "Creates notes.");
}

// The folder is typed as freely as the name: "..", or another absolute folder, put a project's new
// file, and the folders made for it, anywhere on disk.
TEST_F(NewFileDialogTest, AProjectsNewFileStaysInsideTheProjectOrIsRefusedByName)
{
    ProjectWindow explorer(window.get());
    auto *row = new ProjectElementItem(explorer.listView(), nullptr, ProjectItem::Project, "App", app);
    const QString project = dir.filePath("app");
    const struct {
        const char *location; // below the test folder
        const char *name;
        bool refused;
    } cases[] = {
        {"app/..", "escape", true},
        {"", "beside", true},
        {"app/../vendor/deep", "deeper", true},
        {"app/src", "inside", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        // The path is kept in two forms. For "app/.." and "escape" the typed target is
        // <dir>/app/../escape.c, which the refusal quotes, while the cleaned path <dir>/escape.c
        // is where a file would appear on disk.
        const QString location = QDir::cleanPath(dir.path() + QLatin1Char('/') + QLatin1String(c.location));
        // An empty location stands for the test folder itself and gets no slash, or the target
        // built from it would hold a doubled one.
        const QString typedLocation = dir.path() + (*c.location ? QLatin1Char('/') + QLatin1String(c.location) : QString());
        const QString target = typedLocation + QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral(".c");
        // The accepted case adds a row, so the count is taken anew for each case.
        const int before = row->childCount();
        Shown shown;
        QString message;
        // The answer is armed for the accepted case as well; there the message must stay empty,
        // which shows that nothing was asked.
        fillNextDialog(&shown, QLatin1String(c.name), typedLocation, [&message] { answer("OK", &message); });
        window->newFileDialog(row);
        EXPECT_EQ(shown.location, project) << "a project's item starts in its directory";
        const QString made = location + QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral(".c");
        if (c.refused) {
            EXPECT_TRUE(message.contains(QStringLiteral("The file '") + target + QLatin1Char('\'')))
                << message.toStdString();
            EXPECT_FALSE(QFileInfo::exists(made));
            EXPECT_EQ(row->childCount(), before) << "nothing added to the project";
        } else {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            EXPECT_TRUE(QFileInfo(made).isFile());
            EXPECT_EQ(row->childCount(), before + 1);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("vendor/deep"))) << "no folder made outside the project";
}

// Outside every project the dialog starts beside the row's own file: the solution's folder, or the
// folder of a generated file that has no element.
TEST_F(NewFileDialogTest, ARowOutsideAProjectStartsInItsFilesFolder)
{
    ProjectWindow explorer(window.get());
    auto *solutionRow =
        new ProjectElementItem(explorer.listView(), nullptr, ProjectItem::Solution, "Demo", system->solution);
    const QString output = dir.filePath("out/bin/app.elf");
    // This row has a path but no element, so the starting folder can come from nothing but the
    // path: out/bin for out/bin/app.elf.
    auto *outputRow = new ProjectElementItem(solutionRow, nullptr, output, ProjectItem::FilePath);
    // The setting points at a third folder, so a dialog that used it in place of the row would be
    // noticed.
    setSetting("Environment/General/Solution Directory", dir.filePath("elsewhere"));
    const struct {
        ProjectItem *row;
        QString location;
    } cases[] = {{solutionRow, dir.path()}, {outputRow, dir.filePath("out/bin")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        Shown shown;
        fillNextDialog(&shown, QString());
        window->newFileDialog(c.row);
        EXPECT_EQ(shown.location, c.location);
    }
}
