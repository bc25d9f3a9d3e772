// How an editor document applies results of the shapes a server may send.
#include "ClangdFixture.h"

#include <editor/buffer/CodeEditLine.h>
#include <editor/buffer/CodeEditLineAnnotation.h>
#include <editor/lsp/WorkspaceEdit.h>
#include <editor/widget/CodeEdit.h>
#include <base/json/JSONValue.h>

using namespace LanguageServer;

namespace {

// The log callback is a plain function pointer with no context argument, so what it collects has
// to live in static storage. The list outlasts a single test, and a test that reads it clears it
// first.
QStringList &loggedLines()
{
    static QStringList lines;
    return lines;
}

void keepLogLine(const char *text)
{
    loggedLines() << QString::fromUtf8(text);
}

// A document of a server that never runs, fed results by hand.
class DocumentTest : public ::testing::Test
{
protected:
    // The server gets an empty program name and no test here calls its initialize, so no process
    // is started. It serves for what it decides by itself: which highlights to accept, what a
    // token number means and what to log.
    DocumentTest() : server(QString(), {}), editor("") {}

    // Puts the lines straight into the buffer and ties the client to the server under a fixed URI.
    // This adds nothing to the undo stack, so the formatting test can count its own single step.
    // Settings go back to default-constructed ones, but the caret, the client version, pending
    // requests and hooks are not reset, so a second call within a test does not start from a new
    // editor.
    void setText(const QString &text)
    {
        editor.editing.lines.setLines(text.split('\n'));
        editor.client.server = &server;
        editor.client.uri = "file:///w/a.c";
        editor.document.settings = LanguageServerDocumentSettings();
    }
    // Delivers a result as the answer to a request of the kind.
    void answer(int kind, const char *json, const QString &method = QString())
    {
        // A result is taken only when its id matches the pending entry of its kind, so the entry
        // is made here with a new id, 101 for the first answer of a test.
        editor.document.pendingLanguageServerRequests[kind] = ++id;
        // Recording the present version makes the result one for the text as it now stands.
        editor.document.requestVersions[kind] = editor.client.version;
        const JSON::Value result(QString::fromUtf8(json));
        // The batch is opened but not closed, and tests read repaintFlags right after the call.
        // Flags do not carry over from one answer to the next: repeated highlights give 0 although
        // an earlier answer gave RepaintText.
        editor.client.beginUpdate();
        editor.client.handleResult(method, result, id);
    }
    // Writes the marks of one kind on a line as start+length:value, joined by blanks, so that a
    // whole line is compared at once. A mark from column 8 to 9 with value 0 reads 8+1:0, and a
    // line without marks gives an empty string.
    QString spans(int line, int kind)
    {
        QList<CodeEditLineAnnotation *> list;
        editor.editing.lines.line(line)->annotationsOfKind(kind, list);
        QStringList out;
        for (const CodeEditLineAnnotation *a : list)
            out << QStringLiteral("%1+%2:%3").arg(a->start).arg(a->length).arg(a->value);
        return out.join(' ');
    }

    ClangdServer server;
    HeadlessEditor editor;
    int id = 100;
};

// Token numbers in the test follow this table: type 1 is a function, 2 a parameter, 3 a variable.
// The masks apply to a token's modifier bits, so modifiers 2 mean a definition and modifiers 1 do
// not. The object comes from new and the caller has to pass it on; the test gives it to
// setUserData.
CorvelLanguageServer::UserData *legend()
{
    // Indices as a server's legend might give them.
    auto *data = new CorvelLanguageServer::UserData;
    data->comment = 0;
    data->functionIndices = {1};
    data->parameter = 2;
    data->variableIndices = {3};
    data->classIndex = 4;
    data->macro = 5;
    data->typeIndices = {6};
    data->definitionMask = 2;
    data->constructorOrDestructorMask = 4;
    return data;
}

} // namespace

