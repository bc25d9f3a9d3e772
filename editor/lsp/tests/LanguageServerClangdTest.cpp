// The client against the real clangd on the example solution.
#include "ClangdFixture.h"

#include <editor/buffer/CodeEditLine.h>
#include <editor/buffer/CodeEditLineAnnotation.h>
#include <editor/lsp/WorkspaceEdit.h>
#include <base/json/JSONValue.h>

#include <QTest>

#include <map>

using namespace LanguageServer;

namespace {

// The main window's side of navigation requests: keeps the last result as JSON text.
class RecordingClient : public ClientInterface
{
public:
    // Counts answers as well as keeping the last, so a test can wait for one whatever its content.
    void handleResult(const QString &, const JSON::Value &value, int) override
    {
        result = value.toJson(true);
        ++results;
    }
    QString result;
    int results = 0;
};

CodeEditLineAnnotation *annotationAt(CodeEditEditing &editing, int kind, int line, int column)
{
    return editing.lines.line(line)->findAnnotation(kind, column);
}

// Zero-based, and the first match wins. Tests use the result unchecked, so the text they look for
// must occur in the source.
int lineOf(const CodeEditEditing &editing, const QString &text)
{
    for (int i = 0; i < editing.lines.lineCount(); ++i)
        if (editing.lines.lineText(i).contains(text))
            return i;
    return -1;
}

} // namespace

// Googletest builds a new fixture object for each test, so each one has its own copy of the
// sources and its own clangd, and edits cannot leak between tests.
class LanguageServerClangdTest : public ::testing::Test, public ClangdFixture
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use server without
    // checking it.
    void SetUp() override
    {
        if (!QFileInfo(QString::fromLatin1(clangd)).isExecutable())
            GTEST_FAIL() << clangd << " is missing: install the Debian package clangd-14";
        ASSERT_NE(start(), nullptr);
    }
};

// Leaves the caret just behind "counter." and checks the list offered there, then applies one
// suggestion as an editor would.
TEST_F(LanguageServerClangdTest, CompletionAtAMemberAccess)
{
    auto editor = open("app/counter.cpp", 2);
    CodeEditEditing &e = editor->editing;
    const int line = lineOf(e, "return counter.next();");
    const int column = e.lines.lineText(line).indexOf("next");
    // Removes the six characters of "next()", leaving "return counter.;".
    e.deleteText({line, column}, {line, column + 6}, true);
    e.setCaretPosition({line, column});
    QVector<CodeEditLanguageServerSuggestion> shown;
    QString message;
    CodeEditBufferPosition anchor;
    int calls = 0;
    editor->document.showSuggestions = [&](const QVector<CodeEditLanguageServerSuggestion> &list,
                                           const QString &text, const CodeEditBufferPosition &at) {
        shown = list;
        message = text;
        anchor = at;
        ++calls;
    };
    editor->document.pendingTriggerCharacter = '.';
    editor->document.requestCompletion(true);
    // A second request supersedes the first: only its answer fills the list.
    editor->document.pendingTriggerCharacter = '.';
    editor->document.requestCompletion(true);
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }, 60000));
    // The first answer ends the wait above; this pause gives a stray second one time to arrive and
    // be counted.
    QTest::qWait(300);
    EXPECT_EQ(calls, 1);
    QStringList labels;
    for (const auto &s : shown)
        labels << s.labelText;
    EXPECT_TRUE(labels.contains("next()")) << labels.join(' ').toStdString();
    EXPECT_TRUE(message.isEmpty());
    // The anchor is expected one line below the caret's, in the same column.
    EXPECT_EQ(anchor.line, line + 1);
    EXPECT_EQ(anchor.column, column);
    const auto next = std::find_if(shown.begin(), shown.end(), [](const auto &s) { return s.labelText == "next()"; });
    ASSERT_NE(next, shown.end());
    // The suggestion brings its own range, so the text goes where the server said and not simply
    // to the caret.
    e.replaceRange(next->start, next->end, next->insertText);
    EXPECT_TRUE(e.lines.lineText(line).contains("counter.next"));
}

