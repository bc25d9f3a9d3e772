// The immediate window: outside a debug session a calculator in the chosen size and radix, with
// the Size and Radix menus; at a stop of the example on the simulator the debugger evaluates the
// lines in the selected frame, and the script console's Debug.evaluate builds value trees there.
#include <debug/tests/window/DebugWindowFixture.h>

#include <console/DebugImmediateConsole.h>
#include <console/DebugImmediateWindow.h>
#include <console/JavaScriptConsole.h>
#include <base/core/ProductInformation.h>
#include <gui/menus/CorvelPopupMenu.h>

#include <console/tests/window/ConsoleTyping.h>

namespace {
// Submenu titles, and for each submenu the checked entry.
QStringList menuOutline(QMenu *menu)
{
    QStringList outline;
    for (QAction *action : menu->actions()) {
        if (!action->menu())
            continue;
        QString checked;
        for (QAction *entry : action->menu()->actions())
            if (entry->isChecked())
                checked = entry->text();
        outline << action->text() + (checked.isEmpty() ? QString() : ":" + checked);
    }
    return outline;
}

class ImmediateCalculatorTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (EnvironmentPropertyValue *history =
                settings.builtinValue(QStringLiteral("Environment/Debug Immediate Window/Console History")))
            history->setValue(QStringList());
        immediate = std::make_unique<DebugImmediateWindow>("&Immediate", QIcon(), "DebugImmediateWindow", window.get(),
                                                           "$ide_immediate_window");
        immediate->resize(500, 300);
        immediate->show();
        console = immediate->console();
    }
    std::unique_ptr<DebugImmediateWindow> immediate;
    DebugImmediateConsole *console = nullptr;
};
} // namespace

TEST_F(ImmediateCalculatorTest, ValuesArePrintedInTheChosenSizeAndRadix)
{
    EXPECT_EQ(immediate->defaultDockSite("Edit"), "DockBottom");
    EXPECT_EQ(immediate->focusProxy(), console);
    const struct {
        const char *choose; // slots of the console
        const char *line;
        const char *printed;
    } cases[] = {
        {"", "0x10 + 1", "0x00000011"},          // Long, hexadecimal
        {"showAsDecimal()", "-2", "-2"},
        {"showAsByte()", "255", "-1"},           // a signed byte
        {"showAsUnsigned()", "255", "255"},
        {"showAsShort()", "-1", "65535"},
        {"showAsBinary()", "5", "0b0000000000000101"},
        {"showAsOctal()", "8", "0000010"},
        {"showAsUnsigned()", "65537", "1"},     // cut to the short
        {"showAsLongLong()", "-1", "18446744073709551615"},
    };
    for (const auto &c : cases) {
        if (*c.choose)
            QMetaObject::invokeMethod(console, QByteArray(c.choose).chopped(2).constData());
        EXPECT_EQ(enterLine(console, QLatin1String(c.line)).toStdString(), c.printed) << c.choose << " " << c.line;
    }
    EXPECT_EQ(console->lineText(1), "0x00000011") << "lines already printed stay as they were";
    EXPECT_EQ(enterLine(console, "(1 + 2").toStdString(), "')' expected") << "the parser's message";
}

