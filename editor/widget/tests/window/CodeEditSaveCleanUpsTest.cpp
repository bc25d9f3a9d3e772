// The clean-ups a save makes as the settings ask: trailing space, tabs, clang-format; the bytes
// written and the undo step that takes them back.
#include "CodeEditWidgetSupport.h"

#include <documents/CodeEditDocument.h>

#include <base/core/InstallDirectories.h>

#include <QProcess>


namespace {

using CodeEditSaveCleanUpsTest = CodeEditFileTest;

QByteArray spaces(int n)
{
    return QByteArray(n, ' ');
}

struct CleanUp
{
    const char *name;
    // Setting keys with their values, all in force together while the case runs.
    std::vector<std::pair<const char *, const char *>> settings;
    QByteArray before;
    // The bytes expected on disk. Where they equal the bytes before, the case ends after the save,
    // as there is no clean-up to undo.
    QByteArray saved;
    // A stream selection held when saving, from the first position to the second; none when empty.
    std::vector<CodeEditBufferPosition> selection = {};
};

} // namespace

TEST_F(CodeEditSaveCleanUpsTest, EachCleanUpShapesTheSavedBytesAndOneUndoTakesItBack)
{
    const int tab = edit->tabSize();
    // The expected bytes are built from the tab width. A tab after one character fills the rest of
    // its stop, so at a width of 4 the tab after "x" becomes 3 spaces; at a width of 1 nothing
    // would be left to see.
    ASSERT_GT(tab, 1);
    const std::vector<CleanUp> cases = {
        {"none", {}, "\tx  \n" + spaces(tab) + "y\n", "\tx  \n" + spaces(tab) + "y\n"},
        {"trailing space on every line",
         {{"Text Editor/Delete Trailing Space On Save", "Yes"}},
         "a  \n\tb\t\nc \t", "a\n\tb\nc"},
        {"trailing space on the selected lines only",
         {{"Text Editor/Delete Trailing Space On Save", "Yes"}},
         "a  \nb \nc \nd ", "a  \nb\nc\nd ", {{2, 1}, {1, 0}}},
        {"tabs to spaces",
         {{"Text Editor/Cleanup Tabs On Save", "Change Tabs to Spaces"}},
         "\tx\ty\n\t\n", spaces(tab) + "x" + spaces(tab - 1) + "y\n" + spaces(tab) + "\n"},
        {"spaces to tabs",
         {{"Text Editor/Cleanup Tabs On Save", "Change Spaces to Tabs"}},
         spaces(tab) + "x\n" + spaces(tab + 1) + "y\n", "\tx\n\t y\n"},
        {"trailing space and tabs together",
         {{"Text Editor/Delete Trailing Space On Save", "Yes"},
          {"Text Editor/Cleanup Tabs On Save", "Change Tabs to Spaces"}},
         "\tx \n", spaces(tab) + "x\n"},
    };
    for (const CleanUp &c : cases) {
        SCOPED_TRACE(c.name);
        // Each setting is held by pointer because destroying a ScopedSetting resets it: stored by
        // value, the copies a growing vector makes and destroys would reset settings still in use.
        // They go back to their defaults at the end of each pass.
        std::vector<std::unique_ptr<ScopedSetting>> settings;
        for (const auto &[key, value] : c.settings)
            settings.push_back(std::make_unique<ScopedSetting>(key, QString::fromLatin1(value)));
        const QString path = load("f.txt", c.before);
        if (!c.selection.empty())
            edit->selectRange(c.selection[0], c.selection[1], true);
        ASSERT_TRUE(edit->save());
        EXPECT_EQ(readAll(path), c.saved);
        EXPECT_FALSE(edit->isModified());
        if (c.before == c.saved)
            continue;
        edit->undo();
        EXPECT_EQ(edit->textDocument().encodedText(), c.before) << "one undo step holds every clean-up";
        // Once undone, the text differs from the bytes just written, so the document counts as
        // modified again.
        EXPECT_TRUE(edit->isModified());
    }
}

TEST_F(CodeEditSaveCleanUpsTest, FormatOnSaveWritesWhatClangFormatGives)
{
    // The editor runs the installation's clang-format, which links to the system's.
    const QString installed = QTx::installDirectory();
    // The installation directory is a process-wide value, so the earlier one is kept above and put
    // back at the end if there was one.
    QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
    ScopedSetting format("Text Editor/Format On Save", "Yes");
    const QByteArray messy = "int  main( void ){return 0 ;}\nstatic int x=1;\n";
    const QString path = load("main.c", messy);
    edit->setCaretPosition({1, 2});

    QProcess peer;
    peer.start("/usr/bin/clang-format-14", {"--style=file", "--assume-filename=" + path});
    peer.write(messy);
    peer.closeWriteChannel();
    ASSERT_TRUE(peer.waitForFinished(30000));
    const QByteArray expected = peer.readAllStandardOutput();
    // If formatting changed nothing, the comparison after the save would pass even with no
    // formatting done.
    ASSERT_NE(expected, messy);

    ASSERT_TRUE(edit->save());
    EXPECT_EQ(readAll(path), expected);
    EXPECT_FALSE(edit->isModified());
    EXPECT_EQ(edit->caretPosition().line, 1);
    edit->undo();
    EXPECT_EQ(edit->textDocument().encodedText(), messy);
    if (!installed.isEmpty())
        QTx::setInstallDirectories(installed + QStringLiteral("/bin/halvane"), 1);
}

namespace {

// An editor subclass that writes a header of its own in front of the document.
class HeaderWritingEdit : public CodeEdit
{
public:
    HeaderWritingEdit() : CodeEdit(nullptr, Qt::WindowFlags(), 0, true) {}
    void writeDocument(QIODevice *device) override
    {
        // The header goes straight to the device and never enters the document, so a second write
        // puts out one header again, not two.
        device->write("header\n");
        CodeEdit::writeDocument(device);
    }
};

} // namespace

TEST_F(CodeEditSaveCleanUpsTest, SaveAndWriteAsGoThroughTheEditorsWriteDocument)
{
    ScopedSetting trim("Text Editor/Delete Trailing Space On Save", "Yes");
    HeaderWritingEdit subclass;
    // This editor is not the fixture's, so SetUp has not given it the recording prompt.
    subclass.setDocumentPrompt(&prompt);
    const QString path = dir.filePath("h.txt");
    writeAll(path, "a \nb");
    ASSERT_TRUE(subclass.load(Path(path)));
    ASSERT_TRUE(subclass.save());
    EXPECT_EQ(readAll(path), "header\na\nb") << "the clean-ups run inside the subclass's writeDocument";
    const QString renamed = dir.filePath("renamed.txt");
    // Writing under another name must take the same overridden path as a plain save, hence the
    // header here too.
    ASSERT_TRUE(subclass.writeAs(renamed));
    EXPECT_EQ(readAll(renamed), "header\na\nb");
}