TEST_F(DocumentTest, CompletionItemsBecomeSuggestions)
{
    setText("int x = pri");
    // The caret stands behind all 11 characters. The word pri takes columns 8 to 11, the range
    // that the first item's edit names.
    editor.editing.setCaretPosition({0, 11});
    QVector<CodeEditLanguageServerSuggestion> shown;
    QString message = "unset";
    CodeEditBufferPosition anchor;
    editor.document.showSuggestions = [&](const auto &list, const QString &text, const CodeEditBufferPosition &at) {
        shown = list;
        message = text;
        anchor = at;
    };
    // Three items, each for its own rule: the first is complete but has a bullet before its label
    // that must not show, puts has no textEdit, and PRI has kind 1, which depends on a setting.
    const char *items =
        "{\"items\":[{\"kind\":3,\"label\":\"\\u2022printf(const char *, ...)\",\"detail\":\"int\",\"score\":2.5,"
        "\"textEdit\":{\"newText\":\"printf\",\"range\":{\"start\":{\"line\":0,\"character\":8},\"end\":{\"line\":0,"
        "\"character\":11}}}},{\"kind\":3,\"label\":\"puts\"},{\"kind\":1,\"label\":\" PRI\",\"textEdit\":{\"newText\":"
        "\"PRI\",\"range\":{}}}]}";
    answer(LanguageServerDocument::CompletionRequest, items);
    ASSERT_EQ(shown.size(), 1) << "an item without an edit is not offered, nor a word of the text";
    EXPECT_EQ(shown[0].labelText, "printf(const char *, ...)");
    EXPECT_EQ(shown[0].insertText, "printf");
    EXPECT_EQ(shown[0].detailText, "int");
    EXPECT_EQ(shown[0].score, 2.5);
    EXPECT_EQ(shown[0].start, CodeEditBufferPosition(0, 8));
    EXPECT_EQ(shown[0].end, CodeEditBufferPosition(0, 11));
    EXPECT_EQ(anchor, CodeEditBufferPosition(1, 8));
    EXPECT_EQ(message, "");

    // With this setting on, the item of kind 1 gets through as well, its label trimmed of the
    // leading blank.
    editor.document.settings.preprocessorDefinitionSuggestions = true;
    answer(LanguageServerDocument::CompletionRequest, items);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].labelText, "PRI");

    answer(LanguageServerDocument::CompletionRequest, "{\"items\":[]}");
    EXPECT_EQ(message, "") << "an implicit request stays silent";
    editor.document.explicitSuggestion = true;
    // The message needs both an empty list and an explicit request. This result is a bare array,
    // the other form the protocol allows, and its one item has no edit, so nothing is left to
    // offer.
    answer(LanguageServerDocument::CompletionRequest, "[{\"label\":\"puts\"}]");
    EXPECT_EQ(message, "No Suggestions");

    // An answer whose request was superseded finds no entry and is dropped.
    editor.document.pendingLanguageServerRequests[LanguageServerDocument::CompletionRequest] = 7;
    shown.clear();
    // If accepted, these items would give two suggestions again, so the empty list shows that id 6
    // was held against the pending 7. The client is called directly because answer() would
    // register a matching id.
    editor.client.handleResult("textDocument/completion", JSON::Value(QString(items)), 6);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DocumentTest, HighlightsAndLinksBecomeAnnotations)
{
    setText("return x;\nfoo(\"http://a.b/c\");");
    answer(LanguageServerDocument::HighlightRequest,
           "[{\"kind\":1,\"range\":{\"start\":{\"line\":0,\"character\":0},\"end\":{\"line\":0,\"character\":6}}},"
           "{\"kind\":2,\"range\":{\"start\":{\"line\":0,\"character\":7},\"end\":{\"line\":0,\"character\":8}}},"
           "{\"kind\":2,\"range\":{\"start\":{\"line\":0,\"character\":0},\"end\":{\"line\":1,\"character\":1}}}]");
    EXPECT_EQ(spans(0, CodeEditLineAnnotation::Reference), "7+1:0") << "text-kind keyword highlights are hidden";
    EXPECT_EQ(editor.document.repaintFlags, int(LanguageServerDocument::RepaintText));
    answer(LanguageServerDocument::HighlightRequest,
           "[{\"kind\":2,\"range\":{\"start\":{\"line\":0,\"character\":0},\"end\":{\"line\":0,\"character\":6}}},"
           "{\"kind\":2,\"range\":{\"start\":{\"line\":0,\"character\":7},\"end\":{\"line\":0,\"character\":8}}}]");
    // The same keyword passes with kind 2, so the filter goes by kind and word together.
    EXPECT_EQ(spans(0, CodeEditLineAnnotation::Reference), "0+6:0 7+1:0");
    answer(LanguageServerDocument::HighlightRequest,
           "[{\"kind\":2,\"range\":{\"start\":{\"line\":0,\"character\":0},\"end\":{\"line\":0,\"character\":6}}},"
           "{\"kind\":2,\"range\":{\"start\":{\"line\":0,\"character\":7},\"end\":{\"line\":0,\"character\":8}}}]");
    EXPECT_EQ(editor.document.repaintFlags, 0) << "the same highlights again need no repaint";

    answer(LanguageServerDocument::LinkRequest,
           "[{\"target\":\"http://a.b/c\",\"range\":{\"start\":{\"line\":1,\"character\":5},\"end\":{\"line\":1,"
           "\"character\":17}}},{\"target\":\"\",\"range\":{}}]");
    // Column 6 lies inside the link, which starts at 5, so the lookup has to find a mark that
    // covers a column. The cast relies on marks of kind DocumentLink being link annotations, and a
    // failed lookup stays null through it.
    auto *link = static_cast<CodeEditLineLinkAnnotation *>(
        editor.editing.lines.line(1)->findAnnotation(CodeEditLineAnnotation::DocumentLink, 6));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->url, QUrl("http://a.b/c"));
    EXPECT_EQ(link->length, 12);
    EXPECT_TRUE(editor.document.linksReceived);
}