TEST_F(ImmediateCalculatorTest, TheMenuOffersSizeAndRadixWithTheCurrentOnesCheckedAndTheHistory)
{
    std::unique_ptr<CorvelPopupMenu> menu(console->contextMenu());
    EXPECT_EQ(menuOutline(menu.get()), QStringList({"Size:Long", "Radix:Hexadecimal"}));
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    EXPECT_LT(texts.indexOf("Clea&r"), texts.indexOf("Size")) << "the log's own entries come first";
    EXPECT_GE(texts.indexOf("Clea&r"), 0);
    enterLine(console, "1");
    enterLine(console, "2");
    // Choosing entries calls the slots.
    menu.reset(console->contextMenu());
    for (QAction *action : menu->actions())
        if (action->menu())
            for (QAction *entry : action->menu()->actions())
                if (entry->text() == "Short" || entry->text() == "Unsigned")
                    entry->trigger();
    EXPECT_EQ(console->valueSize(), 2);
    EXPECT_EQ(console->valueRadix(), 11);
    menu.reset(console->contextMenu());
    EXPECT_EQ(menuOutline(menu.get()), QStringList({"Size:Short", "Radix:Unsigned", "History"}));
    menu.reset();
    // A right click shows the same menu.
    QStringList shown;
    closeWhenShown([&](QWidget *popup) {
        if (auto *shownMenu = qobject_cast<QMenu *>(popup))
            shown = menuOutline(shownMenu);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), console->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(console, &click);
    EXPECT_EQ(shown, QStringList({"Size:Short", "Radix:Unsigned", "History"}));

    // The history comes back with the next window, as after a restart.
    immediate = std::make_unique<DebugImmediateWindow>("&Immediate", QIcon(), "DebugImmediateWindow", window.get(),
                                                       "$ide_immediate_window");
    console = immediate->console();
    EXPECT_EQ(console->valueSize(), 4) << "sizes and radixes are not kept";
    QTest::keyClick(console, Qt::Key_Up);
    EXPECT_EQ(console->inputString(), "2");
    QTest::keyClick(console, Qt::Key_Up);
    EXPECT_EQ(console->inputString(), "1");
}

class ImmediateSessionTest : public DebugWindowTest
{
protected:
    // Steps into calls until the innermost frame is in the function.
    bool stepInto(const QString &function)
    {
        for (int steps = 0; steps < 8 && here().function != function; ++steps) {
            arm->debugStepIntoClicked();
            if (!stopped())
                return false;
        }
        return here().function == function;
    }
};

TEST_F(ImmediateSessionTest, AtAStopTheDebuggerEvaluatesInTheSelectedFrame)
{
    settings.builtinValue("Environment/Debug Immediate Window/Console History")->setValue(QStringList());
    setSetting("Environment/Debugger/Display Char Ptr As String", "Yes");
    DebugImmediateWindow immediate("&Immediate", QIcon(), "DebugImmediateWindow", arm.get(), "$ide_immediate_window");
    immediate.resize(500, 300);
    immediate.show();
    DebugImmediateConsole *console = immediate.console();
    JavaScriptConsole script(nullptr);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "print_value(\"count\"")));
    ASSERT_TRUE(stepInto("unsigned int next_count"));

    std::unique_ptr<CorvelPopupMenu> menu(console->contextMenu());
    EXPECT_EQ(menuOutline(menu.get()), QStringList({"Radix:Hexadecimal"})) << "no Size while stopped";
    // The C++ object the start-up code constructed: a structure in braces, its named member in the radix.
    EXPECT_EQ(enterLine(console, "counter"), "{count=0x00000003}");
    // A floating value in hexadecimal shows its bits; in decimal, its value.
    EXPECT_EQ(enterLine(console, "counter.count * 1.5"), "0x4012000000000000");
    console->showAsDecimal();
    EXPECT_EQ(enterLine(console, "counter.count * 2"), "6");
    EXPECT_EQ(enterLine(console, "counter.count * 1.5"), "4.5");
    EXPECT_EQ(enterLine(console, "nothing_here"), "nothing_here symbol not found");
    // A line with no expression prints nothing; one that does not parse prints the parser's message.
    const int lines = console->lineCount();
    EXPECT_EQ(enterLine(console, ""), "");
    EXPECT_EQ(console->lineCount(), lines + 1) << "only the next prompt";
    EXPECT_EQ(enterLine(console, "counter.count +"), "unexpected token TOKEN_EOL");
    // Debug.evaluate builds the same value as a script object.
    EXPECT_EQ(enterLine(&script, "var c = Debug.evaluate('counter'); typeof c + ' ' + c.count + ' ' + c.length"),
              "object 3 1");
    EXPECT_EQ(enterLine(&script, "Debug.evaluate('nothing here +')"), "") << "an expression that does not parse";
    // An ampersand and a symbol of the active project's executable give the symbol's address.
    EXPECT_EQ(enterLine(&script, "var a = Debug.evaluate('&main'); typeof a + ' ' + Debug.getfunction(a) + ' ' +"
                                 " (Debug.evaluate('& main ') == a)"),
              "number main true");

    ASSERT_TRUE(stepInto("void print_value"));
    EXPECT_EQ(enterLine(console, "label").toStdString(), "\"count\"") << "a char pointer as a string";
    // The script gets the characters themselves, without the quotes the console shows.
    EXPECT_EQ(enterLine(&script, "typeof Debug.evaluate('label') + ' ' + (Debug.evaluate('label') == 'count') + ' ' +"
                                 " Debug.evaluate('value')")
                  .toStdString(),
              "string true 4");
    saveWindowScreenshot(&immediate);

    arm->debugStopClicked();
    ASSERT_TRUE(waitUntil([&] { return arm->debugSessionState() == 0; }));
    menu.reset(console->contextMenu());
    EXPECT_EQ(menuOutline(menu.get()), QStringList({"Size:Long", "Radix:Decimal", "History"}))
        << "the calculator's Size is back once the session ends";
}

// The script's address of a symbol follows the width of the addresses the IDE shows, not the
// executable's class: eight bytes, least significant first, for 16 digits, else a number.
TEST_F(ImmediateSessionTest, AScriptGetsASymbolsAddressInTheFormOfTheShownAddresses)
{
    JavaScriptConsole script(nullptr);
    const int digits = addressDigits();
    ASSERT_EQ(digits, 8) << "the ARM IDE, over a 32-bit executable";
    EXPECT_EQ(enterLine(&script, "var n = Debug.evaluate('&main'); typeof n + ' ' + (n > 0)"), "number true");
    setAddressDigits(16);
    const QString bytes = enterLine(&script, "var b = Debug.evaluate('&main'); var v = 0;"
                                             " for (var i = 7; i >= 0; --i) v = v * 256 + b[i];"
                                             " typeof b + ' ' + b.length + ' ' + (v == n)");
    setAddressDigits(digits);
    EXPECT_EQ(bytes, "object 8 true");
}

TEST_F(ImmediateSessionTest, WithoutADebuggerALineInDebuggerModeEvaluatesNothing)
{
    DebugImmediateWindow immediate("&Immediate", QIcon(), "DebugImmediateWindow", arm.get(), "$ide_immediate_window");
    immediate.show();
    DebugImmediateConsole *console = immediate.console();
    EXPECT_EQ(enterLine(console, "1 + 1"), "0x00000002") << "the calculator";
    // Stopped as far as the window knows, with no program the debugger was made for.
    arm->setMode(3);
    ASSERT_EQ(arm->debugger(), nullptr);
    const int lines = console->lineCount();
    EXPECT_EQ(enterLine(console, "1 + 1"), "") << "neither the debugger nor the calculator";
    EXPECT_EQ(console->lineCount(), lines + 1);
    std::unique_ptr<CorvelPopupMenu> menu(console->contextMenu());
    EXPECT_EQ(menuOutline(menu.get()).value(0), "Radix:Hexadecimal") << "no Size: still the debugger's menu";
    arm->setMode(0);
    EXPECT_EQ(enterLine(console, "1 + 1"), "0x00000002");
}
