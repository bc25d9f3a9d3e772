// Menu paths, keys and tips from a key scheme and a message scheme with menu definitions.
#include "DocGen.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Shares one loaded set of schemes among its tests. The loaders are static and fill state held by
// DocGen itself, so the tests can call the static functions or create their own DocGen and see the
// same items.
class DocGenSchemes : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static QTemporaryDir dir;
        const QString keys = dir.filePath(QStringLiteral("keys.xml"));
        const QString messages = dir.filePath(QStringLiteral("messages.xml"));
        write(keys, "<keyboard><keyscheme><item name=\"Break\"><key>Ctrl+Alt+B</key></item>"
                    "<item name=\"Save\"><key>Ctrl+S</key></item></keyscheme></keyboard>");
        write(messages, "<gui><messagescheme>"
                        "<item name=\"Break\"><text>Breakpoints</text><tip>Shows the &lt;breakpoints&gt;</tip></item>"
                        "<item name=\"Extra\"><text>Extra</text></item>"
                        "<item name=\"Bar\"><text>Bar</text></item>"
                        "<item name=\"Lonely\"><text>Lonely</text></item>"
                        "<item name=\"Named\"><text>Home</text></item>"
                        "</messagescheme>"
                        "<definemenu caption=\"&amp;Breakpoints\"><item name=\"Break\"/></definemenu>"
                        "<definemenu caption=\"&amp;Search\"><menu caption=\"Fin&amp;d Extras\"><item name=\"Extra\"/></menu></definemenu>"
                        "<definemenu caption=\"&amp;$(CORVEL_NAME) Tools\"><ifdef name=\"CORVEL_NAME\"><item name=\"Named\"/></ifdef></definemenu><definemenubar><item name=\"Bar\"/></definemenubar></gui>");
        DocGen::loadKeyScheme(nullptr, keys);
        DocGen::loadMessageScheme(nullptr, messages);
        // A scheme that does not exist is loaded last on purpose: the tests still expect
        // Ctrl+Alt+B and Ctrl+S, so a failed load must leave the keys read before it in place.
        DocGen::loadKeyScheme(nullptr, dir.filePath(QStringLiteral("missing.xml")));
    }
    // The function has to return void because ASSERT_TRUE leaves it with a plain return. That ends
    // only this helper; the caller carries on with its next statement.
    static void write(const QString &name, const char *text)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(DocGenSchemes, MenuPathsWalkUpToTheMenuDefinition)
{
    // The first part is the caption of the definemenu with its mnemonic ampersand removed, the
    // second the text of the item; here both happen to read Breakpoints.
    EXPECT_EQ(DocGen::menuPath(QStringLiteral("Break")), QStringLiteral("Breakpoints > Breakpoints"));
    // Extra sits two levels deep, so both captions precede its text, and the ampersand inside
    // "Fin&d" disappears as well.
    EXPECT_EQ(DocGen::menuPath(QStringLiteral("Extra")), QStringLiteral("Search > Find Extras > Extra"));
    testing::internal::CaptureStderr();
    // An item placed directly in a menu bar has no caption above it, so its path is just its own
    // text. Lonely has a text but no place in a menu, and Unknown has neither; both give an empty
    // path.
    EXPECT_EQ(DocGen::menuPath(QStringLiteral("Bar")), QStringLiteral("Bar"));
    EXPECT_EQ(DocGen::menuPath(QStringLiteral("Lonely")), QString());
    EXPECT_EQ(DocGen::menuPath(QStringLiteral("Unknown")), QString());
    const std::string debug = testing::internal::GetCapturedStderr();
    EXPECT_NE(debug.find("Unprocessed tagdefinemenubar"), std::string::npos) << debug;
    EXPECT_NE(debug.find("Can't find Lonely in any menu"), std::string::npos);
    EXPECT_NE(debug.find("Can't find Unknown in message scheme"), std::string::npos);
}

TEST_F(DocGenSchemes, CaptionsStayAsTheIdeReadsThemWhileTheProductNameFeedsConditionals)
{
    // The IDE loads the same file without expanding attributes, so the page names the menu as its source does;
    // the item inside the conditional on the product name is still found.
    DocGen doc;
    // Only the mnemonic ampersand is taken from the caption; the $(CORVEL_NAME) reference comes
    // through as it was written.
    EXPECT_EQ(DocGen::menuPath(QStringLiteral("Named")), QStringLiteral("$(CORVEL_NAME) Tools > Home"));
    EXPECT_EQ(doc.processMarkup(QStringLiteral("\\choose{Named}"), nullptr).toStdString(), "choose <b>$(CORVEL_NAME) Tools > Home</b>");
}

TEST_F(DocGenSchemes, InvocationTexts)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // With a menu path and a key both are named, and the second verb is lowered after "or": Press
    // becomes press.
    EXPECT_EQ(DocGen::chooseText(QStringLiteral("Break"), QStringLiteral("Choose"), QStringLiteral("Press")),
              QStringLiteral("Choose <b>Breakpoints > Breakpoints</b> or press <b>Ctrl+Alt+B</b>"));
    // Save has a key but no entry in the message scheme, so the sentence starts with the key and
    // its verb keeps its capital.
    EXPECT_EQ(DocGen::chooseText(QStringLiteral("Save"), QStringLiteral("Choose"), QStringLiteral("Press")), QStringLiteral("Press <b>Ctrl+S</b>"));
    EXPECT_EQ(DocGen::chooseText(QStringLiteral("Extra"), QStringLiteral("choosing"), QStringLiteral("pressing")),
              QStringLiteral("choosing <b>Search > Find Extras > Extra</b>"));
    // Without a path and without a key there is nothing to tell the reader, so the marker text is
    // returned and an error goes to standard output. An empty action name ends the same way with
    // its own message.
    EXPECT_EQ(DocGen::chooseText(QStringLiteral("Lonely"), QStringLiteral("Choose"), QStringLiteral("Press")), QStringLiteral("***ERROR***"));
    EXPECT_EQ(DocGen::chooseText(QString(), QStringLiteral("Choose"), QStringLiteral("Press")), QStringLiteral("***ERROR***"));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string debug = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("error: docgen: missing both menu path and accelerator for Lonely\n"), std::string::npos) << out;
    EXPECT_NE(out.find("error: docgen: choose has empty action name\n"), std::string::npos);
    // The two spaces are intended: the empty action name stands between them.
    EXPECT_NE(debug.find("Can't find  in message scheme"), std::string::npos);

    DocGen doc;
    // The paragraph tag is static and outlives a DocGen object, so it is set here rather than left
    // to whichever test ran before.
    DocGen::paragraphTag = QStringLiteral("p");
    // The capital in \Choosing carries over to the sentence, and its key is introduced by
    // "pressing". The path keeps a bare > in the \Choosing text, while \menu and \tip write theirs
    // escaped.
    EXPECT_EQ(doc.processMarkup(QStringLiteral("\\Choosing Break \\key Save \\tip Break \\menu Break"), nullptr).toStdString(),
              ("Choosing <b>Breakpoints > Breakpoints</b> or pressing <b>Ctrl+Alt+B</b><p><b>Ctrl+S</b> Shows the &lt;breakpoints&gt; "
                             "<b>Breakpoints &gt; Breakpoints</b></p>"));
}

} // namespace
