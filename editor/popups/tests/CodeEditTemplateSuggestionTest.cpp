// Which code templates the text before the caret offers, and how a template's name is shown.
#include <popups/CodeEditTemplateSuggestion.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QList<CodeEditTemplate> templates = {
    {"for", "for loop", "for (|;;)\n{\n}"},
    {"if", "if", "if (|)"},
    {"#in", "#include", "#include <|>"},
    {"el", "else", "else\n{\n|\n}"},
    {"do", "do loop", "do\n{\n|\n} while ();"},
    {"", "while loop", "while (|)"},
};

struct Case {
    const char *beforeCaret;
    QStringList names;
    QList<int> matched;
};

class TemplateCollection : public ::testing::TestWithParam<Case>
{
};

TEST_P(TemplateCollection, OffersTheTemplatesTheTypedTailStarts)
{
    const Case &c = GetParam();
    QList<CodeEditSuggestion *> found;
    CodeEditTemplateSuggestion::collect(templates, QString::fromUtf8(c.beforeCaret), 2, found);
    QStringList names;
    QList<int> matched;
    for (CodeEditSuggestion *s : found) {
        std::unique_ptr<CodeEditTemplateSuggestion> t(static_cast<CodeEditTemplateSuggestion *>(s));
        names << t->name;
        matched << t->prefix;
        EXPECT_EQ(t->suffix, 0);
        EXPECT_EQ(t->iconIndex(), 16);
        EXPECT_FALSE(t->opensParameterList());
        EXPECT_TRUE(t->detail().isEmpty());
    }
    EXPECT_EQ(names, c.names) << c.beforeCaret;
    EXPECT_EQ(matched, c.matched) << c.beforeCaret;
}

INSTANTIATE_TEST_SUITE_P(
    TypedText, TemplateCollection,
    ::testing::Values(Case{"  fo", {"for loop"}, {2}},
                      // A tail shorter than the minimum matches nothing.
                      Case{"  f", {}, {}},
                      // "#" before the tail is a directive; a key that starts with "#" is not a word.
                      Case{"#if", {}, {}}, Case{"#in", {"#include"}, {3}},
                      Case{"el", {"else"}, {2}},
                      // The tail "do" of a longer word is no template's.
                      Case{"undo", {}, {}}, Case{"x = DO", {"do loop"}, {2}},
                      // Without a key the expansion's start is matched, the shortest tail first.
                      Case{"  wh", {"while loop"}, {2}}, Case{"whi", {"while loop"}, {3}},
                      // Templates come in their list's order.
                      Case{"(i", {}, {}}, Case{";if", {"if"}, {2}}, Case{"", {}, {}}));

TEST(TemplateSuggestion, ShowsItsNameAsRichText)
{
    const CodeEditTemplateSuggestion s(2, 0, {"ve", "vector<int>", "std::vector<int> |;"});
    EXPECT_EQ(s.text(), "vector&lt;int&gt;");
    EXPECT_EQ(s.expansion, "std::vector<int> |;");
}

} // namespace
