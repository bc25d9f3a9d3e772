// Choosing the language parser and the syntax checker from the document's path, and by hand.
#include "CodeEditWidgetSupport.h"

#include <parsers/CodeEditCMakeParser.h>
#include <gui/helpers/MainWindowHelpers.h>
#include <syntax/SyntaxCheckers.h>

#include <QTemporaryDir>

namespace {
// The three parsers live at file scope because the registry is given their addresses, and the
// tests tell which one was chosen by comparing those pointers. textLanguage is a second C parser,
// so it parses like cLanguage but has an address of its own.
CodeEditCParser cLanguage{false};
CodeEditCMakeParser cmakeLanguage;
CodeEditCParser textLanguage{false};

// Called first by each test in this file. The static flag makes later calls return at once, so a
// process that runs several of the tests registers the parsers and checkers once.
void registerTestLanguages()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerLanguageParser({"c", "H"}, {}, "C", &cLanguage);
    // CMakeLists.txt is registered as a whole name although its suffix, txt, goes to textLanguage
    // on the next line. Without that clash the first row of the table could not show that names
    // win.
    registerLanguageParser({"cmake"}, {"CMakeLists.txt"}, "CMake", &cmakeLanguage);
    registerLanguageParser({"txt"}, {}, "Text", &textLanguage);
    registerStandardSyntaxCheckers();
}
} // namespace

TEST_F(CodeEditWidgetTest, ThePathChoosesTheParserByFileNameThenByLowerCaseSuffix)
{
    registerTestLanguages();
    const struct {
        const char *path;
        CodeEditParser *parser;
    } cases[] = {
        {"/p/CMakeLists.txt", &cmakeLanguage},  // the name wins over the suffix
        {"/p/cmakelists.txt", &textLanguage},   // names keep their case
        {"/p/main.c", &cLanguage},
        {"/p/main.C", &cLanguage},  // suffixes do not
        {"/p/board.h", &cLanguage},  // a suffix registered in upper case
        {"/p/Makefile", nullptr},
        {"/p/archive.tar.CMAKE", &cmakeLanguage},  // the last suffix
    };
    // One editor goes through the rows in order, so the Makefile row, which follows one with a
    // parser, also shows that the old parser is dropped.
    for (const auto &c : cases) {
        edit->setPath(Path(QString::fromLatin1(c.path)), false);
        EXPECT_EQ(edit->parser(), c.parser) << c.path;
        EXPECT_EQ(edit->windowTitle(), Path(QString::fromLatin1(c.path)).fileName()) << c.path;
        EXPECT_EQ(edit->isFoldingEnabled(), c.parser && c.parser->supportsFolding()) << c.path;
        EXPECT_FALSE(edit->canCheckSyntax()) << c.path;
    }
    edit->setPath(Path(QStringLiteral("/p/layout.XML")), true);
    EXPECT_TRUE(edit->canCheckSyntax());
    EXPECT_TRUE(edit->property("canCheckSyntax").toBool());
    // The path ends in XML and the checker is looked up as xml, so suffixes are compared without
    // case here too.
    EXPECT_EQ(edit->syntaxChecker(), checkerForSuffix("xml"));
}

TEST_F(CodeEditWidgetTest, NoHighlightingDropsColouringAndFoldsAndANameIndexSetsItsParser)
{
    registerTestLanguages();
    edit->setPath(Path(QStringLiteral("/p/main.c")), false);
    edit->setLines(QStringList{"int f(void)", "{", "  return 0;", "}"});
    edit->lines.reparse(edit->parseMode);
    ASSERT_TRUE(edit->isFoldingEnabled());
    edit->lines.setCollapsed(1, 0, true);
    edit->setSyntaxHighlight(CodeEdit::NoHighlighting);
    EXPECT_EQ(edit->parser(), nullptr);
    EXPECT_FALSE(edit->isFoldingEnabled());
    EXPECT_TRUE(edit->collapsedList(0).isEmpty()) << "the folds are expanded";

    const QStringList names = languageNames();
    ASSERT_TRUE(names.contains("CMake"));
    // A language is chosen by its index in languageNames(), so the index is looked up in the list
    // and not written as a number.
    edit->setSyntaxHighlight(names.indexOf("CMake"));
    EXPECT_EQ(edit->parser(), &cmakeLanguage);
    EXPECT_LT(names.indexOf("C"), names.indexOf("CMake")) << "names sort by code units";
}

TEST_F(CodeEditWidgetTest, ALoadedFileTakesTheLanguageOfItsName)
{
    registerTestLanguages();
    QTemporaryDir dir;
    const QString path = dir.filePath("main.c");
    ASSERT_NO_FATAL_FAILURE(writeAll(path, "int main(void) { return 0; }\n"));
    ASSERT_TRUE(edit->load(Path(path)));
    EXPECT_EQ(edit->parser(), &cLanguage);
    EXPECT_EQ(edit->windowTitle(), "main.c");
}

TEST_F(CodeEditWidgetTest, TheIndentModeFollowsTheLanguagesTextAndTheParser)
{
    registerTestLanguages();
    edit->setFileName(QStringLiteral("/p/notes.unknown"));
    ScopedSetting mode("Text Editor/Indent/Default/Indent Mode", "Smart");
    edit->setParser(nullptr);
    EXPECT_EQ(edit->indentMode, 1) << "no parser indents smartly";
    edit->setParser(&cLanguage);
    EXPECT_EQ(edit->indentMode, 2);
    // The order of the rows matters: "Tidy" expects 1 because the row before it left the mode at
    // 1.
    const struct {
        const char *text;
        int mode;
    } cases[] = {{"None", 0}, {"Indent", 1}, {"Tidy", 1}};  // a text that is no choice leaves the mode
    for (const auto &c : cases) {
        EnvironmentSettings::current()->builtinValue(QStringLiteral("Text Editor/Indent/Default/Indent Mode"))->setValue(c.text);
        // The value is set directly on the setting, and the editor takes it over when it reads its
        // settings again.
        edit->readSettings();
        EXPECT_EQ(edit->indentMode, c.mode) << c.text;
    }
}
