// The disassembly window's editor over the example on the simulator: its context menu (listing
// settings, breakpoint and run commands, refresh, folding), no menu without a debugger, and the
// folds of a listing with the fold gutter following its own setting.
#include <debug/tests/window/DebugWindowFixture.h>

#include <debugwindows/DisassemblyWindow.h>
#include <disassembly/DisassemblyCodeEdit.h>
#include <disassembly/DisassemblyCodeEditParser.h>
#include <editor/tests/ParserTestSupport.h>

#include <buffer/CodeEditLine.h>
#include <gui/actions/GUIBuilder.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

namespace {
// The menu's entries as "text" and "submenu > text", without the accelerator marks.
QStringList entries(QMenu *menu, const QString &prefix = QString())
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString text = prefix + action->text().remove('&');
        if (QMenu *sub = action->menu())
            texts << entries(sub, text + " > ");
        else
            texts << text;
    }
    return texts;
}

QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (QString(action->text()).remove('&') == text)
            return action;
    return nullptr;
}

// Opens the editor's context menu, hands the open menu to the step and closes it; false when no
// menu opened.
bool withContextMenu(CodeEdit *edit, const std::function<void(QMenu *)> &step)
{
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        step(menu);
        menu->close();
    });
    const QPoint at(edit->width() / 2, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &event);
    QApplication::processEvents();
    return opened;
}

QAction *menuAction(const char *name)
{
    auto *action = qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)));
    return action ? action->menuAction() : nullptr;
}

bool hasLabelLine(const CodeEdit *edit)
{
    for (const QString &line : edit->bufferText().split('\n'))
        if (line.startsWith('<'))
            return true;
    return false;
}
} // namespace

class DisassemblyMenuTest : public DebugWindowTest
{
protected:
    void SetUp() override
    {
        // The process's builder, whose slots keep the menu's setting items in step, made and
        // connected as start-up does.
        builder = std::make_unique<GUIBuilder>(nullptr);
        QObject::connect(&settings, &EnvironmentSettings::settingChanged, builder.get(),
                         &GUIBuilder::environmentSettingChanged);
        DebugWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The installation's defaults of the listing settings.
        for (const char *key : {"Environment/Debugger/Disassembly Show Labels",
                                "Environment/Debugger/Disassembly Show Source",
                                "Environment/Debugger/Disassembly Show Folds"})
            setSetting(key, "Yes");
        disassembly = new DisassemblyWindow(arm.get());
        arm->disassemblyWindow = disassembly;
        arm->disassemblyView = disassembly->view();
        disassembly->resize(600, 400);
        disassembly->show();
    }
    // Stops the session at main and lists the function there; start is its address.
    void listFunctionAtTheStop(uint64_t &start)
    {
        arm->debugGoClicked();
        ASSERT_TRUE(stopped());
        // The start's "Debug" perspective lays the windows out as it keeps them: this one is shown there again.
        arm->showWindow(disassembly, false);
        DisassemblyCodeEdit *view = disassembly->view();
        QString name;
        ASSERT_TRUE(arm->debugger()->functionSymbolAt(here().pc, name, start));
        arm->showDisassemblyAt(start, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isListingStale() && view->lineCount() > 1; }, 5000));
    }
    std::unique_ptr<GUIBuilder> builder;
    DisassemblyWindow *disassembly = nullptr;
};

TEST_F(DisassemblyMenuTest, TheMenuHoldsTheListingSettingsAndCommandsAndItsSettingsRefetchTheListing)
{
    uint64_t start = 0;
    ASSERT_NO_FATAL_FAILURE(listFunctionAtTheStop(start));
    DisassemblyCodeEdit *view = disassembly->view();
    ASSERT_TRUE(hasLabelLine(view)) << view->bufferText().toStdString();

    QStringList shown;
    QList<QAction *> items;
    QList<bool> checks;
    ASSERT_TRUE(withContextMenu(view, [&](QMenu *menu) {
        shown = entries(menu);
        items = menu->actions();
        for (QAction *action : menu->actions().mid(0, 2))
            checks << (action->isCheckable() && action->isChecked());
        saveWindowScreenshot(menu);
    }));
    EXPECT_EQ(checks, QList<bool>({true, true})) << "both listing settings are on";
    for (const char *command : {"BreakpointToggle", "Debug.RunToCursor", "Debug.SetNextStatement"})
        EXPECT_TRUE(items.contains(menuAction(command))) << command;
    EXPECT_TRUE(shown.contains("Refresh"));
    EXPECT_FALSE(shown.join('|').contains("Disassembly Mode")) << "a Thumb-only core has no modes";
    EXPECT_TRUE(shown.join('|').contains("Folding > ")) << "the listing folds by default";

    // The first entry is the label setting: unticking it lists the code without its labels.
    ASSERT_TRUE(withContextMenu(view, [](QMenu *menu) { menu->actions().at(0)->trigger(); }));
    EXPECT_FALSE(settingOn("Environment/Debugger/Disassembly Show Labels"));
    EXPECT_TRUE(settingOn("Environment/Debugger/Disassembly Show Source"));
    EXPECT_FALSE(hasLabelLine(view)) << view->bufferText().toStdString();
    EXPECT_EQ(view->lineAddress(view->caretPosition().line), qint64(start)) << "the listing stays at main";

    // Refresh lists the same code again from a cleared cache.
    const QString before = view->bufferText();
    ASSERT_TRUE(withContextMenu(view, [](QMenu *menu) { entry(menu, "Refresh")->trigger(); }));
    EXPECT_EQ(view->bufferText(), before);
}