TEST_F(DocumentTest, SignatureHelpBoldsTheActiveParameter)
{
    setText("f(1, ");
    QVector<QPair<QString, QString>> shown;
    editor.document.showSignatures = [&](const auto &list, const CodeEditBufferPosition &) { shown = list; };
    // Parameters are offsets into the label: 13 to 18 cuts out "int b", the one with the active
    // index 1. The second signature has an activeParameter of its own but no parameters, so it has
    // no range to make bold.
    const char *help = "{\"activeParameter\":1,\"signatures\":[{\"label\":\"int f(int a, int b)\",\"parameters\":["
                       "{\"label\":[6,11]},{\"label\":[13,18]}]},{\"label\":\"int f()\",\"activeParameter\":0}]}";
    answer(LanguageServerDocument::SignatureHelpRequest, help);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].second, "int f(int a, int b)") << "without a parser the label stays as it is";
    editor.document.colourRuns = [](const QString &label) {
        return QVector<QPair<QString, int>>{{label.left(3), 1}, {label.mid(3, 10), 0}, {label.mid(13), 2}};
    };
    // Colour 1 alone has a name here. An empty name gives a run no colour style, as the last run
    // shows.
    editor.document.colourName = [](int colour) { return colour == 1 ? QString("#0000ff") : QString(); };
    answer(LanguageServerDocument::SignatureHelpRequest, help);
    // Bold goes by whole runs. The run that starts at 13 also holds the closing parenthesis, so
    // that is bold too, although the parameter ends at 18.
    EXPECT_EQ(shown[0].second, "<span><span style='color:#0000ff;'>int</span> f(int a, <span "
                               "style='font-weight:bold;'>int b)</span></span>");
    EXPECT_EQ(shown[1].first, "int f()");
}

