// The window's choosers, from their commands and from their menus, behave as one: what is typed
// goes to the search box, and Escape or a click outside closes them.
#include "ARMWindowFixture.h"
#include "ChooserPopupChecks.h"

#include <gui/menus/CorvelPopupMenu.h>

TEST_F(ARMWindowTest, EveryChooserTakesTheKeysAndClosesOnEscapeOrAClickOutside)
{
    arm->setDisplayEnabled(true);
    arm->makeConnections();
    QTemporaryDir work;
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
