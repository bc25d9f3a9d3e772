// The suggestion and signature pop-up of an editor: where it opens, how it filters, navigates and
// accepts, the signatures it steps through, and the text that accepted suggestions insert.
#include "PopupTestSupport.h"

#include <buffer/CodeEditLine.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <gui/labels/MessageLabel.h>
#include <popups/CodeEditLanguageServerSuggestion.h>
#include <popups/CodeEditSignatureAndSuggestionPopup.h>
#include <popups/CorvelListWidget.h>
#include <popups/SuggestionItemWidget.h>

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <climits>

namespace {

using P = CodeEditBufferPosition;

// The editor as the key handler leaves it: Tab reaches the key press handler, not focus traversal.
class KeyEdit : public CodeEdit
{
public:
    KeyEdit() : CodeEdit(nullptr, Qt::WindowFlags(), 0, true) {}
    // Runs before the editor handles a key.
    std::function<void()> onKey;

protected:
    bool focusNextPrevChild(bool) override { return false; }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Only one test sets the hook, and calling an empty std::function throws.
        if (onKey)
            onKey();
        CodeEdit::keyPressEvent(event);
    }
};

// A suggestion recognised by its number, for tests of the list itself. Odd numbers have a detail
// and even ones none, so that a list of them holds both kinds of row; applying one does nothing.
class NumberedSuggestion : public CodeEditSuggestion
{
public:
    explicit NumberedSuggestion(int n) : n(n) {}
    QString text() const override { return QStringLiteral("item %1").arg(n); }
    QString detail() const override { return n % 2 ? QStringLiteral("odd") : QString(); }
    bool opensParameterList() const override { return false; }
    int iconIndex() const override { return 13; }
    void apply(CodeEdit &) override {}
    int n;
};

QStringList rowLabels(const CodeEditSignatureAndSuggestionPopup *popup)
{
    QStringList labels;
    const CorvelListWidget *list = popup->suggestionList();
    for (int i = 0; i < list->count(); ++i)
        labels << static_cast<SuggestionItemWidget *>(list->itemWidget(list->item(i)))->suggestion()->text();
    return labels;
}

// 'do' and 'double' share their first two letters, so two typed letters list both and a third
// tells them apart. Tests that accept 'do loop' recognise it by the brace on the expansion's
// second line.
const QList<CodeEditTemplate> loops = {
    {"do", "do loop", "do\n{\n|\n} while ();"},
    {"double", "double", "double |"},
    {"for", "for loop", "for (|)\n{\n}\n"},
};

// Each test starts with a shown editor whose caret stands at the end of a line of four spaces,
// with the templates reduced to the three above. The pop-up is no member: it is shared, reached
// through editorCompletionPopup(), and null there after a dismissal.
class CodeEditPopupsTest : public CodeEditWidgetTest
{
protected:
    void SetUp() override
    {
        // The base SetUp() is not called: the editor has to be a KeyEdit, which is made here in
        // its place.
        edit = std::make_unique<KeyEdit>();
        edit->resize(640, 400);
        edit->show();
        QApplication::processEvents();
        edit->setLines({"int main()", "{", "    ", "}"});
        edit->setCaretPosition({2, 4});
    }
    void TearDown() override
    {
        CodeEdit::dismissEditorCompletionPopup();
        // Leaving a test does not run deferred deletions, so those a dismissal or a change of
        // editor has left are carried out here, while the editor still exists.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        edit.reset();
    }
    CodeEditSignatureAndSuggestionPopup *shownPopup()
    {
        ensureEditorCompletionPopup(edit.get());
        return editorCompletionPopup();
    }
    ScopedSetting templatesOn{"Text Editor/Template Suggestions", "Yes"};
    ScopedTemplates templates{loops};
};

