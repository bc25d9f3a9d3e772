// The editor's search slot and find commands, and the incremental find bar, on shown editors.
#include <find/CodeEditFindIncrementalDialog.h>
#include <widget/tests/window/CodeEditWidgetSupport.h>

#include <commands/CodeEditMacroRecorder.h>
#include <gui/buttons/CorvelToolButton.h>
#include <view/CodeEditView.h>

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must be in the namespace of
// QString, which these macros open when Qt is built with one. Failed comparisons then print
// readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {
using P = CodeEditBufferPosition;
using F = FindParameters;

// The stored search history, which the editor's find commands read and the tests set and check.
EnvironmentPropertyValue *history()
{
    return EnvironmentSettings::current()->builtinValue(QStringLiteral("Text Editor/Find/History"));
}

// Saves the widget under the names of the running suite and test, so a second call in one test
// overwrites the first picture.
void saveScreenshot(QWidget *widget)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QDir().mkpath(QUENMARK_INSTALL_DIR "/../screenshots");
    widget->grab().save(QStringLiteral(QUENMARK_INSTALL_DIR "/../screenshots/%1.%2.png")
                            .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name())));
}

class CodeEditFindTest : public CodeEditWidgetTest
{
protected:
    void TearDown() override
    {
        // The history is a setting that outlives the editor, so entries left here would reach the
        // next test.
        history()->reset();
        CodeEditWidgetTest::TearDown();
    }
    CodeEditFindIncrementalDialog *openBar()
    {
        // The bar is looked up afterwards rather than returned by the command, so a null result
        // means that none opened.
        edit->findIncremental();
        QApplication::processEvents();
        return edit->findIncrementalDialog();
    }
};
} // namespace

