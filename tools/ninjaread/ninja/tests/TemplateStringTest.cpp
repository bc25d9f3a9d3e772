// Templates and the scopes they are evaluated in.
#include <gtest/gtest.h>

#include "BindingEnv.h"
#include "Rule.h"
#include "TemplateString.h"

using namespace ninja;

namespace {

// Neighbouring texts join into one token: "ab" and "c" count as one, and the reference between
// them and "d" makes three.
TEST(TemplateString, PiecesMergeAndPrint)
{
    TemplateString value;
    EXPECT_EQ(value.bracketedForm(), "");
    value.addText("ab", 2);
    value.addText("c", 1);
    EXPECT_EQ(value.tokenCount(), 1u);
    value.addReference("in", 2);
    value.addText("d", 1);
    EXPECT_EQ(value.tokenCount(), 3u);
    EXPECT_EQ(value.bracketedForm(), "[abc][$in][d]");
    // The source form puts braces around the name; without them the following "d" would read as
    // part of it.
    EXPECT_EQ(value.sourceText(), "abc${in}d");

    TemplateString reference;
    reference.addReference("x", 1);
    EXPECT_EQ(reference.bracketedForm(), "[$x]");
    // The copy must keep its own tokens when the original is cleared.
    const TemplateString copy = value;
    value.clear();
    EXPECT_EQ(copy.bracketedForm(), "[abc][$in][d]");
}

// A name is looked up in the given scope first and then in the one around it, so "b" comes from
// top through inner. The unbound "none" adds nothing.
TEST(TemplateString, EvaluatesAgainstScopeChain)
{
    BindingEnv top;
    top.addBinding("a", "top-a");
    top.addBinding("b", "top-b");
    BindingEnv inner(&top);
    inner.addBinding("a", "inner-a");
    TemplateString value;
    value.addReference("a", 1);
    value.addText("/", 1);
    value.addReference("b", 1);
    value.addReference("none", 4);
    EXPECT_EQ(value.evaluate(inner), "inner-a/top-b");
    EXPECT_EQ(value.evaluate(top), "top-a/top-b");

    std::string out;
    // The full value "inner-a/top-b" has 13 characters: a limit of 5 fails, and a limit of exactly
    // 13 still succeeds.
    EXPECT_FALSE(value.evaluateWithin(inner, 5, out));
    EXPECT_TRUE(value.evaluateWithin(inner, 13, out));
}

// Lookup order for an edge's variable: its own binding, then the rule's value, then the enclosing
// scope, and empty text when none has it. The steps below add or leave out one source at a time.
TEST(BindingEnv, RuleValueSitsBetweenOwnAndEnclosingBindings)
{
    BindingEnv top;
    top.addBinding("v", "enclosing");
    BindingEnv edge(&top);
    TemplateString ruleValue;
    ruleValue.addText("rule", 4);
    EXPECT_EQ(edge.lookupWithRuleValue("v", &ruleValue, edge), "rule");
    EXPECT_EQ(edge.lookupWithRuleValue("v", nullptr, edge), "enclosing");
    edge.addBinding("v", "own");
    EXPECT_EQ(edge.lookupWithRuleValue("v", &ruleValue, edge), "own");
    BindingEnv alone;
    EXPECT_EQ(alone.lookupWithRuleValue("v", nullptr, alone), "");
}

TEST(BindingEnv, RulesAreFoundOutwards)
{
    // Two rules share the name "cc", so the checks compare addresses to tell which was found.
    Rule outer("cc");
    Rule shadow("cc");
    Rule other("ld");
    BindingEnv top;
    top.addRule(&outer);
    top.addRule(&other);
    BindingEnv sub(&top);
    EXPECT_EQ(sub.lookupRule("ld"), &other);
    // The local lookup stops at the scope itself and does not see the outer rule.
    EXPECT_EQ(sub.lookupLocalRule("ld"), nullptr);
    sub.addRule(&shadow);
    EXPECT_EQ(sub.lookupRule("cc"), &shadow);
    // The inner rule hides the outer one from sub alone; top still finds its own.
    EXPECT_EQ(top.lookupRule("cc"), &outer);
    EXPECT_EQ(sub.lookupRule("nope"), nullptr);
}

TEST(Rule, ReservedNamesAreExact)
{
    for (const char *name : {"command", "depfile", "dyndep", "description", "deps", "generator", "pool", "restat",
                             "rspfile", "rspfile_content", "msvc_deps_prefix"})
        EXPECT_TRUE(Rule::isRuleVariable(name)) << name;
    // A trailing space or a different case is enough to fail, and "in" and "out" are not rule
    // variables.
    for (const char *name : {"command ", "Command", "POOL", "in", "out", ""})
        EXPECT_FALSE(Rule::isRuleVariable(name)) << name;
    Rule rule("r");
    TemplateString first, second;
    first.addText("1", 1);
    second.addText("2", 1);
    rule.addBinding("command", first);
    // Binding a name again replaces its value, so "2" is found; a name never bound gives null.
    rule.addBinding("command", second);
    ASSERT_TRUE(rule.binding("command"));
    EXPECT_EQ(rule.binding("command")->bracketedForm(), "[2]");
    EXPECT_EQ(rule.binding("depfile"), nullptr);
}

}  // namespace
