// The pop-ups of an editor bound to the real clangd on a copy of the example: a member access
// completed from the list, the signature's parameter following the caret, and a quick fix applied.
#include "PopupTestSupport.h"

#include <editor/lsp/tests/window/ClangdWidgetTest.h>

#include <buffer/CodeEditLine.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <popups/CodeEditCodeActionListWidget.h>
#include <popups/CodeEditCodeActionPopup.h>
#include <popups/CodeEditSignatureAndSuggestionPopup.h>
#include <popups/CodeEditToolTip.h>
#include <popups/CorvelListWidget.h>
#include <popups/SuggestionItemWidget.h>

#include <view/CodeEditView.h>

#include <QHelpEvent>
#include <QRegularExpression>
#include <QTest>

namespace {

// The text of the bold runs of a formatted signature.
QString boldText(const QString &signature)
{
    QString bold;
    // A run counts when its style attribute contains font-weight:bold; the text up to the next tag
    // is captured. Runs are joined without a separator: bold spans holding 'int ' and 'label' give
    // 'int label'.
    static const QRegularExpression run("<span style='[^']*font-weight:bold[^>]*>([^<]*)</span>");
    for (auto match = run.globalMatch(signature); match.hasNext();)
        bold += match.next().captured(1);
    return bold;
}

// These tests talk to a real server process, so its answers are polled for, with a limit of 60
// seconds, instead of being expected at once.
class CodeEditPopupsClangdTest : public ClangdWidgetTest
{
protected:
    void TearDown() override
    {
        CodeEdit::dismissEditorCompletionPopup();
        if (CodeEditCodeActionPopup *popup = CodeEditCodeActionPopup::instance())
            popup->hide();
        ClangdWidgetTest::TearDown();
    }
    // Once the server has parsed the source, coloured by the editor's parser.
    void openParsedSource(const QString &relative, int language)
    {
        openSource(relative, language);
        edit->setParser(&parser);
        LanguageServerDocument *document = edit->languageServerDocument();
        // The answer to this request gives the token buffer its result id, so an id that is no
        // longer empty tells that the server has worked through the source. ASSERT needs a
        // function returning void, as this one is.
        document->sendLanguageServerSemanticTokenRequest();
        ASSERT_TRUE(waitUntil([&] { return !document->semanticTokenBuffer.resultId.isEmpty(); }, 60000));
    }
    QStringList rowLabels() const
    {
        // Empty while there is no pop-up, so it can be polled before the server has answered. The
        // cast relies on each row holding a SuggestionItemWidget.
        QStringList labels;
        if (CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup()) {
            const CorvelListWidget *list = popup->suggestionList();
            for (int i = 0; i < list->count(); ++i)
                labels << static_cast<SuggestionItemWidget *>(list->itemWidget(list->item(i)))->suggestion()->text();
        }
        return labels;
    }

    ScopedWorkspaceEdits edits;
};

TEST_F(CodeEditPopupsClangdTest, AMemberAccessListsTheMemberAndReturnInsertsIt)
{
    openParsedSource("app/counter.cpp", 2);
    const int line = lineOf(*edit, "return counter.next();");
    const int column = edit->lines.lineText(line).indexOf("next");
    // Removes '.next()', the seven characters from one before the column of 'next' to six after
    // it, and leaves 'return counter;' to complete again.
    edit->deleteText({line, column - 1}, {line, column + 6}, true);
    edit->setCaretPosition({line, column - 1});
    // Set by hand before the dot is typed, so that it is in place when requestCompletion() runs.
    edit->languageServerDocument()->pendingTriggerCharacter = '.';
    typeText(*edit, ".");
    edit->requestCompletion(false);
    ASSERT_TRUE(waitUntil([&] { return rowLabels().contains("next()"); }, 60000)) << rowLabels().join(' ').toStdString();
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), edit->globalPointBelow({line, column}));
    saveScreenshot(edit.get(), popup);

    // No row is current at first, so the first step down selects the top row and further steps
    // walk on. The loop can end because the wait above has seen 'next()' among the rows.
    while (popup->currentSuggestion(false) == nullptr || popup->currentSuggestion(false)->text() != "next()")
        popup->cursorDown();
    QTest::keyClick(edit.get(), Qt::Key_Return);
    EXPECT_EQ(edit->lines.lineText(line), "    return counter.next();");
}

