/*
 * Checks the PRIVATE list collector in two ways. A table of token lists fixes its result, the
 * arguments it appends and where it leaves the position. Then one CMake text is read twice, by
 * cmake itself through its code model and by a small tokenizer feeding the collector, and the
 * values are compared command by command. The second check needs a cmake program that can
 * configure a C project with Ninja.
 */
#include "CMakeArgumentLists.h"
#include "CMakeCodeModel.h"
#include "PeerProgram.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ArgumentCase
{
    QStringList tokens; // the first one is the target name
    bool result;
    QStringList arguments;
    int endIndex; // where the position ends
};

class PrivateArgumentCases : public ::testing::TestWithParam<ArgumentCase>
{
};

TEST_P(PrivateArgumentCases, CollectsUpToTheClosingParenthesis)
{
    const ArgumentCase &c = GetParam();
    QStringList arguments;
    QStringList::const_iterator position = c.tokens.cbegin();
    EXPECT_EQ(collectPrivateArguments(c.tokens, position, arguments), c.result);
    EXPECT_EQ(arguments, c.arguments);
    // The end index counts on failure as well, since a caller goes on from there: {"app",
    // "PRIVATE"} runs out of tokens and ends at 2, the end, while {"app", "PUBLIC", "A", ")"}
    // stops at 1, on the token that did not match.
    EXPECT_EQ(position - c.tokens.cbegin(), c.endIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, PrivateArgumentCases,
    ::testing::Values(ArgumentCase{{"app", "PRIVATE", "A", "B", ")", "next"}, true, {"A", "B"}, 5},
                      ArgumentCase{{"app", "PUBLIC", "A", ")"}, false, {}, 1},
                      ArgumentCase{{"app", "private", "A", ")"}, false, {}, 1},
                      ArgumentCase{{"app", "PRIVATE"}, false, {}, 2},
                      ArgumentCase{{"app"}, false, {}, 1},
                      ArgumentCase{{"app", "PRIVATE", "A", "B"}, true, {"A", "B"}, 4},
                      ArgumentCase{{"app", "PRIVATE", ")"}, true, {}, 3}));

// The token rule of the explorer's CMake reader: white space separates, a run of word characters
// is one token, any other character is a token by itself.
QStringList cmakeTokens(const QString &text)
{
    // With "=", "$" and the braces among the word characters, VERSION=${PROJECT_NAME} stays one
    // token. Parentheses are absent, so "app)" splits into "app" and ")", which the collector
    // needs to find the end of a list.
    static const QString wordCharacters = QStringLiteral("_.$/\\~=+[]*?-!^:{}");
    auto isWord = [](QChar c) {
        return (c.unicode() < 128 && c.isLetterOrNumber()) || wordCharacters.contains(c);
    };
    QStringList tokens;
    for (int i = 0; i < text.size();) {
        if (text.at(i).isSpace()) {
            ++i;
        } else if (isWord(text.at(i))) {
            int start = i;
            while (i < text.size() && isWord(text.at(i)))
                ++i;
            tokens.append(text.mid(start, i - start));
        } else {
            tokens.append(text.at(i++));
        }
    }
    return tokens;
}

TEST(CMakeArgumentListsTest, MatchesCMakeCodeModel)
{
    QTemporaryDir directory;
    QString source = directory.filePath("src");
    QDir().mkpath(source);
    const QByteArray lists = "cmake_minimum_required(VERSION 3.20)\n"
                             "project(demo C)\n"
                             "add_executable(app main.c)\n"
                             "# quenmark section begin\n"
                             "target_sources(app PRIVATE extra.c sub/more.c)\n"
                             "target_compile_definitions(app PRIVATE FOO=1 BAR VERSION=${PROJECT_NAME})\n"
                             "target_include_directories(app PRIVATE inc sub/dir)\n"
                             "target_compile_options(app PRIVATE -Wall -O2)\n"
                             "# quenmark section end\n";
    QFile file(source + "/CMakeLists.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lists);
    file.close();
    for (const char *name : {"main.c", "extra.c", "sub/more.c"}) {
        // sub/more.c needs its directory first, because opening a file for writing does not create
        // one.
        QDir().mkpath(QFileInfo(source + '/' + name).path());
        // Opening for writing creates the empty source, which cmake wants to find when it
        // generates.
        QFile(source + '/' + name).open(QIODevice::WriteOnly);
    }
    QMap<QString, QStringList> cmake = cmakeCodeModel(source, directory.filePath("build"));

    QMap<QString, QStringList> collected;
    QStringList tokens = cmakeTokens(QString::fromUtf8(lists));
    for (auto position = tokens.cbegin(); position != tokens.cend();) {
        QString command = *position++;
        // The checks run left to right and the third one moves the position, so when "app" is
        // reached it stands on the target name, as the collector requires. On a mismatch the loop
        // goes on from wherever the position stopped.
        if (!command.startsWith("target_") || position == tokens.cend() || *position != "(" ||
            ++position == tokens.cend() || *position != "app")
            continue;
        ASSERT_TRUE(collectPrivateArguments(tokens, position, collected[command])) << command.toStdString();
    }
    // One entry for each target_ command in the text; add_executable does not start with "target_"
    // and is passed over.
    ASSERT_EQ(collected.size(), 4);
    // The code model files each value under the command that added it, so main.c, which came from
    // add_executable, is not in this list.
    EXPECT_EQ(collected["target_sources"], cmake["target_sources"]);
    EXPECT_EQ(collected["target_compile_options"], cmake["target_compile_options"]);
    QStringList includes;
    for (const QString &include : collected["target_include_directories"])
        includes.append(source + '/' + include);
    EXPECT_EQ(includes, cmake["target_include_directories"]);
    // cmake sorts the definitions and expands variable references; the explorer keeps them as written.
    QStringList definitions = collected["target_compile_definitions"];
    // The project is named demo in the text above, so VERSION=${PROJECT_NAME} becomes
    // VERSION=demo.
    definitions.replaceInStrings("${PROJECT_NAME}", "demo");
    definitions.sort();
    EXPECT_EQ(definitions, cmake["target_compile_definitions"]);
}

} // namespace
