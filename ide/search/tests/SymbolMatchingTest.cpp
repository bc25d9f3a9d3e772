// The symbol filters mark symbols in the answer itself: the deepest matches of each branch for
// the workspace, scores with a budget (descendants first) for the document.
#include <search/SymbolMatching.h>

#include <base/json/JSONParser.h>
#include <base/json/JSONValue.h>

#include <gtest/gtest.h>

namespace {

// The caller owns the parsed tree. The filters write their marks into it, so each case parses a
// fresh one and no mark carries over.
std::unique_ptr<JSON::Value> parsed(const char *json)
{
    auto value = std::make_unique<JSON::Value>();
    JSON::Parser(QString::fromLatin1(json)).parse(*value);
    return value;
}

// The mark of the symbol at the path, 0 without one.
int mark(const JSON::Value &symbol, const char *path)
{
    // A missing mark and a stored 0 both read as 0, so the checks below cannot tell them apart.
    const JSON::Value *found = symbol.find(QLatin1String(path));
    return found ? int(found->toNumber()) : 0;
}

} // namespace

// A name matches when it holds all the words, in any order and case: "FooBar" and "barfoo" do,
// "foo" lacks "bar".
TEST(SymbolMatchingTest, WorkspaceMarksOnlyTheDeepestMatches)
{
    const QStringList words{"foo", "bar"};
    auto plain = parsed(R"({"name":"FooBar"})");
    EXPECT_TRUE(LanguageServer::markMatchingSymbols(*plain, words));
    EXPECT_EQ(mark(*plain, "match"), 1);
    auto partial = parsed(R"({"name":"foo"})");
    EXPECT_FALSE(LanguageServer::markMatchingSymbols(*partial, words));
    EXPECT_EQ(mark(*partial, "match"), 0);
    auto parent = parsed(R"({"name":"FooBar","children":[{"name":"x"},{"name":"barfoo"}]})");
    // The result is true although the parent's own mark is 0: it reports a match anywhere in the
    // branch, here the child "barfoo".
    EXPECT_TRUE(LanguageServer::markMatchingSymbols(*parent, words));
    EXPECT_EQ(mark(*parent, "match"), 0) << "a parent of a match stays unmarked";
    EXPECT_EQ(mark(*parent->findArray("children")[1], "match"), 1);

    auto leaves = parsed(R"({"name":"a","children":[{"name":"b"},{"name":"c","children":[{"name":"d"}]}]})");
    // Without words each name matches, so only depth decides. "a" and "c" have children and get 0,
    // "b" and "d" have none and get 1.
    LanguageServer::markMatchingSymbols(*leaves, {});
    const JSON::ArrayVector &children = leaves->findArray("children");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((QList<int>{mark(*leaves, "match"), mark(*children[0], "match"), mark(*children[1], "match"),
                          mark(*children[1]->findArray("children")[0], "match")}),
              (QList<int>{0, 1, 0, 1}))
        << "no words: every leaf and nothing else";
}

TEST(SymbolMatchingTest, DocumentScoresPrefixesAboveContainedNamesWithinTheBudget)
{
    const struct {
        const char *name;
        int score;
    } scores[] = {{"setValue", 2}, {"reset", 1}, {"value", 0}};
    for (const auto &s : scores) {
        auto symbol = parsed(QString(R"({"name":"%1"})").arg(s.name).toLatin1().constData());
        // The ranking takes the budget by reference and lowers it, so each name starts with a full
        // one.
        int budget = 100;
        EXPECT_EQ(LanguageServer::rankMatchingSymbols(*symbol, "set", {}, budget), s.score) << s.name;
        EXPECT_EQ(mark(*symbol, "match"), s.score) << s.name;
    }
    int budget = 100;
    auto any = parsed(R"({"name":"whatever"})");
    EXPECT_EQ(LanguageServer::rankMatchingSymbols(*any, "", {}, budget), 2) << "an empty query is a prefix";
    auto wordless = parsed(R"({"name":"setValue"})");
    // "setValue" starts with the query, but the extra word "colour" is not in it, and that alone
    // brings the score to 0.
    EXPECT_EQ(LanguageServer::rankMatchingSymbols(*wordless, "set", {"colour"}, budget), 0);

    const char *widget = R"({"name":"Widget","children":[{"name":"setValue"},{"name":"draw"}]})";
    auto parent = parsed(widget);
    budget = 100;
    EXPECT_EQ(LanguageServer::rankMatchingSymbols(*parent, "set", {}, budget), 2);
    EXPECT_EQ(mark(*parent, "match"), 2) << "a parent carries its best child's score";
    // Two symbols were marked, "setValue" and its parent "Widget", at one each: 100 - 2 = 98.
    // "draw" scores 0 and costs nothing.
    EXPECT_EQ(budget, 98);
    auto tight = parsed(widget);
    // Children are ranked before their parent, so the single unit goes to "setValue" and "Widget"
    // is left without a mark.
    budget = 1;
    LanguageServer::rankMatchingSymbols(*tight, "set", {}, budget);
    EXPECT_EQ(mark(*tight, "match"), 0) << "the child used the budget first";
    EXPECT_EQ(mark(*tight->findArray("children")[0], "match"), 2);
    auto none = parsed(widget);
    // With nothing left to spend, even a prefix match is neither marked nor reported.
    budget = 0;
    EXPECT_EQ(LanguageServer::rankMatchingSymbols(*none, "set", {}, budget), 0);
    EXPECT_EQ(mark(*none->findArray("children")[0], "match"), 0);
}
