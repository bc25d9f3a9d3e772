// The main window's table of file types and the operations it carries out on files by their type.
#include "MainWindowFixture.h"

#include <gui/shell/FileFilters.h>
#include <filetypes/AsmFileType.h>
#include <filetypes/BinaryFileType.h>
#include <filetypes/CppFileType.h>
#include <filetypes/HFileType.h>
#include <filetypes/MarkdownFileType.h>
#include <filetypes/PackageFileType.h>
#include <filetypes/ProjectFileType.h>

#include <base/core/Path.h>
#include <editor/widget/CodeEdit.h>
#include <base/core/ProductInformation.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/CorvelComboBox.h>
#include <project/elements/ProjectElement.h>
#include <settings/BuiltinFileIcons.h>
#include <settings/FileTypeHandler.h>
#include <settings/FileTypes.h>
#include <settings/PropertyClass.h>

#include <QAbstractButton>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <WindowScreenshot.h>


// Fixture whose helpers work on the window that MainWindowTest holds, so they may be called only
// while that window exists. Types are looked up in the window's own table, which lets the tests
// see them as the window registered them.
class FileTypesTest : public MainWindowTest
{
protected:
    // The paths need not exist: tests pass made-up ones such as /s/a.c or a bare x.S. The result
    // is null for a suffix without a type, as with x.txt, so a caller that dereferences it at once
    // needs a registered suffix.
    FileType *typeOf(const char *path) { return window->fileTypes().findFileType(Path(path), false); }
    // Runs the command and gives the text of the message box it showed, empty when none.
    template <typename Command> QString boxShownBy(Command command)
    {
        QString text;
        // Queued before the command runs, because a modal box keeps command() busy in an event
        // loop of its own. The timer fires inside that loop, where the box is the active modal
        // widget.
        QTimer::singleShot(0, [&text] {
            if (auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
                text = box->text();
                // Closing the box ends its loop and lets command() return; the test would hang
                // here otherwise.
                box->accept();
            }
        });
        command();
        // When the command showed no box, the timer is still waiting. It gets its turn here, while
        // the local text it refers to still exists.
        QApplication::processEvents();
        return text;
    }
};

