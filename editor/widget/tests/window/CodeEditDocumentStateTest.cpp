// The editor's document properties, command enabling and small state slots.
#include "CodeEditWidgetSupport.h"

#include <commands/CodeEditCommandIds.h>
#include <view/CodeEditView.h>
#include <documents/CodeEditDocument.h>
#include <text/LanguageSettings.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <unistd.h>

// Checks what the editor reports and remembers about its document: whether it can be tidied, typed
// into or counts as saved, and its tab size, line endings, encoding and language settings. The
// tests drive the fixture's `edit` directly and read the result back from its fields, its signals
// and the enabled state of its commands. Settings are shared through
// EnvironmentSettings::current(), so tests change them through a ScopedSetting or call reset() on
// the value afterwards. Several tests walk a table of cases on one editor, so state left by one
// row carries into the next unless it is set again.
TEST_F(CodeEditWidgetTest, SolutionAndProjectFilesAreTidyableButOnlyLowerCaseXml)
{
    // The two notes files differ only in the case of their suffix and get opposite answers, while
    // the project suffix passes in both spellings.
    const std::pair<const char *, bool> cases[] = {
        {"/p/notes.XML", false}, {"/p/notes.xml", true},          {"/p/Solution.DUZ", true},
        {"/p/board.OLNPROJECT", true}, {"/p/board.olnProject", true}, {"/p/Makefile", false},
    };
    for (const auto &c : cases) {
        edit->setPath(Path(QString::fromLatin1(c.first)), false);
        EXPECT_EQ(edit->canTidyDocument(), c.second) << c.first;
        EXPECT_EQ(edit->isActionEnabled(133), c.second) << c.first;
    }
}

// A file without write permission is typed into as the setting says, and the editor asks its
// handler (which may make the file writable) either way; a document read-only for good refuses
// without asking.
TEST_F(CodeEditWidgetTest, TypingIntoAFileReadOnlyOnDiskFollowsTheSetting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("locked.c");
    writeAll(path, "abc");
    // Permissions change after the content is written, which needs write access, and before
    // load(), which is where the editor is expected to notice them.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(edit->load(Path(path)));
    ASSERT_EQ(edit->readOnly, Edit::FileNotWritable);
    const struct {
        const char *setting;
        bool forced;
        const char *text;
        bool asked;
    } cases[] = {{"Yes", false, "xabc", true}, {"No", false, "abc", true}, {"Yes", true, "abc", false}};
    // The locked case has to come last: the lock is put on the shared editor and nothing in the
    // loop lifts it.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.setting) + (c.forced ? " read-only for good" : ""));
        ScopedSetting setting("Text Editor/Edit Read Only", c.setting);
        // The first case leaves "xabc" behind, so text and caret are put back before each key
        // press.
        edit->setLines({"abc"});
        edit->setCaret({0, 0});
        if (c.forced)
            edit->setReadOnly(Edit::LockedReadOnly, true);
        QSignalSpy asked(edit.get(), &CodeEdit::readOnlyFileEdit);
        QTest::keyClick(edit->view(0), Qt::Key_X, Qt::NoModifier);
        EXPECT_EQ(edit->text(), c.text);
        // Only whether the handler was asked is checked, not how many times.
        EXPECT_EQ(!asked.isEmpty(), c.asked);
    }
}

TEST_F(CodeEditWidgetTest, ReadOnlyStatesEnableEditingCommandsByTheSetting)
{
    struct Case {
        int state;
        const char *editReadOnly;
        bool paste;
    };
    // State 1 follows the setting: paste is on with "Yes" and off with "No". State 0 allows paste
    // even with "No", and state 2 refuses it even with "Yes".
    const Case cases[] = {{0, "No", true}, {1, "Yes", true}, {1, "No", false}, {2, "Yes", false}};
    for (const Case &c : cases) {
        ScopedSetting setting("Text Editor/Edit Read Only", c.editReadOnly);
        edit->readSettings();
        edit->setReadOnly(c.state, true);
        EXPECT_EQ(edit->isActionEnabled(31), c.paste) << c.state << c.editReadOnly;
        EXPECT_EQ(edit->isActionEnabled(74), c.paste) << "comment follows paste";
        EXPECT_TRUE(edit->isActionEnabled(76)) << "toggle comment is always enabled";
        // Command 153 stays enabled and 29 disabled in all four rows, whatever the state or
        // setting.
        EXPECT_TRUE(edit->isActionEnabled(153));
        EXPECT_FALSE(edit->isActionEnabled(29));
        EXPECT_EQ(edit->property("readOnly").toBool(), c.state != 0);
    }
    edit->setReadOnly(2, true);
    // The second argument forces the change. Without it state 2 stays; the forced call further
    // down brings the editor back to 0 for the undo checks.
    edit->setReadOnly(0, false);
    EXPECT_EQ(edit->readOnly, 2) << "read-only for good stays unless forced";
    edit->setReadOnly(0, true);
    EXPECT_FALSE(edit->isActionEnabled(42)) << "nothing to undo";
    // One insertion gives undo something to take back; redo stays off because nothing has been
    // undone yet.
    edit->insertText({0, 0}, "x", true);
    EXPECT_TRUE(edit->isActionEnabled(CodeEditCommand::Undo));
    EXPECT_TRUE(edit->isActionEnabled(CodeEditCommand::UndoAll));
    EXPECT_FALSE(edit->isActionEnabled(CodeEditCommand::Redo));
}