TEST_F(DocumentTest, FormattingEditsAndLinesAtTheEnd)
{
    setText("int  a;\nint  b;");
    // Asks for one empty line at the end. It appears as the final line feed and belongs to the
    // same undo step as the edits.
    editor.document.settings.linesAtEndOfFile = 1;
    answer(LanguageServerDocument::FormattingRequest,
           "[{\"newText\":\" \",\"range\":{\"start\":{\"line\":0,\"character\":3},\"end\":{\"line\":0,\"character\":5}}},"
           "{\"newText\":\" \",\"range\":{\"start\":{\"line\":1,\"character\":3},\"end\":{\"line\":1,\"character\":5}}}]");
    EXPECT_EQ(editor.editing.text(), "int a;\nint b;\n");
    EXPECT_EQ(editor.editing.undoStack.size(), 1u) << "one undo step";
    answer(LanguageServerDocument::FormattingRequest, "[]");
    EXPECT_EQ(editor.editing.text(), "int a;\nint b;\n") << "enough empty lines already";

    // Every range names the text before any edit, whatever order the array gives.
    setText("int  a;");
    answer(LanguageServerDocument::RangeFormattingRequest,
           "[{\"newText\":\" \",\"range\":{\"start\":{\"line\":0,\"character\":3},\"end\":{\"line\":0,\"character\":5}}},"
           "{\"newText\":\"x\",\"range\":{\"start\":{\"line\":0,\"character\":0},\"end\":{\"line\":0,\"character\":0}}}]");
    // With x inserted first, the two blanks would move from column 3 to 4. Replacing 3 to 5 would
    // then take the t and one blank and leave "xin  a;".
    EXPECT_EQ(editor.editing.text(), "xint a;");

    // On-type formatting: the caret follows the edits' change of the line count.
    setText("{\nx;}");
    editor.editing.setCaretPosition({1, 2});
    answer(LanguageServerDocument::OnTypeFormattingRequest,
           "[{\"newText\":\"\\n\",\"range\":{\"start\":{\"line\":0,\"character\":0},\"end\":{\"line\":0,\"character\":0}}},"
           "{\"newText\":\"    x;\\n\",\"range\":{\"start\":{\"line\":1,\"character\":0},\"end\":{\"line\":1,"
           "\"character\":2}}}]");
    EXPECT_EQ(editor.editing.text(), "\n{\n    x;\n}");
    // The edits turn two lines into four, so the caret's line goes from 1 to 1 + 2 = 3. Column 0
    // puts it before the closing brace again, where it stood at the start.
    EXPECT_EQ(editor.editing.caretPosition(), CodeEditBufferPosition(3, 0));

    // A read-only document takes no edits.
    editor.editing.readOnly = CodeEditEditing::SilentReadOnly;
    answer(LanguageServerDocument::RangeFormattingRequest,
           "[{\"newText\":\"y\",\"range\":{\"start\":{\"line\":0,\"character\":0},\"end\":{\"line\":0,\"character\":0}}}]");
    EXPECT_EQ(editor.editing.text(), "\n{\n    x;\n}");
}