TEST_F(LanguageServerClangdTest, HoverAndGoToDefinitionInAnotherFile)
{
    auto main = open("app/main.c");
    auto format = open("format/format.c");
    const int line = lineOf(main->editing, "sum_of_squares(10)");
    // Three characters in, to show that a position inside the name is enough.
    const int column = main->editing.lines.lineText(line).indexOf("sum_of_squares") + 3;
    QString hover;
    main->document.showHover = [&](const QString &text, const Position &) { hover = text; };
    // Protocol positions are written column first here, while the editor's own are line first, as
    // in deleteText({line, column}, ...).
    main->document.requestHover({column, line});
    ASSERT_TRUE(waitUntil([&] { return !hover.isEmpty(); }, 60000));
    EXPECT_TRUE(hover.contains("sum_of_squares")) << hover.toStdString();
    EXPECT_TRUE(hover.contains("unsigned int n")) << hover.toStdString();

    RecordingClient window;
    server->definition(&window, main->client.uri, {column, line});
    ASSERT_TRUE(waitUntil([&] { return window.results == 1; }, 60000));
    EXPECT_TRUE(window.result.contains(uri("format/format.c"))) << window.result.toStdString();
    // Protocol lines count from 0, so this is the fifth line of format.c.
    EXPECT_TRUE(window.result.contains("\"line\":4")) << window.result.toStdString();
}

// Asks for the rename in one file and applies the answer to editors of all the files it names, in
// memory only: the files on disk keep the old name.
TEST_F(LanguageServerClangdTest, RenameAcrossFiles)
{
    // Keyed by full path, which has to match the path that applyWorkspaceEdit derives from each
    // URI.
    std::map<QString, std::unique_ptr<HeadlessEditor>> editors;
    for (const char *file : {"app/main.c", "format/format.c"})
        editors[path(file)] = open(file);
    CodeEditEditing &main = editors[path("app/main.c")]->editing;
    const int line = lineOf(main, "sum_of_squares(10)");
    const int column = main.lines.lineText(line).indexOf("sum_of_squares");
    RecordingClient window;
    server->rename(&window, uri("app/main.c"), {column, line}, "squares_to");
    ASSERT_TRUE(waitUntil([&] { return window.results == 1; }, 60000));
    // Kept in a variable because the collected edits point into it while they are applied.
    const JSON::Value edit(window.result);
    const int applied = applyWorkspaceEdit(edit, [&](const Path &file) -> CodeEditEditing * {
        // Looking up a file that is not yet open inserts a null entry, which the next step fills
        // from disk. The map owns the editor, so the returned pointer stays valid after the
        // callback.
        auto &editor = editors[file.toString()];
        if (!editor) {
            editor = std::make_unique<HeadlessEditor>(QString());
            QFile source(file.toString());
            source.open(QIODevice::ReadOnly);
            editor->editing.lines.setLines(QString::fromUtf8(source.readAll()).split('\n'));
        }
        return &editor->editing;
    });
    // The header's declaration joins in once the background index has reached it.
    EXPECT_GE(applied, 3) << window.result.toStdString();
    // Only the two files opened beforehand are checked; the header may be missing from the answer.
    for (const char *file : {"app/main.c", "format/format.c"}) {
        const QString text = editors[path(file)]->editing.text();
        EXPECT_FALSE(text.contains("sum_of_squares")) << file;
        EXPECT_TRUE(text.contains("squares_to(")) << file;
    }
}

// Breaks a line with an undeclared name, waits for the mark, then takes the name out again and
// waits for the mark to go.
TEST_F(LanguageServerClangdTest, DiagnosticsAppearAndClear)
{
    auto editor = open("format/format.c");
    CodeEditEditing &e = editor->editing;
    int repaints = 0;
    // Flags are gathered over all update batches, since one change may be reported in several.
    editor->client.repaint = [&](int flags) { repaints |= flags; };
    const int line = lineOf(e, "sum += i * i;");
    const int column = e.lines.lineText(line).indexOf("i * i");
    // The line becomes "sum += missing + i * i;", so the error is expected at column, where the
    // new name begins.
    e.insertText({line, column}, "missing + ", true);
    const auto marked = [&] { return e.lines.line(line)->flags & CodeEditLine::DiagnosticSeverity0; };
    ASSERT_TRUE(waitUntil([&] { return marked() != 0; }, 60000));
    auto *diagnostic = static_cast<CodeEditLineDiagnosticAnnotation *>(
        annotationAt(e, CodeEditLineAnnotation::Diagnostic, line, column));
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_TRUE(diagnostic->message.contains("missing")) << diagnostic->message.toStdString();
    // The length of "missing" alone, without the operator behind it.
    EXPECT_EQ(diagnostic->length, 7);
    // Both low bits must have been seen, in one batch or spread over several, and no other bit.
    EXPECT_EQ(repaints, 3);
    // Ten characters is the length of "missing + ", which restores the line.
    e.deleteText({line, column}, {line, column + 10}, true);
    ASSERT_TRUE(waitUntil([&] { return marked() == 0; }, 60000));
    // The line's flag and its annotation are separate, so the annotation is checked as well.
    EXPECT_FALSE(e.lines.line(line)->hasAnnotation(CodeEditLineAnnotation::Diagnostic));
}

