// An editor widget bound to the real clangd on the example solution: its requests, and the
// diagnostics that come and go with an error in the text.
#include "ClangdWidgetTest.h"

#include <buffer/CodeEditLine.h>
#include <buffer/CodeEditLineAnnotation.h>

#include <QKeyEvent>

class CodeEditClangdTest : public ClangdWidgetTest
{
protected:
    void SetUp() override
    {
        ClangdWidgetTest::SetUp();
        if (!HasFatalFailure())
            openSource("format/format.c", 1);
    }
};

TEST_F(CodeEditClangdTest, DiagnosticsAppearOnTheLineWithAnErrorAndGoWhenItIsFixed)
{
    const int line = lineOf(*edit, "sum += i * i;");
    ASSERT_GE(line, 0);
    const int column = edit->buffer.lineText(line).indexOf("i * i");
    const auto marked = [&] { return edit->buffer.line(line)->hasAnnotation(CodeEditLineAnnotation::Diagnostic); };
    edit->insertText({line, column}, "missing + ", true);
    ASSERT_TRUE(waitUntil(marked, 60000));
    auto *diagnostic = static_cast<CodeEditLineDiagnosticAnnotation *>(
        edit->buffer.line(line)->findAnnotation(CodeEditLineAnnotation::Diagnostic, column));
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_TRUE(diagnostic->message.contains("missing")) << diagnostic->message.toStdString();
    EXPECT_EQ(diagnostic->kind, 0) << "an error";
    EXPECT_TRUE(edit->semanticTokenTimer.isActive() || !edit->languageServerDocument()->semanticTokenBuffer.resultId.isEmpty())
        << "semantic tokens follow the diagnostics";
    for (int other = 0; other < edit->buffer.lineCount(); ++other)
        if (other != line) {
            EXPECT_FALSE(edit->buffer.line(other)->hasAnnotation(CodeEditLineAnnotation::Diagnostic)) << other;
        }

    edit->deleteText({line, column}, {line, column + 10}, true);
    ASSERT_TRUE(waitUntil([&] { return !marked(); }, 60000));
}

TEST_F(CodeEditClangdTest, TheServerIndentsNewLinesWhileTheLanguageFormatsOnType)
{
    ASSERT_EQ(server->onTypeFormattingFirstTrigger(), QLatin1Char('\n'));
    const int usual = edit->indentMode;
    EXPECT_NE(usual, 3) << "off by default";
    const int line = lineOf(*edit, "sum += i * i;");
    ASSERT_GE(line, 0);
    LanguageServerDocument *document = edit->languageServerDocument();
    {
        ScopedSetting on("Text Editor/C and C++/Formatting/On Type Formatting", "Yes");
        EXPECT_EQ(edit->indentMode, 3);
        edit->setCaretPosition({line, edit->buffer.lineText(line).size()});
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(edit.get(), &enter);
        EXPECT_TRUE(document->pendingLanguageServerRequests.contains(LanguageServerDocument::OnTypeFormattingRequest));
    }
    EXPECT_EQ(edit->indentMode, usual);
}

TEST_F(CodeEditClangdTest, OnlyTheLatestRequestOfAKindIsRemembered)
{
    LanguageServerDocument *document = edit->languageServerDocument();
    edit->setCaretPosition({lineOf(*edit, "sum += i * i;"), 4});
    edit->requestCompletion(false);
    const int first = document->pendingLanguageServerRequests.value(LanguageServerDocument::CompletionRequest);
    edit->showSuggestions();
    const int second = document->pendingLanguageServerRequests.value(LanguageServerDocument::CompletionRequest);
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(document->explicitSuggestion);
    EXPECT_TRUE(document->pendingLanguageServerRequests.contains(LanguageServerDocument::SignatureHelpRequest));
    // One completion, one signature help, and the reference highlights the caret move asked for.
    EXPECT_TRUE(document->pendingLanguageServerRequests.contains(LanguageServerDocument::HighlightRequest));
    EXPECT_EQ(document->pendingLanguageServerRequests.size(), 3);
    EXPECT_GT(edit->sendLanguageServerSemanticTokenRequest(), 0);
}

TEST_F(CodeEditWidgetTest, WithoutAServerNoRequestGoesOutAndFunctionLabelsAreOneLine)
{
    edit->setLanguageServer(nullptr);
    EXPECT_FALSE(edit->languageServerDocument()->serverRunning());
    edit->requestCompletion(true);
    EXPECT_TRUE(edit->languageServerDocument()->pendingLanguageServerRequests.isEmpty());
    EXPECT_EQ(edit->sendLanguageServerSemanticTokenRequest(), 0);

    QVector<QPair<int, QString>> labels;
    QString text = "int  sum_to(int a,\n   char *b";
    CodeEdit::addFunctionLabel(text, 7, labels);
    text = "main";
    CodeEdit::addFunctionLabel(text, 9, labels);
    EXPECT_TRUE(text.isEmpty());
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0], qMakePair(7, QStringLiteral("int sum_to (int a, char *b)")));
    EXPECT_EQ(labels[1], qMakePair(9, QStringLiteral("main ()")));
}