TEST_F(DocumentTest, DiagnosticsOfTheCurrentVersionOnly)
{
    setText("int a = b;\nint c;");
    editor.client.version = 4;
    int repaints = 0;
    // The hook gets the repaint flags of a batch. Unlike answer(), publish closes its batch, and
    // the variable keeps the flags of the latest call.
    editor.client.repaint = [&](int flags) { repaints = flags; };
    const auto publish = [&](const char *json) {
        editor.client.beginUpdate();
        editor.client.handleNotification("textDocument/publishDiagnostics", JSON::Value(QString(json)));
        editor.client.endUpdate();
    };
    // Version 3 was made for an older text than the client's version 4, so its positions may no
    // longer fit and it is ignored.
    publish("{\"version\":3,\"diagnostics\":[{\"severity\":1,\"message\":\"old\",\"range\":{\"start\":{\"line\":0,"
            "\"character\":8},\"end\":{\"line\":0,\"character\":9}}}]}");
    EXPECT_EQ(spans(0, 0), "");
    publish("{\"version\":4,\"diagnostics\":[{\"severity\":1,\"message\":\"undeclared\",\"range\":{\"start\":{\"line\""
            ":0,\"character\":8},\"end\":{\"line\":0,\"character\":9}},\"codeActions\":[{\"title\":\"fix\"}]},"
            "{\"severity\":4,\"message\":\"hint\",\"range\":{\"start\":{\"line\":0,\"character\":0},\"end\":{\"line\":"
            "1,\"character\":3}}},{\"severity\":7,\"message\":\"odd\",\"range\":{}}]}");
    EXPECT_EQ(spans(0, 0), "0+10:0 8+1:0");
    EXPECT_EQ(editor.editing.lines.line(0)->flags & CodeEditLine::DiagnosticBits,
              quint32(CodeEditLine::DiagnosticSeverity0 | CodeEditLine::DiagnosticSeverity2));
    EXPECT_EQ(repaints, 3);
    // The hint covers column 8 too, so the lookup asks for the mark that starts exactly there. Its
    // code actions are kept as JSON text.
    auto *d = static_cast<CodeEditLineDiagnosticAnnotation *>(editor.editing.lines.line(0)->findAnnotationStartingAt(0, 8));
    EXPECT_EQ(d->codeActionData, "[{\"title\":\"fix\"}]");

    // With logging on, each diagnostic is logged with its positions as (character, line), also
    // one whose severity gives no mark.
    loggedLines().clear();
    server.setLogFunction(keepLogLine);
    server.setLogLevel(1);
    publish("{\"version\":4,\"diagnostics\":[{\"severity\":2,\"code\":\"W1\",\"message\":\"unused\",\"range\":{"
            "\"start\":{\"line\":1,\"character\":4},\"end\":{\"line\":1,\"character\":5}}},{\"severity\":5,"
            "\"message\":\"odd\",\"range\":{\"start\":{\"line\":0,\"character\":2},\"end\":{\"line\":0,"
            "\"character\":3}}}]}");
    server.setLogFunction(nullptr);
    EXPECT_EQ(loggedLines().filter("DIAGNOSTIC"),
              (QStringList{"DIAGNOSTIC - Warning: unused (4, 1) - (5, 1) [W1]", "DIAGNOSTIC - None: odd (2, 0) - (3, 0) []"}));
    // A notification replaces the whole set, so the two marks left by the one before are gone as
    // well.
    EXPECT_EQ(spans(0, 0), "") << "severity 5 marks nothing";
    publish("{\"diagnostics\":[]}");
    EXPECT_EQ(editor.editing.lines.line(0)->flags & CodeEditLine::DiagnosticBits, 0u);
}

// Only a current notification asks for semantic tokens; one the editor does not show marks nothing.
TEST_F(DocumentTest, HiddenDiagnosticsMarkNothingAndStaleOnesAskForNoTokens)
{
    setText("int a = b;");
    editor.client.version = 2;
    int timers = 0;
    editor.client.refreshed = [&] { ++timers; };
    const auto publish = [&](int version) {
        editor.client.handleNotification(
            "textDocument/publishDiagnostics",
            JSON::Value(QStringLiteral("{\"version\":%1,\"diagnostics\":[{\"severity\":1,\"message\":\"x\",\"range\":"
                                       "{\"start\":{\"line\":0,\"character\":8},\"end\":{\"line\":0,\"character\":9}}}]}")
                            .arg(version)));
    };
    publish(1);
    EXPECT_EQ(timers, 0);
    // Hidden differs from stale: the current notification still raises the counter to 1, while the
    // line stays unmarked.
    editor.document.diagnosticsShown = [] { return false; };
    publish(2);
    EXPECT_EQ(spans(0, 0), "");
    EXPECT_EQ(timers, 1);
    editor.document.diagnosticsShown = [] { return true; };
    publish(2);
    EXPECT_EQ(spans(0, 0), "8+1:0");
    EXPECT_EQ(timers, 2);
}