TEST_F(CodeEditWidgetTest, SavedNeedsTheFileFlagAndTheFileAndToggleReadOnlyFlipsItsPermission)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.c");
    // A fatal assertion inside a helper only returns from that helper, so this wrapper is what
    // ends the test if the file cannot be written.
    ASSERT_NO_FATAL_FAILURE(writeAll(path, QByteArray()));
    // The file exists but the flag is false, which shows that the file alone does not make the
    // document saved.
    edit->setPath(Path(path), false);
    EXPECT_FALSE(edit->isSaved());
    QSignalSpy finished(edit.get(), &CodeEdit::finished);
    edit->toggleReadOnly();
    EXPECT_EQ(finished.count(), 0) << "an unsaved document is left alone";
    EXPECT_TRUE(QFileInfo(path).isWritable());

    edit->setPath(Path(path), true);
    // Emptied here so that the final count of 2 covers just the two toggles below, one signal
    // each.
    finished.clear();
    EXPECT_TRUE(edit->isSaved());
    EXPECT_TRUE(edit->isActionEnabled(131));
    edit->toggleReadOnly();
    EXPECT_EQ(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther), 0);
    // Root passes write checks whatever the permission bits say, so the read-only state is
    // expected for other users only.
    if (::geteuid() != 0) {
        EXPECT_EQ(edit->readOnly, CodeEditEditing::ReadOnlyFile) << "root may write anything";
    }
    edit->toggleReadOnly();
    EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
    EXPECT_EQ(edit->readOnly, CodeEditEditing::Writable);
    EXPECT_EQ(finished.count(), 2);
    // The flag is still true at this point; only the file's absence can change the answer.
    QFile::remove(path);
    EXPECT_FALSE(edit->isSaved()) << "the file is looked at afresh";
}

TEST_F(CodeEditWidgetTest, ArgumentsTabSizesAndLineEndings)
{
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    edit->setArgument0();
    EXPECT_EQ(messages.count(), 0);
    edit->setArgument7();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), "Argument: 7");
    // Taking the count uses it up: the first call returns 7, the next falls back to 1.
    EXPECT_EQ(edit->takeRepeatCount(), 7);
    EXPECT_EQ(edit->takeRepeatCount(), 1);
    edit->setArgument7();
    edit->setArgument0();
    EXPECT_EQ(edit->takeRepeatCount(), 1) << "zero clears a pending argument";

    // Sizes below 1 are raised to 1, so the tab size cannot become zero or negative.
    for (int size : {0, -4}) {
        edit->setTabSize(size);
        EXPECT_EQ(edit->tabSize(), 1) << size;
    }
    // Stepping up stops at 16 and stepping down at 2: 16 stays 16, 2 stays 2, and 3 becomes 2. The
    // lower stop is tighter than that of setTabSize(), which accepts 1.
    edit->setTabSize(16);
    edit->increaseTabSize();
    EXPECT_EQ(edit->tabSize(), 16);
    edit->setTabSize(2);
    edit->decreaseTabSize();
    EXPECT_EQ(edit->tabSize(), 2);
    edit->setTabSize(3);
    edit->decreaseTabSize();
    EXPECT_EQ(edit->tabSize(), 2);

    EXPECT_EQ(edit->lineEndingMode(), CodeEditDocument::UnknownLineEndings);
    edit->setLineEndingCR();
    EXPECT_EQ(edit->lineEndingMode(), CodeEditDocument::Cr);
    edit->setLineEndingCRLF();
    EXPECT_EQ(edit->lineEndingMode(), CodeEditDocument::CrLf);

    edit->setFontSize(17);
    EXPECT_EQ(edit->editorFont.pointSize(), 17);
}