// Runs the search slot over a table of texts, options and starting points. A case gives the
// expected match range and the exact sequence of signals, so a message too many fails as surely as
// a missing one.
TEST_F(CodeEditFindTest, SearchSlotFindsLiteralsExpressionsAndWholeWordsAndReportsWrapsAndFailures)
{
    struct Case {
        const char *name;
        QString text;
        QString find;
        int flags;
        P from;
        bool found;
        P start, end;
        QStringList signals_;
    };
    // With SearchReport the search sends its messages; without it the expected signal list is
    // empty, even for a search that wraps.
    const int I = SearchReport, W = SearchWrap;
    // Columns count from 0 in ranges and from 1 in error texts. The literal "a.b" passes "axb" and
    // matches at 4 to 7. Backwards from column 5, a match must end by 5, which gives 3 to 5 and
    // not 6 to 8. From column 6, inside the "one" at 5, wrapping comes round to that same match.
    // The open group "a(b" fails after its three characters, hence column 4, while "a**" fails on
    // its second star, column 3.
    const Case cases[] = {
        {"literal dot", "axb a.b", "a.b", 0, {0, 0}, true, {0, 4}, {0, 7}, {}},
        {"expression dot", "axb a.b", "a.b", SearchRegularExpression, {0, 0}, true, {0, 0}, {0, 3}, {}},
        {"whole word skips concat and cat_1", "concat cat_1 cat.1 (cat)", "cat", SearchWholeWord, {0, 0}, true,
         {0, 13}, {0, 16}, {}},
        {"a minimal x* only matches empty text", "aaxb", "x*", SearchRegularExpression, {0, 0}, false, {}, {}, {}},
        {"a greedy x* skips the empty matches", "aaxb", "x*", SearchRegularExpression | SearchGreedy, {0, 0}, true, {0, 2},
         {0, 3}, {}},
        {"case ignored", "Alpha", "alpha", 0, {0, 0}, true, {0, 0}, {0, 5}, {}},
        {"case matched", "Alpha\nalpha", "alpha", SearchMatchCase, {0, 0}, true, {1, 0}, {1, 5}, {}},
        {"backwards", "ab ab ab", "ab", SearchBackwards, {0, 5}, true, {0, 3}, {0, 5}, {}},
        {"wraps past the end", "key\nx\nkey", "key", I | W, {2, 1}, true, {0, 0}, {0, 3},
         {"message:Ready", "note:Passed the end of file"}},
        {"wraps past the start", "x\nkey", "key", I | W | SearchBackwards, {0, 0}, true, {1, 0}, {1, 3},
         {"message:Ready", "note:Passed the start of file"}},
        {"one match found again", "only one", "one", W, {0, 6}, true, {0, 5}, {0, 8}, {}},
        {"runs off without wrap", "key\nx", "key", I, {0, 1}, false, {}, {}, {"message:Ready"}},
        {"nowhere", "abc\ndef", "zz", I | W, {1, 0}, false, {}, {}, {"message:Ready", "note:Passed the end of file",
                                                                   "error:Can't find 'zz'"}},
        {"open group", "a(b", "a(b", I | SearchRegularExpression, {0, 0}, false, {}, {},
         {"message:Ready", "error:Invalid regular expression: unexpected end at column 4"}},
        {"bad repetition", "a**", "a**", I | SearchRegularExpression, {0, 0}, false, {}, {},
         {"message:Ready", "error:Invalid regular expression: bad repetition syntax at column 3"}},
    };
    for (const Case &c : cases) {
        edit->setLines(c.text.split('\n'));
        // A selection left by the previous case must not pass for a result of this one.
        edit->clearSelection();
        QStringList seen;
        auto a = QObject::connect(edit.get(), &CodeEdit::message, [&](const QString &m) { seen << "message:" + m; });
        auto b = QObject::connect(edit.get(), &CodeEdit::note, [&](const QString &m) { seen << "note:" + m; });
        auto d = QObject::connect(edit.get(), &CodeEdit::error, [&](const QString &m) { seen << "error:" + m; });
        F parameters;
        parameters.flags = c.flags;
        EXPECT_EQ(edit->find(c.from, c.find, parameters), c.found) << c.name;
        // The range fields of failing cases are placeholders, so they are compared just for cases
        // that should match.
        if (c.found) {
            EXPECT_EQ(edit->selection().earlier(), c.start) << c.name;
            EXPECT_EQ(edit->selection().later(), c.end) << c.name;
            // The caret ends behind the match in backward searches as well.
            EXPECT_EQ(edit->caretPosition(), c.end) << c.name;
        }
        EXPECT_EQ(seen, c.signals_) << c.name;
        // The lambdas refer to this round's list, which is destroyed when the round ends, so the
        // connections must not outlast it.
        QObject::disconnect(a);
        QObject::disconnect(b);
        QObject::disconnect(d);
    }
}

TEST_F(CodeEditFindTest, FindNextFromASelectionStepsThroughOverlappingMatchesAndFindPrevGoesBack)
{
    edit->setLines(QStringList{"aaa", "aa"});
    // findNext has no argument: it searches for the newest history entry.
    history()->setValue(QStringList{"aa"});
    edit->setCaretPosition({0, 0});
    QList<P> starts;
    for (int i = 0; i < 4; ++i) {
        edit->findNext();
        starts << edit->selection().earlier();
    }
    EXPECT_EQ(starts, (QList<P>{{0, 0}, {0, 1}, {1, 0}, {0, 0}}));
    edit->findPrev();
    EXPECT_EQ(edit->selection().earlier(), P(1, 0));
}