TEST_F(CodeEditPopupsTest, OpensBelowTheWordFiltersAsYouTypeAndTabTakesTheFirstRow)
{
    typeText(*edit, "d");
    EXPECT_EQ(editorCompletionPopup(), nullptr) << "one character is shorter than a template's minimum";

    typeText(*edit, "o");
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), edit->globalPointBelow({2, 4})) << "below the start of the typed word";
    EXPECT_EQ(rowLabels(popup), QStringList({"do loop", "double"}));
    EXPECT_FALSE(popup->hasCurrentSuggestion());

    typeText(*edit, "u");
    ASSERT_EQ(editorCompletionPopup(), popup) << "the one pop-up is reused";
    EXPECT_EQ(rowLabels(popup), QStringList({"double"}));
    EXPECT_EQ(popup->pos(), edit->globalPointBelow({2, 4}));
    saveScreenshot(edit.get(), popup);

    // Keys that reach the pop-up go on to the editor.
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_TRUE(popup->hasCurrentSuggestion());
    // The expansion 'double |' takes the place of the typed 'dou': it starts at column 4 and puts
    // the caret behind its seven characters, at column 11.
    QTest::keyClick(edit.get(), Qt::Key_Tab);
    EXPECT_EQ(edit->lines.lineText(2), "    double ");
    EXPECT_EQ(edit->caretPosition(), P(2, 11));
    EXPECT_EQ(editorCompletionPopup(), nullptr) << "accepting closes the pop-up without a signature";

    typeText(*edit, "; fo");
    ASSERT_NE(editorCompletionPopup(), nullptr);
    typeText(*edit, " ");
    EXPECT_EQ(editorCompletionPopup(), nullptr) << "nothing left to suggest closes the pop-up";
}

TEST_F(CodeEditPopupsTest, TheSelectionKeySettingDecidesWhichKeysAccept)
{
    struct Case {
        const char *setting;
        Qt::Key key;
        bool current;
        bool accepts;
    };
    // Return without a current row stays the editor's, while Tab then takes the first row. A key
    // the setting does not name does not accept, even with a current row.
    const Case cases[] = {
        {"Return or Enter or Tab", Qt::Key_Return, false, false},
        {"Return or Enter or Tab", Qt::Key_Return, true, true},
        {"Return or Enter or Tab", Qt::Key_Enter, true, true},
        {"Return or Enter or Tab", Qt::Key_Tab, false, true},
        {"Return or Enter", Qt::Key_Tab, true, false},
        {"Tab", Qt::Key_Return, true, false},
        {"Tab", Qt::Key_Tab, true, true},
    };
    for (const Case &c : cases) {
        // Lasts for one round of the loop, so each case sees only its own setting.
        ScopedSetting key("Text Editor/Suggestion Selection Key", c.setting);
        edit->setLines({"  do"});
        edit->setCaretPosition({0, 4});
        edit->showSuggestions();
        CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
        ASSERT_NE(popup, nullptr) << c.setting;
        if (c.current)
            popup->cursorDown();
        QTest::keyClick(edit.get(), c.key);
        if (c.accepts)
            EXPECT_EQ(edit->lines.lineText(1), "  {") << c.setting << " " << c.key;
        else
            EXPECT_NE(edit->lines.lineText(1), "  {") << c.setting << " " << c.key << " is the editor's key";
        // A key that did not accept can leave the pop-up open; the next case must start with none.
        CodeEdit::dismissEditorCompletionPopup();
    }
}

TEST_F(CodeEditPopupsTest, ADoubleClickedRowIsInserted)
{
    edit->setLines({"  do"});
    edit->setCaretPosition({0, 4});
    edit->showSuggestions();
    CorvelListWidget *list = editorCompletionPopup()->suggestionList();
    ASSERT_EQ(list->count(), 2);
    QApplication::processEvents();
    // visualItemRect() counts in the viewport's coordinates, so the clicks go to the viewport, not
    // to the list. Row 1 is 'double', after 'do loop'.
    const QPoint row = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    EXPECT_EQ(edit->lines.lineText(0), "  double ");
}

