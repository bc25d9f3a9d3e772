#include "ESTestContext.h"

#include <script/hosts/WScriptESClass.h>

#include <gtest/gtest.h>

TEST(WScriptObject, EchoWritesItsTextToStandardOutputWithoutALineEnd)
{
    ESTestContext context;
    WScriptESClass wscript;
    wscript.install(context.c);
    testing::internal::CaptureStdout();
    const QString result = context.run("WScript.Echo('sum: ' + (1 + 2)); WScript.Echo(4)");
    const std::string written = testing::internal::GetCapturedStdout();
    EXPECT_EQ(written, "sum: 34");
    EXPECT_EQ(result, "undefined");
    EXPECT_EQ(context.run("typeof WScript.Echo"), "function");
}