TEST_F(CodeEditFindTest, FindNextSelectedTakesTheWordAtTheCaretCaseSensitivelyIntoTheHistory)
{
    // "Value" is already in the history, so the test also shows that a repeated search moves to
    // the front instead of being listed twice.
    history()->setValue(QStringList{"older", "Value"});
    edit->setLines(QStringList{"int Value;", "value = Value + 1;"});
    // Column 6 lies inside "Value", which covers columns 4 to 8.
    edit->setCaretPosition({0, 6});
    edit->findNextSelected();
    EXPECT_EQ(edit->selection().earlier(), P(1, 8)) << "the lower-case value is passed over";
    EXPECT_EQ(history()->stringListValue(true), (QStringList{"Value", "older"}));

    // At a blank the select-word command takes the word after it.
    edit->clearSelection();
    edit->setLines(QStringList{"int Value;", "", "Value"});
    edit->setCaretPosition({0, 3});
    edit->findNextSelected();
    EXPECT_EQ(edit->selection().earlier(), P(2, 0));

    // The selection from the last search is removed first, or the check for no selection could not
    // hold.
    edit->clearSelection();
    edit->setCaretPosition({1, 0});
    const QStringList before = history()->stringListValue(true);
    edit->findNextSelected();
    EXPECT_FALSE(edit->hasSelection()) << "nothing on an empty line";
    EXPECT_EQ(history()->stringListValue(true), before);
}

TEST_F(CodeEditFindTest, HistoryKeepsTenDistinctEntriesNewestFirst)
{
    // Adds 0 to 10 and then 0 again. Adding 10 pushes the first 0 out of the full list, so the
    // last 0 enters as a new entry and pushes out 1; 2 is then the oldest.
    for (int i = 0; i < 12; ++i)
        CorvelFindIncrementalDialog::addFindHistory(QString::number(i % 11));
    // An empty text is ignored by default, so the list below is unchanged by it.
    CorvelFindIncrementalDialog::addFindHistory(QString());
    const QStringList entries = history()->stringListValue(true);
    EXPECT_EQ(entries, (QStringList{"0", "10", "9", "8", "7", "6", "5", "4", "3", "2"}));
    // With the second argument set, an empty text is stored too and goes to the front.
    CorvelFindIncrementalDialog::addFindHistory(QString(), true);
    EXPECT_EQ(history()->stringListValue(true).first(), QString());
}

TEST_F(CodeEditFindTest, TheBarOpensAtTheViewsTopRightWithTheWordAtTheCaretAndCountsMatches)
{
    edit->setLines(QStringList{"match one", "match two match", "", "match"});
    edit->setCaretPosition({1, 13});
    CodeEditFindIncrementalDialog *bar = openBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width(), 350);
    EXPECT_EQ(bar->lineEdit()->text(), "match");
    EXPECT_EQ(bar->statusText(), "3 of 4") << "the word at the caret is the third match";
    EXPECT_EQ(bar->matchCount(), 4);
    EXPECT_TRUE(bar->findNextButton()->isEnabled());
    const QPoint topRight = edit->currentView()->mapToGlobal(QPoint(edit->currentView()->width(), 0));
    EXPECT_EQ(bar->geometry().top(), topRight.y());
    // The right edge may lie further in, so it is bounded rather than compared exactly.
    EXPECT_LE(bar->geometry().right(), topRight.x());
    saveScreenshot(bar);

    // Set through setSearchText, which counts without searching, so the status is "0 of 0" and not
    // "No match".
    bar->setSearchText("absent");
    EXPECT_EQ(bar->statusText(), "0 of 0");
    EXPECT_FALSE(bar->findNextButton()->isEnabled());
    bar->close();
    // Delivers the deferred deletion of the closed bar; after it the editor must report no bar.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(edit->findIncrementalDialog(), nullptr);

    // In a split editor the bar takes the corner of the view it searches, not the editor's.
    edit->splitWindow();
    QApplication::processEvents();
    CodeEditView *lower = edit->view(1);
    ASSERT_NE(lower, nullptr);
    edit->setCurrentView(lower);
    CodeEditFindIncrementalDialog *split = openBar();
    ASSERT_NE(split, nullptr);
    const QPoint lowerCorner = lower->mapToGlobal(QPoint(lower->width(), 0));
    // If both views had the same top, the position check below would pass for the wrong view as
    // well.
    ASSERT_GT(lowerCorner.y(), topRight.y()) << "the second view lies below the first";
    EXPECT_EQ(split->geometry().top(), lowerCorner.y());
    EXPECT_LE(split->geometry().right(), lowerCorner.x());
    EXPECT_EQ(split->width(), 350);
    split->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Follows the origin through typing, stepping and failure. The three lines hold "ab" five times:
// twice, once and twice.
TEST_F(CodeEditFindTest, TypingSearchesFromTheStartAndNextStepsOn)
{
    edit->setLines(QStringList{"ab ab", "ab", "x ab ab"});
    edit->setCaretPosition({0, 0});
    edit->findIncremental();
    CodeEditFindIncrementalDialog *bar = edit->findIncrementalDialog();
    ASSERT_NE(bar, nullptr);
    // setSearchText leaves its text selected, so typed keys replace any word the bar was opened
    // with.
    QTest::keyClicks(bar->lineEdit(), "ab");
    EXPECT_EQ(bar->statusText(), "1 of 5");
    // The match at column 0 moves the origin to column 1, from where the next "ab" starts at
    // column 3.
    bar->findNext();
    EXPECT_EQ(bar->statusText(), "2 of 5");
    EXPECT_EQ(edit->selection().earlier(), P(0, 3));
    // From the match at column 3 the origin becomes column 2, and the "ab" ending there is the
    // first match again.
    bar->findPrev();
    EXPECT_EQ(bar->statusText(), "1 of 5");
    EXPECT_EQ(history()->stringListValue(true).value(0), "ab");

    // setText signals a change just as typing does, so it starts a search.
    bar->lineEdit()->setText("x a");
    EXPECT_EQ(bar->statusText(), "1 of 1");
    EXPECT_FALSE(bar->findNextButton()->isEnabled()) << "one match: nothing to step to";
    bar->lineEdit()->setText("zzz");
    EXPECT_EQ(bar->statusText(), "No match");
    // Stepping has moved the origin, so the caret returns to where findPrev left it, column 2, and
    // not to where the bar opened.
    EXPECT_EQ(edit->caretPosition(), bar->startPosition());
    bar->close();
}

TEST_F(CodeEditFindTest, AnInvalidExpressionInTheBarSaysWhereItFailsInsteadOfNoMatch)
{
    // Set before the bar opens, and put back when the test leaves its scope.
    ScopedSetting regexp("Text Editor/Find/Use RegExp", "Yes");
    edit->setLines(QStringList{"f(x) = [1]"});
    CodeEditFindIncrementalDialog *bar = openBar();
    ASSERT_NE(bar, nullptr);
    bar->lineEdit()->setText("f(x");
    // statusText holds the full message even though the box itself shows the shorter "Invalid at
    // column 4". The text has three characters and its group is still open at the end, so the
    // error is at column 4.
    EXPECT_EQ(bar->statusText(), "Invalid regular expression: unexpected end at column 4");
    EXPECT_TRUE(edit->highlightPattern.isEmpty()) << "nothing is marked for a broken pattern";
    saveScreenshot(bar);
    // With the parentheses escaped, the expression stands for the literal "f(x)", which occurs
    // once.
    bar->lineEdit()->setText("f\\(x\\)");
    EXPECT_EQ(bar->statusText(), "1 of 1");
    bar->close();
}

// "Key key KEY" has three matches while case is ignored and one when it counts.
TEST_F(CodeEditFindTest, TogglingMatchCaseStoresTheSettingAndSearchesAgainFromTheStart)
{
    ScopedSetting matchCase("Text Editor/Find/Match Case", "No");
    edit->setLines(QStringList{"Key key KEY"});
    edit->setCaretPosition({0, 0});
    CodeEditFindIncrementalDialog *bar = openBar();
    ASSERT_NE(bar, nullptr);
    bar->lineEdit()->setText("key");
    EXPECT_EQ(bar->statusText(), "1 of 3");
    // The click alone must repeat the search; the text in the box is not touched.
    bar->optionButton(0)->click();
    EXPECT_TRUE(EnvironmentSettings::current()->builtinValue("Text Editor/Find/Match Case")->boolValue());
    EXPECT_EQ(bar->statusText(), "1 of 1");
    // The search passes "Key" at column 0 and takes "key" at column 4.
    EXPECT_EQ(edit->selection().earlier(), P(0, 4));
    bar->close();
}