TEST_F(LanguageServerClangdTest, SemanticColouring)
{
    auto editor = open("format/format.c");
    CodeEditEditing &e = editor->editing;
    const int definition = lineOf(e, "unsigned sum_of_squares(unsigned n)");
    // Gives 0 where no token annotation starts at the word, which lets the waits below use 0 for
    // "not coloured yet".
    const auto colour = [&](int line, const QString &word) {
        const int column = e.lines.lineText(line).indexOf(word);
        CodeEditLineAnnotation *a = annotationAt(e, CodeEditLineAnnotation::SemanticToken, line, column);
        return a ? a->value : 0;
    };
    // A busy server may answer the first request before its parse is complete; a later one colours.
    if (colour(definition, "sum_of_squares") == 0) {
        editor->document.sendLanguageServerSemanticTokenRequest();
        waitUntil([&] { return colour(definition, "sum_of_squares") != 0; }, 60000);
    }
    EXPECT_EQ(colour(definition, "sum_of_squares"), 9);
    // Searching for "n)" finds the parameter; a plain "n" would first match inside "unsigned".
    EXPECT_EQ(colour(definition, "n)"), 71);
    const int call = lineOf(e, "printf(");
    EXPECT_EQ(colour(call, "label"), 71);
    EXPECT_EQ(editor->document.includeList.size(), 2);
    EXPECT_EQ(editor->document.includeList[0].second, "\"format.h\"");
    EXPECT_EQ(editor->document.includeList[1].second, "<stdio.h>");

    // A change asks for a delta against the last result, which keeps the colouring in step.
    const QString previous = editor->document.semanticTokenBuffer.resultId;
    // The new line goes in above the definition and pushes it down by one, so its colour is looked
    // for at definition + 1 from here on.
    e.insertText({definition - 1, 0}, "\n", true);
    editor->document.sendLanguageServerSemanticTokenRequest();
    ASSERT_TRUE(waitUntil([&] { return editor->document.semanticTokenBuffer.resultId != previous; }, 60000));
    // A server still rebuilding after the change may answer for the text before it; asked again, it
    // answers for the new text.
    for (int attempt = 0; attempt < 20 && colour(definition + 1, "sum_of_squares") != 9; ++attempt) {
        // Read before the request goes out, so that a changed id can only mean a newer answer. A
        // wait that times out just leads to the next of at most 20 attempts.
        const QString last = editor->document.semanticTokenBuffer.resultId;
        editor->document.sendLanguageServerSemanticTokenRequest();
        waitUntil([&] { return editor->document.semanticTokenBuffer.resultId != last; }, 10000);
    }
    EXPECT_EQ(colour(definition + 1, "sum_of_squares"), 9);
    EXPECT_EQ(colour(definition, "sum_of_squares"), 0);
}

// Compares the edits applied through the server with the output of the formatter itself, then
// checks that an edit made while a request is under way wins over its answer.
TEST_F(LanguageServerClangdTest, FormattingAppliesItsEditsAndDropsAnswersForAnEditedText)
{
    auto editor = open("format/format.c");
    CodeEditEditing &e = editor->editing;
    const int line = lineOf(e, "unsigned sum = 0;");
    e.replaceRange({line, 0}, {line, e.lines.lineText(line).size()}, "unsigned   sum=0;");
    const QString messy = e.text();
    editor->document.requestFormatting(4, false);
    ASSERT_TRUE(waitUntil([&] { return editor->document.pendingLanguageServerRequests.isEmpty(); }, 60000));
    QProcess formatter;
    // The text comes through standard input, so the assumed name tells the formatter the language
    // and where to look for a style file.
    formatter.start("/usr/bin/clang-format-14", {"--assume-filename=" + path("format/format.c")});
    formatter.write(messy.toUtf8());
    // The formatter reads to the end of its input and would not finish while the channel is open.
    formatter.closeWriteChannel();
    ASSERT_TRUE(formatter.waitForFinished(30000));
    EXPECT_EQ(e.text(), QString::fromUtf8(formatter.readAllStandardOutput())) << "as the formatter gives it";
    // Guards against a pass in which neither side changed anything.
    EXPECT_NE(e.text(), messy);

    e.setLines(messy.split('\n'), true);
    editor->document.requestFormatting(4, false);
    // Typed before the event loop runs again, so the request is out but its answer cannot have
    // been handled yet.
    e.insertText({0, 0}, " ", true);
    // Answered with edits or refused as out of date: either way nothing changes.
    ASSERT_TRUE(waitUntil([&] { return server->pendingRequestCount() == 0; }, 60000));
    EXPECT_EQ(e.text(), " " + messy) << "the late answer is dropped";
}