TEST_F(FileTypesTest, EverySuffixHasItsType)
{
    // The rows for .CPP and .ixx expect the C++ type, so the test stops here when C++ support is
    // off.
    ASSERT_TRUE(cplusplusEnabled());
    struct Case {
        const char *path;
        QString name;
        bool binary;
        // Compared with kind(), while defaults is compared with defaultActions(). In every row the
        // bits of defaults are also set in offered: 20 contains 4 for a.js, and 5 contains 1 for
        // a.bin.
        int offered;
        int defaults;
        // The number does not settle the name beside it: a.c and a.h share 1 but are called C and
        // Header, and a.inc has the 3 of the assembly sources with no name at all.
        int language;
        QString languageName;
    };
    const QString project = QString::fromLatin1(corvelName()) + QStringLiteral(" Project File");
    // Some rows probe the lookup itself: .CPP and .S are in upper case, and /s/vector has no
    // suffix and counts as an include file.
    for (const Case &c : {Case{"/s/a.duz", project, false, 8, 8, 0, QString()},
                          Case{"/s/a.olnProject", project, false, 8, 8, 0, QString()},
                          Case{"/s/a.html", "HTML File", false, 5, 4, 0, QString()},
                          Case{"/s/a.htm", "HTML File", false, 5, 4, 0, QString()},
                          Case{"/s/a.md", "Markdown File", false, 5, 4, 0, QString()},
                          Case{"/s/a.js", "JavaScript File", false, 20, 4, 0, QString()},
                          Case{"/s/a.bin", "Binary File", true, 5, 1, 0, QString()},
                          Case{"/s/a.xml", "XML File", false, 4, 4, 0, QString()},
                          Case{"/s/a.c", "C source file", false, 4, 4, 1, "C"},
                          Case{"/s/a.CPP", "C++ source file", false, 4, 4, 2, "C++"},
                          Case{"/s/a.ixx", "C++ source file", false, 4, 4, 2, "C++"},
                          Case{"/s/a.hpp", "C include file", false, 4, 4, 1, "Header"},
                          Case{"/s/vector", "C include file", false, 4, 4, 1, "Header"},
                          Case{"/s/a.h", "C include file", false, 4, 4, 1, "Header"},
                          Case{"/s/a.s", "Assembly source file", false, 4, 4, 3, "Assembly"},
                          Case{"/s/a.S", "Assembly source file", false, 4, 4, 3, "Assembly"},
                          Case{"/s/a.asm", "Assembly source file", false, 4, 4, 3, "Assembly"},
                          Case{"/s/a.inc", "Assembly include file", false, 4, 4, 3, QString()},
                          Case{"/s/a.duq", "Package file", false, 1, 1, 0, QString()},
                          Case{"/s/a.dur", "Package file", false, 1, 1, 0, QString()},
                          Case{"/s/a.py", "Python source file", false, 4, 4, 0, QString()}}) {
        FileType *type = typeOf(c.path);
        // The checks below dereference the type, so a missing one ends the test at that row and
        // leaves the later rows unchecked.
        ASSERT_NE(type, nullptr) << c.path;
        EXPECT_EQ(type->name(), c.name) << c.path;
        EXPECT_EQ(type->isBinary(), c.binary) << c.path;
        EXPECT_EQ(type->kind(), c.offered) << c.path;
        EXPECT_EQ(type->defaultActions(), c.defaults) << c.path;
        EXPECT_EQ(type->kindNumber(), c.language) << c.path;
        EXPECT_EQ(type->projectFileType(), c.languageName) << c.path;
        EXPECT_EQ(type->textFlag(), c.binary ? 0 : 1) << c.path;
        // The window itself is the handler, so operations started on a type come back to the
        // window.
        EXPECT_EQ(type->handler(), window.get()) << c.path;
    }
    // The casts check the concrete class, which a matching name would not prove.
    EXPECT_NE(dynamic_cast<AsmFileType *>(typeOf("x.S")), nullptr);
    EXPECT_NE(dynamic_cast<CppFileType *>(typeOf("x.cc")), nullptr);
    EXPECT_NE(dynamic_cast<HFileType *>(typeOf("x")), nullptr);
    EXPECT_EQ(typeOf("x.s"), typeOf("x.S")) << "one entry under the lower-case key";
    EXPECT_EQ(typeOf("x.txt"), nullptr);
    // The way back, from the project file's name for a type to the type. In the table above .s, .S
    // and .asm carry this name, .inc does not.
    EXPECT_NE(dynamic_cast<AsmFileType *>(window->fileTypes().findByProjectFileType("Assembly")), nullptr);
}

TEST_F(FileTypesTest, MarkupDefaultFollowsTheSetting)
{
    settings.builtinValue("Environment/Default Document Markup Language Operation")
        ->propertyClass()
        ->setEnumeration({"Edit", "View"});
    setSetting("Environment/Default Document Markup Language Operation", "View");
    // The type is asked again after each change of the setting, so its default has to follow
    // without the window being rebuilt.
    EXPECT_EQ(typeOf("a.md")->defaultActions(), FileType::View);
    EXPECT_EQ(typeOf("a.html")->defaultActions(), FileType::View);
    setSetting("Environment/Default Document Markup Language Operation", "Edit");
    EXPECT_EQ(typeOf("a.md")->defaultActions(), FileType::Edit);
    EXPECT_EQ(typeOf("a.md")->kind(), 5) << "both stay offered";
}

// Editing a markup document opens its text in the window itself, not through the type's handler.
TEST_F(FileTypesTest, EditingAMarkupDocumentOpensItsTextInTheWindow)
{
    QTemporaryDir dir;
    const QString notes = writeTestFile(dir, "notes.md", "# Notes\n");
    // A handler other than the window. Finding the editor in the window afterwards shows that the
    // edit did not depend on this handler.
    FileTypeHandler elsewhere;
    MarkdownFileType type(&elsewhere);
    void *opened = type.edit(Path(notes), nullptr);
    ASSERT_NE(opened, nullptr);
    // edit() returns an untyped pointer, so the address itself has to be that of the CodeEdit. A
    // pointer to another base of the same object could differ and would fail here.
    EXPECT_EQ(opened, dynamic_cast<CodeEdit *>(window->findEdit(Path(notes))));
}