TEST_F(CodeEditPopupsTest, AltClosesAndShiftReturnDoesNotAccept)
{
    edit->setLines({"do"});
    edit->setCaretPosition({0, 2});
    edit->showSuggestions();
    ASSERT_NE(editorCompletionPopup(), nullptr);
    QTest::keyClick(edit.get(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(editorCompletionPopup(), nullptr);

    edit->showSuggestions();
    ASSERT_NE(editorCompletionPopup(), nullptr);
    // With a row current, plain Return would accept, so only Shift can be what prevents it here.
    editorCompletionPopup()->cursorDown();
    QTest::keyClick(edit.get(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_NE(edit->lines.lineText(1), "{");
}

TEST_F(CodeEditPopupsTest, ADeletionArrivingWhileThePopupHandlesAnEventWaitsForTheEventToEnd)
{
    edit->setLines({"do"});
    edit->setCaretPosition({0, 2});
    edit->showSuggestions();
    QPointer<CodeEditSignatureAndSuggestionPopup> popup = editorCompletionPopup();
    ASSERT_TRUE(popup);
    // Runs inside the pop-up's handling of the key: the pop-up forwards the key to the editor,
    // whose handler sends the deletion back. sendEvent() delivers it directly, so the pop-up has
    // to hold it back itself; deleted there, its own handler would return into a destroyed object.
    static_cast<KeyEdit *>(edit.get())->onKey = [&popup] {
        QDeferredDeleteEvent deletion;
        QApplication::sendEvent(popup, &deletion);
    };
    QTest::keyClick(popup, Qt::Key_Down);
    // The hook refers to a local of this test, so it must not stay set.
    static_cast<KeyEdit *>(edit.get())->onKey = nullptr;
    ASSERT_TRUE(popup) << "still there when the forwarded key returns";
    EXPECT_TRUE(popup->hasCurrentSuggestion()) << "the key reached the pop-up's list";
    // Now the held deletion runs; the QPointer turns null when its object is destroyed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(popup) << "deleted afterwards";
}

TEST_F(CodeEditPopupsTest, AnExplicitRequestWithNothingToSuggestSaysSoUntilClicked)
{
    edit->setLines({"x"});
    edit->setCaretPosition({0, 1});
    edit->showSuggestions();
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isMessageVisible());
    EXPECT_FALSE(popup->isSuggestionListVisible());
    EXPECT_EQ(popup->findChild<MessageLabel *>()->text(), "No Suggestions");
    saveScreenshot(edit.get(), popup);
    QTest::mouseClick(popup->findChild<MessageLabel *>(), Qt::LeftButton);
    EXPECT_FALSE(popup->isMessageVisible());

    ScopedSetting off("Text Editor/Template Suggestions", "No");
    edit->showSuggestions();
    EXPECT_EQ(editorCompletionPopup(), nullptr) << "without a server or templates the pop-up only closes";
}

TEST_F(CodeEditPopupsTest, AtMostAHundredRowsTenHighWithTheFirstOutlinedUntilOneIsCurrent)
{
    CodeEditSignatureAndSuggestionPopup *popup = shownPopup();
    QList<CodeEditSuggestion *> many;
    for (int i = 0; i < 250; ++i)
        many << new NumberedSuggestion(i);
    popup->setSuggestions(many);
    placeEditorCompletionPopup(edit.get());
    QApplication::processEvents();
    CorvelListWidget *list = popup->suggestionList();
    ASSERT_EQ(list->count(), 100);
    int tenRows = 0;
    for (int i = 0; i < 10; ++i)
        tenRows += list->item(i)->sizeHint().height();
    EXPECT_EQ(list->height(), tenRows);
    // false asks only for the current row; true falls back to the first one, which is what
    // accepting takes.
    EXPECT_EQ(popup->currentSuggestion(false), nullptr);
    EXPECT_EQ(static_cast<NumberedSuggestion *>(popup->currentSuggestion(true))->n, 0);
    QWidget *first = list->itemWidget(list->item(0));
    // The outline runs along the edge of the row widget, so its top left pixel has the highlight
    // colour.
    EXPECT_EQ(first->grab().toImage().pixelColor(0, 0), first->palette().color(QPalette::Highlight));
    saveScreenshot(edit.get(), popup);

    // From no current row down starts at the first row and up at the last; steps wrap.
    struct Step {
        void (CodeEditSignatureAndSuggestionPopup::*slot)();
        int row;
    };
    // Each step starts from the row the one before it left. A page is ten rows: from 99 a page
    // down wraps to 9, and from 9 a page up wraps to 99.
    const Step steps[] = {
        {&CodeEditSignatureAndSuggestionPopup::cursorDown, 0}, {&CodeEditSignatureAndSuggestionPopup::cursorUp, 99},
        {&CodeEditSignatureAndSuggestionPopup::pageDown, 9},   {&CodeEditSignatureAndSuggestionPopup::pageUp, 99},
        {&CodeEditSignatureAndSuggestionPopup::home, 0},       {&CodeEditSignatureAndSuggestionPopup::end, 99},
        {&CodeEditSignatureAndSuggestionPopup::cursorDown, 0},
    };
    for (const Step &s : steps) {
        (popup->*s.slot)();
        EXPECT_EQ(list->currentRow(), s.row);
    }
    EXPECT_NE(first->grab().toImage().pixelColor(0, 0), first->palette().color(QPalette::Highlight))
        << "no outline once a row is current";

    list->setCurrentRow(-1);
    popup->cursorUp();
    EXPECT_EQ(list->currentRow(), 99);

    ScopedSetting selectFirst("Text Editor/Select First Suggestion", "Yes");
    // With this setting the new list starts with its first row current, so the page up below
    // begins at row 0 and comes out at row 2, the last.
    popup->setSuggestions({new NumberedSuggestion(1), new NumberedSuggestion(2), new NumberedSuggestion(3)});
    EXPECT_EQ(list->currentRow(), 0);
    popup->pageUp();
    EXPECT_EQ(list->currentRow(), 2) << "a page up in three rows wraps";
}

TEST_F(CodeEditPopupsTest, TheFrameIsThePlainBoxTheStyleDraws)
{
    CodeEditSignatureAndSuggestionPopup *popup = shownPopup();
    popup->setSuggestions({new NumberedSuggestion(1), new NumberedSuggestion(2)});
    placeEditorCompletionPopup(edit.get());
    QApplication::processEvents();
    // A real QFrame with the same palette and size is the reference, so the test does not depend
    // on the colours in use. The four corners and the middle of each edge are compared.
    QFrame styled;
    styled.setFrameStyle(QFrame::Box | QFrame::Plain);
    styled.setLineWidth(1);
    styled.setPalette(popup->palette());
    styled.resize(popup->size());
    const QImage drawn = popup->grab().toImage(), expected = styled.grab().toImage();
    const int w = popup->width(), h = popup->height();
    for (const QPoint &at : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0),
                             QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
        EXPECT_EQ(drawn.pixelColor(at), expected.pixelColor(at)) << at.x() << "," << at.y();
    EXPECT_EQ(drawn.pixelColor(0, 0), popup->palette().color(QPalette::WindowText));
}

TEST_F(CodeEditPopupsTest, SignaturesStepAroundAndTheShownOneIsKept)
{
    CodeEditSignatureAndSuggestionPopup *popup = shownPopup();
    popup->setSignatures({{"f(int)", "f(<b>int</b>)"}});
    EXPECT_TRUE(popup->isSignatureVisible());
    EXPECT_EQ(popup->signatureCounterText(), "1/1");
    EXPECT_FALSE(popup->canStepSignatures());

    const QVector<CodeEditSignatureAndSuggestionPopup::Signature> three = {
        {"f(int)", "f(int)"}, {"f(char)", "f(char)"}, {"f(long)", "f(long)"}};
    popup->setSignatures(three);
    popup->selectSignature(1);
    EXPECT_EQ(popup->signatureCounterText(), "2/3");
    EXPECT_TRUE(popup->canStepSignatures());
    popup->cursorDown();
    EXPECT_EQ(popup->signatureCounterText(), "3/3") << "with the list hidden the arrows step the signatures";
    // Indices run from 0 and the counter from 1: from the last, 3/3, a step forward wraps to 1/3
    // and a step back returns to 3/3.
    popup->pageDown();
    EXPECT_EQ(popup->signatureCounterText(), "1/3");
    popup->cursorUp();
    EXPECT_EQ(popup->signatureCounterText(), "3/3");
    popup->selectSignature(3);
    EXPECT_EQ(popup->signatureCounterText(), "3/3") << "an index past the list is ignored";

    popup->setSignatures(three);
    EXPECT_EQ(popup->shownSignature(), 2) << "the same list keeps the shown signature";
    // 'f(long)' moves from index 2 to 0; matching by label finds it where keeping the index could
    // not, as the new list has two entries.
    popup->setSignatures({{"f(long)", "f(long)"}, {"f(int)", "f(int)"}});
    EXPECT_EQ(popup->shownSignature(), 0) << "the shown label is found again at its new place";
    placeEditorCompletionPopup(edit.get());
    saveScreenshot(edit.get(), popup);

    clearEditorSuggestions();
    EXPECT_NE(editorCompletionPopup(), nullptr) << "a signature keeps the pop-up open";
    clearEditorSignatures();
    EXPECT_EQ(editorCompletionPopup(), nullptr);
}

TEST_F(CodeEditPopupsTest, ADismissedPopupComesBackAsNewForItsEditorAndGoesWithIt)
{
    QPointer<CodeEditSignatureAndSuggestionPopup> popup = shownPopup();
    // Fills the parts that the checks further down expect to be reset: rows, signature, message
    // and opacity.
    popup->setSuggestions({new NumberedSuggestion(1)});
    popup->setSignatures({{"f(int)", "f(int)"}});
    popup->setMessage("note");
    placeEditorCompletionPopup(edit.get());
    popup->setWindowOpacity(0.15);
    CodeEdit::dismissEditorCompletionPopup();
    // Had the dismissal asked for deletion, it would happen here; the pop-up survives hidden, as a
    // spare, while editorCompletionPopup() already gives null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editorCompletionPopup(), nullptr);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->isVisible());

    // Taken up again it shows nothing of its last use, as a new pop-up.
    ASSERT_EQ(shownPopup(), popup.data());
    EXPECT_TRUE(popup->isEmpty());
    EXPECT_EQ(popup->suggestionList()->count(), 0);
    EXPECT_EQ(popup->shownSignature(), -1);
    EXPECT_EQ(popup->shownSignatureText(), "");
    // True although there is no signature to step through: stepping is only switched off by
    // setting a list with a single signature, as the reset state shows.
    EXPECT_TRUE(popup->canStepSignatures());
    EXPECT_EQ(popup->findChild<MessageLabel *>()->text(), "");
    EXPECT_EQ(popup->windowOpacity(), 1.0);
    popup->setSuggestions({new NumberedSuggestion(2)});
    placeEditorCompletionPopup(edit.get());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(rowLabels(popup), QStringList({"item 2"}));

    // Another editor's request gets a pop-up of its own; the spare goes.
    CodeEdit::dismissEditorCompletionPopup();
    auto other = std::make_unique<KeyEdit>();
    ensureEditorCompletionPopup(other.get());
    ASSERT_NE(editorCompletionPopup(), nullptr);
    EXPECT_EQ(editorCompletionPopup()->editor(), other.get());
    // The spare belongs to the first editor and is not taken over by the second. Its deletion is
    // deferred, so it is gone only after the posted events are sent.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(popup);

    // A spare goes with its editor.
    QPointer<CodeEditSignatureAndSuggestionPopup> spare = editorCompletionPopup();
    CodeEdit::dismissEditorCompletionPopup();
    // No deferred events are sent after this: the spare is destroyed together with its editor, at
    // once.
    other.reset();
    EXPECT_FALSE(spare);
}

// A row's text and its bold detail are rich text; the plain labels that stand in for texts without
// markup look the same, down to the width of the space after the detail.
TEST_F(CodeEditPopupsTest, RowTextsShowAsRichText)
{
    struct Labelled : NumberedSuggestion {
        explicit Labelled(const QString &text) : NumberedSuggestion(0), shown(text) {}
        QString text() const override { return shown; }
        QString detail() const override { return shown; }
        QString shown;
    };
    const QFont fonts[] = {QFont("DejaVu Sans Mono", 10), QFont("DejaVu Sans", 12)};
    // The texts take different ways through the row's labels: a leading space that is dropped,
    // entities that are turned back, tags, double spaces and a lone ampersand that need the rich
    // layout, and a bullet outside Latin-1, which QLabel draws itself. Whichever way is taken,
    // size and pixels must equal those of a rich label.
    for (const QFont &font : fonts)
        for (const char *text :
             {" next()", "\u2022next()", "operator=(Counter &&)", " a b ", "a  b", "vector&lt;int&gt;", "f(<b>x</b>)",
              "tab\tand\nline", "no\u00a0break", "\u00dcn\u00efc\u00f6d\u00e9", "Counter", "unsigned int", "T.V.A", "x",
              "x ", "Counter &amp;", "&quot;a&quot; &lt;= b", "a & b", "&nbsp;x", "&lt;b&gt;"}) {
            SuggestionItemWidget row(new Labelled(QString::fromUtf8(text)), QPixmap(), font);
            const QList<QLabel *> labels = row.findChildren<QLabel *>();
            // The icon's label comes first, even without an icon, then text and detail; hence the
            // index i + 1 below.
            ASSERT_EQ(labels.size(), 3);
            const QString richTexts[] = {QString::fromUtf8(text), "<b>" + QString::fromUtf8(text) + "</b> "};
            for (int i = 0; i < 2; ++i) {
                QLabel *shown = labels[i + 1];
                QLabel rich;
                rich.setFont(font);
                rich.setTextFormat(Qt::RichText);
                rich.setText(richTexts[i]);
                EXPECT_EQ(shown->sizeHint(), rich.sizeHint()) << text << " as " << (i ? "detail" : "text");
                // Both labels get the rich label's size, so a difference can only come from how
                // the text is drawn. Without the flag for the window background the white fill
                // stays as the ground of both.
                const auto image = [&](QLabel *label) {
                    label->resize(rich.sizeHint());
                    QImage drawn(label->size(), QImage::Format_ARGB32);
                    drawn.fill(Qt::white);
                    label->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
                    return drawn;
                };
                EXPECT_EQ(image(shown), image(&rich)) << text << " as " << (i ? "detail" : "text");
            }
        }
}

TEST_F(CodeEditPopupsTest, ATemplateReplacesTheTypedWordIndentsItsLinesAndPutsTheCaretAtTheMarker)
{
    edit->setLines({"    for", "}"});
    edit->setCaretPosition({0, 7});
    // Replaces the three characters before the caret and none after it. 'for (' is five
    // characters, so from column 4 the marker lands at column 9. The lines with braces get the
    // four-space indent; the empty line from the expansion's last break gets none.
    CodeEditTemplateSuggestion suggestion(3, 0, loops[2]);
    edit->applySuggestion(&suggestion);
    EXPECT_EQ(edit->text(), "    for ()\n    {\n    }\n\n}");
    EXPECT_EQ(edit->caretPosition(), P(0, 9));
    edit->undo();
    EXPECT_EQ(edit->text(), "    for\n}") << "one undo step";

    // A blank line before the marker still counts, so the caret lands on the marker's line.
    edit->setLines({"  bl", "}"});
    edit->setCaretPosition({0, 4});
    CodeEditTemplateSuggestion spaced(2, 0, {"blank", "bl", "{\n\n  x|;\n}"});
    edit->applySuggestion(&spaced);
    EXPECT_EQ(edit->text(), "  {\n  \n    x;\n  }\n}");
    EXPECT_EQ(edit->caretPosition(), P(2, 5));
}

TEST_F(CodeEditPopupsTest, OnAMultiLineCaretATemplateGoesOnEveryLine)
{
    edit->setLines({"  fo", "  fo", "  fo"});
    // A block with the same column at both ends is a caret on several lines. 'for (' from column 2
    // puts the marker at column 7 on each.
    edit->setSelection({{0, 4}, {2, 4}, CodeEditSelection::Block});
    edit->setCaretPosition({2, 4});
    ASSERT_TRUE(edit->isMultiLineBlock());
    CodeEditTemplateSuggestion suggestion(2, 0, {"for", "for", "for (|)"});
    edit->applySuggestion(&suggestion);
    EXPECT_EQ(edit->text(), "  for ()\n  for ()\n  for ()");
    EXPECT_EQ(edit->caretPosition(), P(2, 7));
    EXPECT_TRUE(edit->isMultiLineBlock()) << "a zero-width block at the marker";
    EXPECT_EQ(edit->selectionAnchors().first.column, 7);
    EXPECT_EQ(edit->selectionAnchors().second.column, 7);
}

TEST_F(CodeEditPopupsTest, ServerSuggestionsInsertSnippetsWithPlaceholders)
{
    struct Case {
        const char *newText;
        QString expected;
        P selectionStart, selectionEnd, caret;
        QList<QPair<int, int>> fields; // start, number
    };
    // The replaced range begins at column 4. In the first case 'sum(' leads to 8, where 'int a' is
    // selected up to 13; 'int b' begins at 15, and $0, numbered INT_MAX, stands behind the bracket
    // at 21. A bare $1 is dropped without making a field, and a dollar sign before a letter stays
    // as text. An empty ${1} makes a field of no width, and without $0 the final field goes to the
    // end, there column 8.
    const Case cases[] = {
        {"sum(${1:int a}, ${2:int b})$0", "    sum(int a, int b)", {0, 8}, {0, 13}, {0, 13}, {{8, 1}, {15, 2}, {21, INT_MAX}}},
        // "$0" alone moves the caret there, without placeholders.
        {"sum($0)", "    sum()", {-1, -1}, {-1, -1}, {0, 8}, {}},
        {"a$b", "    a$b", {-1, -1}, {-1, -1}, {0, 7}, {}},
        {"f($1, x)", "    f(, x)", {-1, -1}, {-1, -1}, {0, 10}, {}},
        {"g(${1})x", "    g()x", {0, 6}, {0, 6}, {0, 6}, {{6, 1}, {8, INT_MAX}}},
        // Continuation lines are indented from the replaced range's column.
        {"if (${1:x}) {\n  $0\n}", "    if (x) {\n        \n    }", {0, 8}, {0, 9}, {0, 9}, {{5, INT_MAX}, {8, 1}}},
    };
    edit->indentSize = 2;
    edit->columns.useTabs = false;
    for (const Case &c : cases) {
        edit->setLines({"    su", "}"});
        // Drops the selection that the case before left on its first field.
        edit->setSelection({{-1, -1}, {-1, -1}});
        edit->setCaretPosition({0, 6});
        CodeEditLanguageServerSuggestion s;
        s.kind = 3;
        s.labelText = "sum(int a, int b)";
        s.insertText = c.newText;
        // This range, not a typed prefix, decides what is replaced: 'su', columns 4 to 6.
        s.start = {0, 4};
        s.end = {0, 6};
        edit->applySuggestion(&s);
        EXPECT_EQ(edit->text(), c.expected + "\n}") << c.newText;
        EXPECT_EQ(edit->selectionAnchors().first, c.selectionStart) << c.newText;
        EXPECT_EQ(edit->selectionAnchors().second, c.selectionEnd) << c.newText;
        EXPECT_EQ(edit->caretPosition(), c.caret) << c.newText;
        QList<QPair<int, int>> fields;
        QList<CodeEditLineAnnotation *> annotations;
        edit->lines.line(0)->annotationsOf(annotations);
        for (const CodeEditLineAnnotation *a : annotations)
            if (a->kind == CodeEditLineAnnotation::Snippet)
                fields.append({a->start, a->value});
        EXPECT_EQ(fields, c.fields) << c.newText;
        // The fields of this case must not show up among those of the next.
        edit->clearSnippetAnnotations();
    }
}

TEST_F(CodeEditPopupsTest, ACompletionCanReplaceTheRestOfTheWord)
{
    // The range ends after 'su', but with this setting the replacement runs on over 'XY_1',
    // letters, underscore and digit, and stops at the bracket.
    ScopedSetting replaces("Text Editor/Completion Replaces Existing Word", "Yes");
    edit->setLines({"    suXY_1(2);"});
    CodeEditLanguageServerSuggestion s;
    s.insertText = "sum";
    s.start = {0, 4};
    s.end = {0, 6};
    edit->applySuggestion(&s);
    EXPECT_EQ(edit->lines.lineText(0), "    sum(2);");
}

TEST(LanguageServerSuggestion, KindsGiveIconsAndCallsFollowWithSignatures)
{
    // Pairs of a completion kind and the icon expected for it; different kinds can share one, as 2
    // and 3 do. Of the kinds listed, just those two open a parameter list.
    const QList<QPair<int, int>> icons = {{1, 15}, {2, 12}, {3, 12}, {4, 11}, {6, 13}, {9, 14}, {13, 13}, {25, 11}};
    for (const auto &[kind, icon] : icons) {
        CodeEditLanguageServerSuggestion s;
        s.kind = kind;
        EXPECT_EQ(s.iconIndex(), icon) << kind;
        EXPECT_EQ(s.opensParameterList(), kind == 2 || kind == 3) << kind;
    }
    CodeEditLanguageServerSuggestion s;
    s.labelText = "vector<int>";
    EXPECT_EQ(s.text(), "vector&lt;int&gt;") << "the server's plain text shown as it is in the rich-text row";
}

} // namespace
