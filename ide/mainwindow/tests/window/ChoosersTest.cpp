// The window's choosers, from their commands and from their menus, behave as one: what is typed
// goes to the search box, and Escape or a click outside closes them.
#include "ARMWindowFixture.h"
#include "ChooserPopupChecks.h"

#include <gui/lists/tests/ListTestSupport.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3ListBox.h>
#include <gui/q3/Q3ListBoxItem.h>

#include <QImage>
#include <algorithm>

namespace {
// Two projects, Alpha with a file that is open in an editor (the choosers open over the current
// window), Beta without, in two configurations.
class ChoosersTest : public ARMWindowTest
{
protected:
    void openChooserSolution(QTemporaryDir &work)
    {
        arm->setDisplayEnabled(true);
        arm->makeConnections();
        writeTestFile(work, "one.c", "int x;\n");
        writeTestFile(work, "s.duz",
                      "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"s\" target=\"8\" version=\"2\">\n"
                      "  <configuration Name=\"Debug\"/>\n  <configuration Name=\"Release\"/>\n"
                      "  <project Name=\"Alpha\">\n    <configuration Name=\"Common\"/>\n"
                      "    <file file_name=\"one.c\"/>\n  </project>\n"
                      "  <project Name=\"Beta\">\n    <configuration Name=\"Common\"/>\n  </project>\n"
                      "</solution>\n");
        arm->openSolution(work.filePath("s.duz"), true);
        ASSERT_NE(arm->projectSystem(), nullptr);
        ASSERT_NE(arm->openTextFile(Path(work.filePath("one.c"))), nullptr);
    }
};
} // namespace

TEST_F(ChoosersTest, EveryChooserTakesTheKeysAndClosesOnEscapeOrAClickOutside)
{
    QTemporaryDir work;
    openChooserSolution(work);
    if (HasFatalFailure())
        return;
    QApplication::processEvents();
    const QPoint menuAt = arm->mapToGlobal(QPoint(arm->width() / 2, 40));
    const struct {
        const char *name;
        std::function<void()> open;
        const char *typed;
    } choosers[] = {
        {"SolutionFiles", [&] { arm->openQuickClicked(); }, "one"},
        {"FindProject", [&] { arm->findProject(); }, "bet"},
        {"FindConfiguration", [&] { arm->findBuildConfiguration(); }, "rel"},
        {"ActiveProjectMenu", [&] { arm->activeProjectMenu->popup(menuAt); }, "alp"},
        {"ConfigurationMenu", [&] { arm->buildConfigurationMenu->popup(menuAt); }, "deb"},
    };
    for (const auto &chooser : choosers)
        checkChooserPopup(arm.get(), chooser.open, QLatin1String(chooser.typed), QLatin1String(chooser.name));
}

// The row that matches what is typed is selected on the chooser's yellow highlight; the part of its
// name outside the match is drawn dark there, not in the pale text of a blue selection.
TEST_F(ChoosersTest, TheChoosersMatchingRowReadsOnItsHighlight)
{
    QTemporaryDir work;
    openChooserSolution(work);
    if (HasFatalFailure())
        return;
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800)}) {
        arm->resize(size);
        QApplication::processEvents();
        arm->findProject();
        QApplication::processEvents();
        QWidget *popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        for (const char c : {'a', 'l', 'p'})
            QTest::keyClick(arm->windowHandle(), c);
        QApplication::processEvents();
        auto *list = popup->findChild<Q3ListBox *>();
        ASSERT_NE(list, nullptr);
        Q3ListBoxItem *row = list->selectedItem();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(matchText(row), "Alpha");
        const QImage image = list->viewport()->grab().toImage();
        const QRect place = list->itemRect(row);
        // "ha", after the matched "Alp" drawn in red.
        const int from = 24 + list->fontMetrics().horizontalAdvance("Alp") + 1;
        const int to = 24 + list->fontMetrics().horizontalAdvance("Alpha");
        int darkest = 255;
        for (int x = from; x < to; ++x)
            for (int y = place.top() + 1; y < place.bottom(); ++y)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        EXPECT_LT(darkest, 100) << size.width() << ": the unmatched part is pale on the highlight";
        saveWindowScreenshot(popup, QString::number(size.width()));
        QTest::keyClick(arm->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
    }
}