// A path of no registered type gets the unknown-file picture, or as a bookmark helper the text-file one.
TEST_F(FileTypesTest, IconsOfPathsFallBackToTheBuiltInPictures)
{
    const FileTypes &types = window->fileTypes();
    const BookmarkHelper &helper = types;
    // Pixmaps have no comparison operator. Equal cache keys mean that both share the same picture
    // data, which is stricter than looking alike.
    EXPECT_EQ(types.pixmapForPath(Path("/s/notes.unknown")).cacheKey(),
              builtinFileIcon(BuiltinFileIcon::UnknownType).cacheKey());
    EXPECT_EQ(helper.iconForPath(Path("/s/notes.unknown")).cacheKey(),
              builtinFileIcon(BuiltinFileIcon::TextType).cacheKey());
    EXPECT_EQ(helper.iconForPath(Path("/s/image.bin")).cacheKey(),
              builtinFileIcon(BuiltinFileIcon::BinaryType).cacheKey())
        << "a binary type without an icon of its own";
    EXPECT_EQ(types.pixmapForPath(Path("/s/a.c")).cacheKey(), typeOf("a.c")->pixmap().cacheKey());
}

TEST_F(FileTypesTest, LoadRunCompileAndBuildByType)
{
    EXPECT_EQ(window->onFileLoad(typeOf("a.c"), Path("/s/a.c"), nullptr), nullptr);
    ProjectElement element(nullptr, &macros, QStringLiteral("file"));
    // The three operations have the same signature, so one loop can call them through member
    // pointers. Without a project element each returns null, with one each returns something.
    for (auto operation : {&CorvelWindow::onFileRun, &CorvelWindow::onFileCompile, &CorvelWindow::onFileBuild}) {
        EXPECT_EQ((window.get()->*operation)(typeOf("a.c"), Path("/s/a.c"), nullptr), nullptr);
        EXPECT_NE((window.get()->*operation)(typeOf("a.c"), Path("/s/a.c"), &element), nullptr);
    }
}