TEST_F(DocumentTest, SemanticTokensColourAndFindDefinitionsAndInactiveLines)
{
    setText("#include <stdio.h>\nint foo(int a, char *b)\n{\n}\nint bar()\n#if 0\nx\n#endif\n// c\nint v;");
    server.setUserData(legend());
    // An int rather than a bool, so that -1 can tell a hook that was not called from one called
    // with false or true.
    int shown = -1;
    editor.document.setInactiveCodeShown = [&](bool on) { shown = on; };
    // foo (function definition), a and b (parameter definitions), bar (definition), then the whole
    // lines 5 to 7 as comments, a part-line comment on 8 and the variable v on 9.
    answer(-1, "{\"resultId\":\"1\",\"data\":[1,4,3,1,2, 0,8,1,2,2, 0,9,1,2,2, 3,4,3,1,2, 1,0,5,0,0, 1,0,1,0,0, 1,0,"
               "6,0,0, 1,0,2,0,1, 1,4,1,3,0]}",
           "textDocument/semanticTokens/full");
    // A token is five numbers: line step, start step, length, type and modifiers. On the same line
    // the start counts from the token before, so 8 after foo at 4 puts a at 12, and 9 more puts b
    // at 21.
    EXPECT_EQ(spans(1, 3), "4+3:9 12+1:71 21+1:71");
    EXPECT_EQ(spans(9, 3), "4+1:71");
    ASSERT_EQ(editor.document.functionList.size(), 2);
    // The label leaves out the names a and b, which their definition tokens locate in the line.
    EXPECT_EQ(editor.document.functionList[0], qMakePair(1, QString("foo (int, char *)")));
    EXPECT_EQ(editor.document.functionList[1], qMakePair(4, QString("bar ()")));
    ASSERT_EQ(editor.document.includeList.size(), 1);
    EXPECT_EQ(editor.document.includeList[0], qMakePair(0, QString("<stdio.h>")));
    for (int line = 0; line < 10; ++line)
        EXPECT_EQ(bool(editor.editing.lines.line(line)->flags & LanguageServerDocument::InactiveCodeLine),
                  line >= 5 && line <= 7)
            << line;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(editor.document.semanticTokenBuffer.resultId, "1");

    // A delta: v's token (the last five numbers) becomes a macro.
    answer(-1, "{\"resultId\":\"2\",\"edits\":[{\"start\":43,\"deleteCount\":1,\"data\":[5]}]}",
           "textDocument/semanticTokens/full/delta");
    // Nine tokens make 45 numbers. Those of v start at index 40, so 43 is its type, which goes
    // from 3 to 5, and the mark's value from 71 to 69.
    EXPECT_EQ(spans(9, 3), "4+1:69");
    EXPECT_EQ(spans(1, 3), "4+3:9 12+1:71 21+1:71");

    // A line that turns inactive while it holds code of the loaded program hides inactive code; the
    // editor core's switch off, the editor's display is left alone.
    for (int line = 5; line <= 7; ++line)
        editor.editing.lines.line(line)->flags &= ~LanguageServerDocument::InactiveCodeLine;
    editor.editing.lines.line(6)->flags |= LanguageServerDocument::LoadedCodeLines;
    // An empty delta is enough here, because the stored numbers are gone through again and the
    // lines cleared above turn inactive anew.
    answer(-1, "{\"resultId\":\"3\",\"edits\":[]}", "textDocument/semanticTokens/full/delta");
    EXPECT_EQ(shown, 0);
    shown = -1;
    // This switch is shared by the whole program, so it is set back right after the call and later
    // tests do not inherit it.
    CodeEditProgramWide::inactiveDimmingAllowed = false;
    answer(-1, "{\"resultId\":\"4\",\"edits\":[]}", "textDocument/semanticTokens/full/delta");
    CodeEditProgramWide::inactiveDimmingAllowed = true;
    EXPECT_EQ(shown, -1);

    // Tokens for lines the document does not have end the handling.
    answer(-1, "{\"data\":[1,4,3,1,0, 20,0,1,3,0]}", "textDocument/semanticTokens/full");
    EXPECT_EQ(spans(1, 3), "4+3:9");
    EXPECT_EQ(editor.document.repaintFlags & LanguageServerDocument::RepaintText, 1);
}