TEST_F(CodeEditWidgetTest, AddressLineNumbersSurviveTheLineNumberSetting)
{
    edit->lineNumberMode = CodeEdit::AddressNumbers;
    ScopedSetting mode("Text Editor/Line Number Mode", "Off");
    // Reading the settings with "Off" stored must not replace the address mode that was set on the
    // editor itself.
    edit->readSettings();
    EXPECT_EQ(edit->lineNumberMode, CodeEdit::AddressNumbers);
}

TEST_F(CodeEditWidgetTest, WhitespaceNumberingAndEncodingSlotsStoreTheirSettings)
{
    EnvironmentSettings *environment = EnvironmentSettings::current();
    const bool before = edit->showWhitespace;
    edit->viewWhitespace();
    EXPECT_NE(edit->showWhitespace, before);
    EXPECT_EQ(environment->builtinValue("Text Editor/View Whitespace")->boolValue(), edit->showWhitespace);
    // The second call flips the editor back to where it began; reset() then drops the value the
    // two calls stored.
    edit->viewWhitespace();
    environment->builtinValue("Text Editor/View Whitespace")->reset();

    edit->setLineNumberingMode(3);
    EXPECT_EQ(edit->lineNumberMode, 3);
    // The mode is passed as a number but stored as the setting's text, so 3 reads back as "Every 5
    // Lines".
    EXPECT_EQ(environment->builtinValue("Text Editor/Line Number Mode")->effectiveValue(), "Every 5 Lines");
    environment->builtinValue("Text Editor/Line Number Mode")->reset();

    edit->setTextCodecByIndex(0);
    EXPECT_EQ(edit->textDocument().encodingName(), "UTF-8") << "the list starts after its Default entry";
}

TEST_F(CodeEditWidgetTest, LanguageRecordsHoldTheSevenValuesOfTheirLanguage)
{
    buildLanguageSettings(2);
    // Starting from -1 proves that the 2 was written by the lookup.
    int index = -1;
    const LanguageSettingsRecord &record = languageSettingsForFile("/p/main.cpp", index);
    EXPECT_EQ(index, 2);
    EnvironmentSettings *environment = EnvironmentSettings::current();
    // The record refers to the environment's own value objects rather than to copies of their
    // contents.
    EXPECT_EQ(record.values[LanguageSettingsRecord::TabSize], environment->builtinValue("Text Editor/Indent/C and C++/Tab Size"));
    EXPECT_EQ(record.values[LanguageSettingsRecord::ColumnGuides],
              environment->builtinValue("Text Editor/Indent/C and C++/Column Guides"));
    EXPECT_TRUE(allLanguageSettingValues().contains(record.values[LanguageSettingsRecord::UseTabs]));
}

TEST_F(CodeEditWidgetTest, ALanguageRecordOfSettingsThatAreGoneIsReadAgain)
{
    EnvironmentSettings *environment = EnvironmentSettings::current();
    buildLanguageSettings(2);
    {
        // Declared before the settings, so both directories are destroyed after them.
        QTemporaryDir root, release;
        EnvironmentSettings other(false, root.path(), release.path(), {"Default~~Common"});
        // Constructing `other` made it current, so the lookup returns its values. They are
        // destroyed at the closing brace, and a record kept from here would refer to dead objects.
        EXPECT_EQ(languageSettingsForFile("/p/main.c").values[LanguageSettingsRecord::TabSize],
                  other.builtinValue("Text Editor/Indent/C and C++/Tab Size"));
    }
    environment->makeCurrent();
    const LanguageSettingsRecord &record = languageSettingsForFile("/p/main.c");
    EXPECT_EQ(record.values[LanguageSettingsRecord::TabSize],
              environment->builtinValue("Text Editor/Indent/C and C++/Tab Size"));
    // A count of 1 shows that reading the record again did not list the value twice.
    EXPECT_EQ(allLanguageSettingValues().count(record.values[LanguageSettingsRecord::TabSize]), 1);
}

TEST_F(CodeEditWidgetTest, AnEditorReadsTheRecordOfItsDocumentsLanguage)
{
    // Two different sizes, 7 and 3, tell which language's record the editor took.
    ScopedSetting cTabs("Text Editor/Indent/C and C++/Tab Size", "7");
    ScopedSetting plainTabs("Text Editor/Indent/Default/Tab Size", "3");
    edit->setFileName("/p/main.c");
    // Addresses are compared: the editor points at the shared record, and a new file name must
    // move that pointer as well as the tab size.
    EXPECT_EQ(edit->languageSettings, &languageSettingsForFile("/p/main.c"));
    EXPECT_EQ(edit->columns.tabSize, 7);
    edit->setFileName("/p/notes.txt");
    EXPECT_EQ(edit->languageSettings, &languageSettingsForFile("/p/notes.txt"));
    EXPECT_EQ(edit->columns.tabSize, 3);
}