TEST_F(FileTypesTest, ScriptsRunByNameAndByFile)
{
    showWindow(); // script errors go to the status bar while it shows
    QSignalSpy messages(window.get(), &CorvelWindow::message);
    // Python files have a type in the table but no script engine, so the refusal arrives as a
    // message and the script text is not run.
    window->runScript(Path("/s/a.py"), QStringLiteral("Corvel.SetError('py')"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.takeFirst().front().toString(), "No script engine registered for this file");
    // Neither file exists. The path only selects the engine, and the source is the second
    // argument.
    for (const char *name : {"/s/a.js", "/s/a.fs"}) {
        window->runScript(Path(name), QStringLiteral("Corvel.SetError('ran %1')").arg(QLatin1String(name)));
        EXPECT_EQ(window->corvelStatusBar->message(), QString("ran ") + name);
    }

    QTemporaryDir directory;
    const QString script = directory.filePath("s.js");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The explicit length carries the bytes after the NUL into the file; a literal alone would end
    // at it. The expected message shows that they do not disturb the script.
    file.write(QByteArray("Corvel.SetError('from the file')\0trailing bytes", 46));
    file.close();
    window->runFile(Path(script));
    EXPECT_EQ(window->corvelStatusBar->message(), "from the file");

    const QString missing = directory.filePath("gone.js");
    EXPECT_EQ(boxShownBy([&] { window->runFile(Path(missing)); }),
              QStringLiteral("Can't open '%1' for reading.").arg(missing));
    // This file does not exist either, yet the box speaks of the engine, so the engine is looked
    // for before the file is opened.
    EXPECT_EQ(boxShownBy([&] { window->runFile(Path("/s/a.txt")); }),
              "No script engine registered to run '/s/a.txt'.");
}

// The error box of a script run from its file names the file and line, and Go To opens it there.
TEST_F(FileTypesTest, AScriptFileThatFailsIsReportedAtItsLine)
{
    QTemporaryDir directory;
    // The first line is valid, so the reported line has to come from the error and cannot simply
    // be the start of the file.
    const QString script = writeTestFile(directory, "fails.js", "var a = 1;\nmissing();\n");
    QString text;
    closeWhenShown([&text](QWidget *shown) {
        if (auto *box = qobject_cast<CorvelMessageBox *>(shown)) {
            text = box->text();
            // The mnemonic's ampersand is removed before comparing, so "&Go To" matches too. If no
            // button matches, no editor opens and the lookup after the run fails.
            for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                if (QString(button->text()).remove(QLatin1Char('&')) == "Go To")
                    button->click();
        }
    });
    window->runFile(Path(script));
    EXPECT_EQ(text, "At line 2 of " + script + "\n\nSource line in error: missing();");
    CodeEdit *edit = window->findCodeEdit(Path(script), 0);
    ASSERT_NE(edit, nullptr) << "Go To opens the script";
    EXPECT_EQ(edit->caretPosition().line + 1, 2);
}

TEST_F(FileTypesTest, ExternalEditorGetsThePathAsOneArgument)
{
    EXPECT_FALSE(window->externalEditorSpecified());
    EXPECT_FALSE(window->openWithExternalEditor(Path("/s/a.c")));
    QTemporaryDir directory;
    const QString editor = directory.filePath("editor");
    QFile file(editor);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script writes each argument followed by a bar into a file beside itself. One argument
    // gives "path|"; a path split at its space would give two bars.
    file.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/arguments\"\n");
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    // Closing writes the script out, and Linux refuses to execute a file that is still open for
    // writing.
    file.close();
    setSetting("Environment/Project Explorer/External Editor", editor);
    EXPECT_TRUE(window->externalEditorSpecified());
    // A shell that saw this name would split it at the space and end the command at the semicolon.
    const QString target = directory.filePath("a b;$(touch x).c");
    EXPECT_TRUE(window->openWithExternalEditor(Path(target)));
    QFile arguments(directory.filePath("arguments"));
    // The editor runs as a process of its own, so its output is awaited for up to 100 times 20 ms,
    // two seconds.
    for (int i = 0; i < 100 && !arguments.exists(); ++i)
        QTest::qWait(20);
    // The shell creates the output file before printf fills it, so existence alone does not mean
    // that the text is there.
    QTest::qWait(50);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()), target + "|");
    EXPECT_FALSE(QFile::exists(directory.filePath("x")));

    setSetting("Environment/Project Explorer/External Editor", "/nonexistent/editor");
    // Starts as true, so the false expected below has to come from the call.
    bool opened = true;
    EXPECT_EQ(boxShownBy([&] { opened = window->openWithExternalEditor(Path("/s/a.c")); }),
              "The external editor '/nonexistent/editor' could not be started.");
    EXPECT_FALSE(opened);
}

TEST_F(FileTypesTest, SharedFileDialogAndSessionSelection)
{
    window->addFileFilter("*.c *.h", "C Files", true);
    window->addFileFilter("*.s", "Assembly Files", false);
    window->addFileFilter("*", "All Files", false);
    // Repeats an earlier filter; the list must still hold it once.
    window->addFileFilter("*.s", "Assembly Files", false);
    EXPECT_EQ(window->property("fileDialogDefaultFilter").toString(), "*.c *.h");
    // The disk explorer's list: name and extensions, each filter once.
    for (const char *entry : {"C Files|c;h", "Assembly Files|s", "All Files|*"})
        EXPECT_EQ(fileFilters().count(QLatin1String(entry)), 1) << entry;
    window->setProperty("fileDialogInitialDirectory", "/tmp");
    EXPECT_EQ(window->fileDialogInitialDirectory(), "/tmp");

    CorvelComboBox *combo = window->buildConfigurationCombo;
    combo->clear();
    window->sessionBuildConfiguration = "Release";
    // The combo box was emptied, so the restored name has to be added before it can be current.
    window->restoreSessionSelection();
    EXPECT_EQ(combo->currentText(), "Release");
    // The second name replaces the first: the count stays at 1 and does not grow to 2.
    window->sessionBuildConfiguration = "Debug";
    window->restoreSessionSelection();
    EXPECT_EQ(combo->count(), 1) << "an earlier entry, such as \"No Configurations\", would hide it";
    EXPECT_EQ(combo->currentText(), "Debug");
}
