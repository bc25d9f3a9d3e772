// The small find dialog: searches its target with the shared options, keeps found texts in the
// history and says so when a text is not there.
#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/find/FindDialog.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct ListTarget : FindTarget {
    QStringList items;
    int current = -1;
    bool lastWholeWord = false;
    bool findPattern(QRegExp &pattern, bool forward, bool wholeWord) override
    {
        lastWholeWord = wholeWord;
        for (int step = 1; step <= items.size(); ++step) {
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
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->reject();
        }
    });
    dialog.findBox()->historyComboBox()->setEditText("zeta");
    dialog.findNext();
    EXPECT_EQ(shown, "Cannot find the string \"zeta\"");
    EXPECT_EQ(target.current, 0);
}

} // namespace
