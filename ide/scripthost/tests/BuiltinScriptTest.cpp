// The built-in "Script"/"WScript" object and the IDE's "Debug" object, outside a main window.
#include <script/tests/ESTestContext.h>
#include <scripthost/BuiltinScript.h>
#include <scripthost/DebugScriptObjectClass.h>
#include <script/hosts/DebugObject.h>
#include <console/JavaScriptConsole.h>
#include <script/ESMemberDescriptor.h>

#include <gtest/gtest.h>

TEST(BuiltinScriptObject, OneObjectUnderTwoNamesWithEchoAndArguments)
{
    ESTestContext context;
    BuiltinScript script;
    EXPECT_STREQ(script.className(), "Object");
    const char *arguments[] = {"-v", "two words"};
    installBuiltinScript(&script, context.c, 2, arguments);
    // A property set through one name is read through the other, which shows one object and not
    // two equal ones.
    EXPECT_EQ(context.run("Script.x = 1; WScript.x + ' ' + (Script == WScript)"), "1 true");
    EXPECT_EQ(context.run("WScript.Arguments.length + ':' + WScript.Arguments.join('|')"), "2:-v|two words");
    EXPECT_EQ(script.argumentsArray()->esClass, context.c->arrayClass);
    EXPECT_EQ(context.run("WScript.Echo.help"),
              "<b>WScript.Echo(s)</b> echos string <i>s</i> to the output terminal.");

    // The same C++ object is installed a second time, in another context and with no arguments.
    ESTestContext empty;
    installBuiltinScript(&script, empty.c, 0, nullptr);
    EXPECT_EQ(empty.run("Script.Arguments.length"), "0");

    EXPECT_EQ(empty.run("Script.Echo('nowhere')"), "undefined") << "without a console nothing is printed";
    JavaScriptConsole console(nullptr);
    // Echo finds its console through this global, which a main window would otherwise have to
    // provide.
    javaScriptConsole = &console;
    EXPECT_EQ(empty.run("Script.Echo(42); WScript.Echo('a\\nb')"), "undefined");
    QStringList lines;
    for (int i = 0; i < console.lineCount(); ++i)
        lines << console.lineText(i);
    // The line break inside 'a\nb' splits one Echo into two console lines.
    EXPECT_EQ(lines, QStringList({">42", "a", "b", ""})) << "one log line per line of the text";
    // The console is a local of this test; left set, the global would dangle for the tests that
    // follow.
    javaScriptConsole = nullptr;

    // A member the class does not serve is refused in the calling script.
    ESMemberDescriptor stray;
    esDefineBuiltinMember(&stray, "Stray", "Script.prototype.Stray", 0, 0, 2, "");
    // Hangs the stray member on the arguments array with the script object as its handler, so the
    // call does reach BuiltinScript::call, with a signature it has no case for. The array is the
    // one made by the second installation, which is why the member is found in that context.
    empty.c->newBuiltinFunction(script.argumentsArray(), &stray, empty.c->functionPrototype, &script);
    EXPECT_EQ(empty.run("Script.Arguments.Stray()"), "RangeError: bad signature in BuiltinScript::call");
}

TEST(DebugObject, TheIDEAnswersEvaluateAndGetfunctionAndRefusesTheRest)
{
    ESTestContext context;
    DebugScriptObjectClass handler;
    installDebugScriptObject(context.c, &handler);
    // Counts what for-in visits: 0 although the members exist, as the next check shows.
    EXPECT_EQ(context.run("var n = []; for (var k in Debug) n.push(k); n.length"), "0") << "members are not enumerable";
    // The two typeof texts and the length are joined into one string, so the final 2 is the number
    // of parameters breakline declares.
    EXPECT_EQ(context.run("typeof Debug.breakexpr + typeof Debug.getfunction + Debug.breakline.length"),
              "functionfunction2");
    EXPECT_EQ(context.run("Debug.wait.help"), "<b>Debug.wait(ms)</b> wait <i>ms</i> millseconds for a breakpoint "
                                              "and return the number of the breakpoint that hit.");
    EXPECT_EQ(context.run("Debug.getlinenumber.help"), "<b>Debug.getlineumber()</b> return located linenumber.");
    EXPECT_TRUE(context.run("Debug.print.help").contains("<i>x</i> hexadecimal."));
    // A script error of the plain Error class, as a script's own throw would give.
    for (const char *call : {"Debug.go()", "Debug.stepout()", "Debug.breakline('main.c', 3)"})
        EXPECT_EQ(context.run(QLatin1String(call)), "Error: Not supported") << call;
    // Without a stopped target nothing is evaluated: the call gives back its argument.
    EXPECT_EQ(context.run("Debug.evaluate('x + 1')"), "x + 1");
    // The brackets make an empty string visible; an undefined result would read [undefined].
    EXPECT_EQ(context.run("'[' + Debug.getfunction(0x100) + ']'"), "[]");
}