TEST(SemanticTokenBufferTest, SplicesInPlace)
{
    SemanticTokenBuffer buffer;
    buffer.reset(20);
    // The spare room beyond the 20 numbers lets later splices work in the same storage.
    EXPECT_EQ(buffer.room(), 20u + SemanticTokenBuffer::spare);
    qint32 *n = buffer.splice(0, 20, 20);
    for (int i = 0; i < 20; ++i)
        n[i] = i;
    const qint32 *before = buffer.data();
    // Takes five numbers out at index 10 and makes a gap of three, which the caller has to fill
    // through the returned pointer. The tail 15 to 19 moves two places left, and 20 numbers become
    // 18.
    n = buffer.splice(10, 5, 3);
    n[0] = n[1] = n[2] = -1;
    ASSERT_EQ(buffer.size(), 18u);
    EXPECT_EQ(buffer.data(), before) << "no reallocation";
    const std::vector<qint32> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1, -1, 15, 16, 17, 18, 19};
    EXPECT_EQ(std::vector<qint32>(buffer.data(), buffer.data() + 18), expected);
    // Just two numbers are left from index 16 on, so the five to remove shrink to two: 18 - 2 + 1
    // = 17.
    buffer.splice(16, 5, 1);
    EXPECT_EQ(buffer.size(), 17u) << "an edit past the end replaces the rest";
    buffer.splice(0, 0, 1000);
    EXPECT_EQ(buffer.size(), 1017u);
    // The pointer is fetched again because the long insertion may have needed new storage. The 15
    // that stood at index 13 is now at 1013.
    EXPECT_EQ(buffer.data()[1000 + 13], 15);
}

TEST(DefinitionTextTest, Normalised)
{
    // The input stops before the closing parenthesis, which is added along with an opening one if
    // that is missing too. Runs of blanks and line feeds become one blank, and a blank before a
    // comma goes.
    const QPair<QString, QString> cases[] = {{"foo(int , char *", "foo (int, char *)"},
                                             {"foo", "foo ()"},
                                             {"f(const  unsigned\n  long ", "f (const unsigned long)"}};
    for (const auto &c : cases) {
        QVector<QPair<int, QString>> labels;
        QString text = c.first;
        CodeEdit::addFunctionLabel(text, 2, labels);
        EXPECT_EQ(labels, (QVector<QPair<int, QString>>{{2, c.second}})) << c.first.toStdString();
    }
}

// Both forms of a workspace edit are applied; resource operations are no text edits.
TEST(WorkspaceEditTest, ChangesAndDocumentChanges)
{
    // The first form maps each URI to its edits, the second is a list. In the list a create
    // operation and a file that no editor has stand beside the edits and must not keep them from
    // being applied.
    const char *forms[] = {
        "{\"changes\":{\"file:///w/a.c\":[{\"newText\":\"y\",\"range\":{\"start\":{\"line\":0,\"character\":4},"
        "\"end\":{\"line\":0,\"character\":5}}}],\"file:///w/b.c\":[{\"newText\":\"y\",\"range\":{\"start\":{"
        "\"line\":1,\"character\":0},\"end\":{\"line\":1,\"character\":1}}}]}}",
        "{\"documentChanges\":[{\"textDocument\":{\"uri\":\"file:///w/a.c\",\"version\":3},\"edits\":[{\"newText\":"
        "\"y\",\"range\":{\"start\":{\"line\":0,\"character\":4},\"end\":{\"line\":0,\"character\":5}}}]},{\"kind\":"
        "\"create\",\"uri\":\"file:///w/new.c\"},{\"textDocument\":{\"uri\":\"file:///w/b.c\",\"version\":null},"
        "\"edits\":[{\"newText\":\"y\",\"range\":{\"start\":{\"line\":1,\"character\":0},\"end\":{\"line\":1,"
        "\"character\":1}}}]},{\"textDocument\":{\"uri\":\"file:///w/missing.c\"},\"edits\":[]}]}",
    };
    for (const char *form : forms) {
        // Both editors are made anew for each form, since the first run has already changed their
        // texts.
        HeadlessEditor a("int x;"), b("int x;\nx = 1;");
        // The callback finds the open document for a path and returns null for a file without one.
        // Such a file does not count towards the result, so both forms give 2.
        const int applied = applyWorkspaceEdit(JSON::Value(QString(form)), [&](const Path &file) -> CodeEditEditing * {
            if (file.toString() == "/w/a.c")
                return &a.editing;
            if (file.toString() == "/w/b.c")
                return &b.editing;
            return nullptr;
        });
        EXPECT_EQ(applied, 2) << form;
        EXPECT_EQ(a.editing.text(), "int y;");
        EXPECT_EQ(b.editing.text(), "int x;\ny = 1;");
    }
}