// Runs a table of key sequences on a freshly opened bar and checks whether it is still open
// afterwards.
TEST_F(CodeEditFindTest, KeysOfTheBarStepCloseAndKeepItOpen)
{
    edit->setLines(QStringList{"one two one two one"});
    struct Case {
        const char *name;
        std::function<void(QLineEdit *)> keys;
        bool open;
    };
    // The Ctrl+G case has to stay last, because the check after the loop reads the selection it
    // leaves. QTest sends a press and a release of the modifier key along with a modified click,
    // and that release of Control is what closes the bar there.
    const Case cases[] = {
        {"lone Control closes",
         [](QLineEdit *e) {
             QTest::keyPress(e, Qt::Key_Control);
             QTest::keyRelease(e, Qt::Key_Control);
         },
         false},
        {"Control after an Alt key stays",
         [](QLineEdit *e) {
             QTest::keyPress(e, Qt::Key_Control);
             QTest::keyClick(e, Qt::Key_X, Qt::AltModifier);
             QTest::keyRelease(e, Qt::Key_Control);
         },
         true},
        {"Left after typing moves the cursor", [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_Left); }, true},
        {"Left after F3 closes",
         [](QLineEdit *e) {
             QTest::keyClick(e, Qt::Key_F3);
             QTest::keyClick(e, Qt::Key_Left);
         },
         false},
        {"Return closes", [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_Return); }, false},
        {"Escape closes", [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_Escape); }, false},
        // Holding Control steps with G; letting go of it ends the search on the match reached.
        {"Ctrl+G steps and the release closes", [](QLineEdit *e) { QTest::keyClick(e, Qt::Key_G, Qt::ControlModifier); },
         false},
    };
    for (const Case &c : cases) {
        edit->clearSelection();
        // A case starts from the same caret, so the typed "one" is first found at column 0.
        edit->setCaretPosition({0, 0});
        CodeEditFindIncrementalDialog *bar = openBar();
        ASSERT_NE(bar, nullptr) << c.name;
        // Closing may delete the bar, so its state is read through a guarded pointer that turns
        // null.
        QPointer<CodeEditFindIncrementalDialog> alive = bar;
        QTest::keyClicks(bar->lineEdit(), "one");
        c.keys(bar->lineEdit());
        QApplication::processEvents();
        EXPECT_EQ(!alive.isNull() && alive->isVisible(), c.open) << c.name;
        // Bars that the keys left open are closed here, so the next case starts without one.
        if (alive)
            alive->close();
        QApplication::processEvents();
    }
    // Ctrl+G stepped from the first match to the second.
    EXPECT_EQ(edit->selection().earlier(), P(0, 8));
}

TEST_F(CodeEditFindTest, TheCurrentLocationIsTheCaretLineFromOneWithItsTrimmedText)
{
    edit->setFileName("/src/main.c");
    edit->setLines(QStringList{"", "   int x = 1;\t"});
    edit->setCaretPosition({1, 5});
    const Bookmark location = edit->historyBookmark();
    EXPECT_EQ(location.url(), "/src/main.c");
    EXPECT_EQ(location.line(), 2);
    EXPECT_EQ(location.column(), -1);
    EXPECT_EQ(location.title(), "int x = 1;");
}

TEST_F(CodeEditFindTest, NoBarOpensWhileAMacroIsRecorded)
{
    // Ends a recording that an earlier test may have left running, so the one started next is new.
    cancelRecording();
    startRecording();
    edit->findIncremental();
    EXPECT_EQ(edit->findIncrementalDialog(), nullptr);
    // Stops the recording again, as it would keep the bar from opening in later tests.
    cancelRecording();
}