TEST_F(CodeEditPopupsClangdTest, TheSignaturesBoldParameterFollowsTheCaret)
{
    openParsedSource("format/format.c", 1);
    const int line = lineOf(*edit, "printf(\"%s: %u\\n\", label, value);");
    ASSERT_GE(line, 0);
    // A call with two arguments, placed under the printf line, so that the caret can move from one
    // parameter to the other.
    edit->insertText({line + 1, 0}, "    print_value(label, value);\n", true);
    const QString call = edit->lines.lineText(line + 1);
    // Two characters into the first argument: 'label' begins at column 16, so the caret goes to
    // 18.
    edit->setCaretPosition({line + 1, int(call.indexOf("label")) + 2});
    edit->showSuggestions();
    // An empty string stands for no pop-up or a hidden signature, so the waits below simply go on
    // polling.
    const auto bold = [] {
        CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
        return popup && popup->isSignatureVisible() ? boldText(popup->shownSignatureText()) : QString();
    };
    ASSERT_TRUE(waitUntil([&] { return bold().contains("label"); }, 60000))
        << (editorCompletionPopup() ? editorCompletionPopup()->shownSignatureText().toStdString() : "no popup");
    EXPECT_TRUE(editorCompletionPopup()->shownSignatureText().contains("print_value"));
    saveScreenshot(edit.get(), editorCompletionPopup());

    // The last 'value' is the argument at column 23; a search from the front would find the one in
    // print_value at column 10.
    edit->setCaretPosition({line + 1, int(call.lastIndexOf("value")) + 1});
    ASSERT_TRUE(waitUntil([&] { return bold().contains("value"); }, 60000))
        << (editorCompletionPopup() ? editorCompletionPopup()->shownSignatureText().toStdString() : "no popup");
    EXPECT_FALSE(bold().contains("label"));
}

TEST_F(CodeEditPopupsClangdTest, HoverShowsTheServersTextAndGoToMovesTheCaret)
{
    openParsedSource("format/format.c", 1);
    const int line = lineOf(*edit, "sum += i * i;");
    const int column = edit->lines.lineText(line).indexOf("sum");
    CodeEditView *view = edit->view(0);
    // viewPositionX() and rowY() count from the editor's corner, while the event needs the view's
    // own coordinates, so the view's offset is taken off both. Half a line height puts the point
    // in the middle of the row.
    const QPoint point(int(edit->viewPositionX(edit->bufferToViewPosition({line, column + 1}), nullptr)) -
                           view->mapTo(edit.get(), QPoint(0, 0)).x(),
                       edit->rowY(line) - view->mapTo(edit.get(), QPoint(0, 0)).y() + edit->lineHeight / 2);
    QHelpEvent help(QEvent::ToolTip, point, view->mapToGlobal(point));
    edit->viewToolTip(&help, view);
    ASSERT_TRUE(waitUntil([] { return CodeEditToolTip::instance() && CodeEditToolTip::instance()->isVisible(); }, 60000));
    EXPECT_TRUE(CodeEditToolTip::instance()->text().contains("sum")) << CodeEditToolTip::instance()->text().toStdString();
    saveScreenshot(edit.get(), CodeEditToolTip::instance());
    CodeEditToolTip::instance()->hide();

    edit->goTo(LanguageServer::Position{2, 4});
    EXPECT_EQ(edit->caretPosition(), CodeEditBufferPosition(4, 2));
}

TEST_F(CodeEditPopupsClangdTest, AQuickFixOfADiagnosticRepairsTheLine)
{
    openParsedSource("format/format.c", 1);
    const int line = lineOf(*edit, "unsigned sum = 0;");
    const QString fixed = edit->lines.lineText(line);
    const int semicolon = fixed.indexOf(';');
    edit->deleteText({line, semicolon}, {line, semicolon + 1}, true);
    // Waits for more than the diagnostic: its action text must name a quickfix as well. Looks at
    // the changed line and the one below, and sets the position only when it returns true.
    const auto fixable = [&](CodeEditBufferPosition &at) {
        for (int i = line; i < line + 2; ++i) {
            QList<CodeEditLineAnnotation *> found;
            edit->lines.line(i)->annotationsOf(found);
            for (const CodeEditLineAnnotation *a : found)
                if (a->kind == CodeEditLineAnnotation::Diagnostic &&
                    static_cast<const CodeEditLineDiagnosticAnnotation *>(a)->codeActionData.contains("quickfix")) {
                    at = {i, a->start};
                    return true;
                }
        }
        return false;
    };
    // The error is reported where the next token stands; its fix ends the line before.
    CodeEditBufferPosition diagnostic;
    ASSERT_TRUE(waitUntil([&] { return fixable(diagnostic); }, 60000));
    edit->setCaretPosition(diagnostic);
    edit->quickFix();
    CodeEditCodeActionPopup *popup = CodeEditCodeActionPopup::instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(popup->actionList()->count(), 1);
    EXPECT_TRUE(popup->actionList()->item(0)->text().contains("';'")) << popup->actionList()->item(0)->text().toStdString();
    saveScreenshot(edit.get(), popup);
    // quickFix() leaves the first row current, so this applies the row whose title was just
    // checked.
    popup->applyCurrentCodeAction();
    EXPECT_EQ(edit->lines.lineText(line), fixed);
}

} // namespace