TEST_F(DisassemblyMenuTest, TheSessionsListingIndentsItsInstructionsAndFoldsThemUnderTheirSourceLines)
{
    uint64_t start = 0;
    ASSERT_NO_FATAL_FAILURE(listFunctionAtTheStop(start));
    DisassemblyCodeEdit *view = disassembly->view();
    const QString listing = view->bufferText();
    const QStringList lines = listing.split('\n');
    DisassemblyCodeEditParser parser;
    int instructions = 0, foldedUnderSource = 0;
    QString header;
    qint64 previous = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const CodeEditLine *model = view->lines.line(i);
        const qint64 address = view->lineAddress(i);
        if (address < 0) {
            if (!line.startsWith(' '))
                header = line;
            continue;
        }
        ++instructions;
        EXPECT_GT(address, previous) << "line " << i << " " << line.toStdString();
        previous = address;
        EXPECT_TRUE(line.startsWith("    ") && line.at(4) != ' ') << line.toStdString();
        EXPECT_TRUE(parseOne(parser, line).styled.startsWith("‹4›")) << line.toStdString();
        if (header.isEmpty())
            continue; // code listed before the function's first label or source line folds nowhere
        EXPECT_EQ(model->foldLevel, 1) << "line " << i << " " << line.toStdString();
        if (!header.startsWith('<') && !header.startsWith("---"))
            ++foldedUnderSource;
    }
    EXPECT_EQ(view->lineAddress(view->caretPosition().line), qint64(start)) << listing.toStdString();
    EXPECT_GT(instructions, 4) << listing.toStdString();
    EXPECT_GT(foldedUnderSource, 0) << "instructions fold under the source lines they come from\n"
                                    << listing.toStdString();
    saveWindowScreenshot(view);
}

TEST_F(DisassemblyMenuTest, WithoutADebuggerNoMenuOpens)
{
    ASSERT_EQ(arm->debugger(), nullptr) << "no session, no debugger";
    EXPECT_FALSE(withContextMenu(disassembly->view(), [](QMenu *) {}));
}

TEST_F(DisassemblyMenuTest, InstructionRunsFoldUnderTheirLabelOrSourceLineAndTheGutterFollowsItsSetting)
{
    DisassemblyCodeEdit *view = disassembly->view();
    view->setLines({"    00000000  movs r0, #0", "<main>", "    00000002  push {r7, lr}", "    00000004  add r7, sp, #0",
                    "--- main.c -- 3 ---", "int x = 1;", "    00000006  movs r3, #1", "<empty>", "<last>",
                    "    00000008  bx lr"});
    const struct
    {
        int line, kind, level;
    } folds[] = {
        {0, CodeEditLine::NoFold, 0},     // indented lines before any header stay unmarked
        {1, CodeEditLine::FoldStart, 0},  // a label opens its block
        {2, CodeEditLine::InsideFold, 1},
        {3, CodeEditLine::FoldEnd, 1},    // the last line of the block closes it
        {4, CodeEditLine::NoFold, 0},     // a header followed by another header folds nothing
        {5, CodeEditLine::FoldStart, 0},
        {6, CodeEditLine::FoldEnd, 1},
        {7, CodeEditLine::NoFold, 0},
        {8, CodeEditLine::FoldStart, 0},
        {9, CodeEditLine::InsideFold, 1}, // the listing's last block gets no end
    };
    for (const auto &fold : folds) {
        const CodeEditLine *line = view->lines.line(fold.line);
        EXPECT_EQ(line->foldKind(), fold.kind) << "line " << fold.line;
        EXPECT_EQ(line->foldLevel, fold.level) << "line " << fold.line;
    }
    // The visible-space marks indent; spaces beyond Latin-1 do not.
    view->setLines({"<f>", QString::fromUtf8("\u00B7\u00B7\u00BB movs r0, #0"),
                    QString::fromUtf8("\u2003\u2003\u2003\u2003bx lr")});
    EXPECT_EQ(view->lines.line(0)->foldKind(), CodeEditLine::FoldStart);
    EXPECT_EQ(view->lines.line(1)->foldKind(), CodeEditLine::FoldEnd);
    EXPECT_EQ(view->lines.line(2)->foldKind(), CodeEditLine::NoFold);
    EXPECT_TRUE(view->isFoldingEnabled());
    setSetting("Environment/Debugger/Disassembly Show Folds", "No");
    EXPECT_FALSE(view->isFoldingEnabled());
    setSetting("Text Editor/Fold Gutter", "No");
    setSetting("Environment/Debugger/Disassembly Show Folds", "Yes");
    EXPECT_TRUE(view->isFoldingEnabled()) << "the editors' own fold setting does not count";
}
