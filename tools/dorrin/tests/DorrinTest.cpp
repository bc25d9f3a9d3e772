// dorrin's command line from the installation: the usage text, the target listing and the
// messages of options and targets it cannot use.
#include "ToolRun.h"

#include <gtest/gtest.h>

TEST(DorrinTest, WithoutArgumentsOrWithHelpItPrintsTheUsage)
{
    for (const QStringList &arguments : {QStringList{}, QStringList{"-target", "sim", "-help"}}) {
        const ToolResult result = runTool("dorrin", arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.err.contains("\nUsage: dorrin [options] [files...]\n")) << result.err.constData();
        EXPECT_TRUE(result.err.contains("    dorrin -target \"sim\" -solution MySolution.duz -project MyProject"));
        // The GDB-server target needs no solution: it fills the example of a bare load file.
        EXPECT_TRUE(result.err.contains("    dorrin -target gdbserver MyApp.hex\n\n")) << result.err.constData();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST(DorrinTest, ListsTargetsAsTheWholeRequest)
{
    const ToolResult result = runTool("dorrin", {"-listtargets"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "\nHalvane Target Interfaces\n-----------------------------\n\nDefault Target Interfaces\n"
                          "-------------------------\nsim\ngdbserver\n\n");
    EXPECT_EQ(result.err, "");
    const ToolResult none = runTool("dorrin", {"-quiet"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "error: no target interface specified (use -target)\n\n");
}

TEST(DorrinTest, RefusesWhatItCannotUse)
{
    struct Case
    {
        QStringList arguments;
        const char *message;
    };
    const Case cases[] = {
        {{"-target", "board"}, "error: unknown target \"board\"\n\nHalvane Target Interfaces\n"},
        {{"-target", "gdbserver", "-setprop", "Port"}, "error: format for option should be \"-setprop PROPERTY=VALUE\""},
        {{"-target", "gdbserver", "-setprop", "=5"}, "error: format for option should be \"-setprop PROPERTY=VALUE\""},
        {{"-target", "gdbserver", "-setprop", "Port="}, "error: format for option should be \"-setprop PROPERTY=VALUE\""},
        {{"-target", "gdbserver", "-setprop", "Speed=5"}, "error: unknown property: Speed\n"},
        {{"-target", "gdbserver", "-filetype", "tiff"}, "error: unknown file type \"tiff\"\n"},
        {{"-bogus"}, "dorrin: error: unrecognised option -bogus"},
        // Another machine's program never reaches the ARM target.
        {{"-target", "sim", "/bin/true"}, "error: /bin/true not an ARM elf file\n"},
    };
    for (const Case &c : cases) {
        const ToolResult result = runTool("dorrin", c.arguments);
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.constData();
    }
}

TEST(DorrinTest, ListsTheTargetsPropertiesWithTheirValues)
{
    const ToolResult result =
        runTool("dorrin", {"-target", "gdbserver", "-setprop", "Port=4321", "-setprop", "Host=a=b", "-listprops"});
    EXPECT_EQ(result.status, 0) << result.err.constData();
    EXPECT_TRUE(result.out.startsWith("\"gdbserver\" Properties:\n\n")) << result.out.constData();
    EXPECT_TRUE(result.out.contains("  Name:        Port\n  Description: The port number to use to connect to the GDB "
                                    "server.\n  Value      : 4321\n\n"))
        << result.out.constData();
    EXPECT_TRUE(result.out.contains("  Value      : a=b\n")) << result.out.constData();
}
