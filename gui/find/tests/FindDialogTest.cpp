// The small find dialog: searches its target with the shared options, keeps found texts in the
// history and says so when a text is not there.
#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/find/FindDialog.h>
#include <gui/labels/CorvelLabel.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A target that searches a list of strings in a circle, starting next to the current item, and
// remembers the whole-word flag it was given without applying it.
struct ListTarget : FindTarget {
    QStringList items;
    int current = -1;
    bool lastWholeWord = false;
    bool findPattern(QRegExp &pattern, bool forward, bool wholeWord) override
    {
        lastWholeWord = wholeWord;
        // The last step comes back to the current item, so a sole match is found again. With an
        // empty list the loop body never runs, and so the remainder below never divides by zero.
        for (int step = 1; step <= items.size(); ++step) {
            // In C++ the remainder of a negative number is negative, so the size is added and the
            // remainder taken again: going back from 0 in three items gives -1, then 2. The
            // initial -1 makes the first forward search start at item 0.
            const int i = ((current + (forward ? step : -step)) % items.size() + items.size()) % items.size();
            if (pattern.indexIn(items[i]) >= 0) {
                current = i;
                return true;
            }
        }
        return false;
    }
};

TEST(FindDialog, FindsInItsTargetAndSaysWhenTheTextIsMissing)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    settings.builtinValue("Text Editor/Find/Use RegExp")->setValue(QStringLiteral("Yes"));
    settings.builtinValue("Text Editor/Find/Match Whole Word")->setValue(QStringLiteral("Yes"));
    ListTarget target;
    target.items = QStringList{"alpha", "beta", "gamma"};
    FindDialog dialog(nullptr, &target);
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
    // As a regular expression this matches a final a, which all three items have; as plain text it
    // would match none. The searches therefore step to 0, to 1 and back to 0.
    dialog.findBox()->historyComboBox()->setEditText("a$");
    EXPECT_TRUE(dialog.nextButton()->isEnabled());
    dialog.findNext();
    EXPECT_EQ(target.current, 0);
    EXPECT_TRUE(target.lastWholeWord);
    dialog.findNext();
    EXPECT_EQ(target.current, 1);
    dialog.findPrev();
    EXPECT_EQ(target.current, 0);
    EXPECT_EQ(settings.builtinValue("Text Editor/Find/History")->stringListValue().value(0), "a$");

    QString shown;
    // findNext blocks while the modal message box is open, so the code that reads and closes the
    // box has to be queued first; it then runs in the box's own event loop.
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->reject();
        }
    });
    dialog.findBox()->historyComboBox()->setEditText("zeta");
    dialog.findNext();
    EXPECT_EQ(shown, "Cannot find the string \"zeta\"");
    // A failed search leaves the target at its last match.
    EXPECT_EQ(target.current, 0);

    // A searched text longer than the box can grow (a pasted line, say) wraps rather than being
    // cut off at the box's edge.
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("word%1").arg(i);
    QRect label, needed;
    QTimer::singleShot(0, [&] {
        if (auto *shownBox = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
            QLabel *message = shownBox->messageLabel();
            label = message->contentsRect();
            // The height is practically unlimited, so the result is the room the wrapped text
            // needs at the label's actual width.
            needed = QFontMetrics(message->font())
                         .boundingRect(QRect(0, 0, label.width(), 100000), Qt::TextWordWrap, message->text());
            QTest::mouseClick(shownBox->buttonAt(0), Qt::LeftButton);
        }
    });
    dialog.findBox()->historyComboBox()->setEditText(words.join(' '));
    dialog.findNext();
    // The rectangle is filled in only when the box appeared; without this check two null
    // rectangles would pass the comparisons below.
    ASSERT_FALSE(label.isNull());
    EXPECT_LE(needed.width(), label.width());
    EXPECT_LE(needed.height(), label.height()) << "every line of the message shows";
}

} // namespace
