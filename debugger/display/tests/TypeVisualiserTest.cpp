// Which element of a type-interpretation document describes a type name: exact names before
// patterns, "*" arguments, the empty-argument form and white space as written.
#include "MemorySnapshotEvaluator.h"
#include "QtPrinters.h"
#include "XMLDocument.h"
#include "XMLElement.h"

#include <gtest/gtest.h>

namespace {

class VisualisedSnapshot : public MemorySnapshotEvaluator
{
public:
    XMLElement *visualiserDocument() override { return document.root; }
    XMLDocument document;
};

TEST(TypeVisualiserTest, ExactNamesThenPatterns)
{
    VisualisedSnapshot evaluator;
    QStringList parts;
    EXPECT_EQ(evaluator.findTypeVisualiser(QStringLiteral("Foo<int>"), parts), nullptr);
    ASSERT_TRUE(evaluator.document.parse("<Types>"
                                         "<List Name=\"Foo&lt;*,Bar&lt;char&gt; &gt;\" Tag=\"tight\"/>"
                                         "<List Name=\"Foo&lt;*, Bar&lt;char&gt; &gt;\" Tag=\"pattern\"/>"
                                         "<Tuple Name=\"Foo&lt;&gt;\" Tag=\"any\"/>"
                                         "<Expr Name=\"Foo\" Tag=\"bare\"/>"
                                         "<String Name=\"Foo&lt;long&gt;\" Tag=\"exact\"/>"
                                         "</Types>"));
    const struct { const char *type, *tag; QStringList parts; } cases[] = {
        {"Foo<int, Bar<char> >", "pattern", {"Foo", "int", " Bar<char> "}},
        {"Foo<short>", "any", {"Foo", "short"}},
        {"Foo<long>", "exact", {"Foo<long>"}},
        {"Foo", "bare", {"Foo"}},
        {"Other<int>", nullptr, {"Other", "int"}},
        {"Plain", nullptr, {}},
        // The template name too is taken as written, and a nested type is no instance.
        {"Foo <short>", nullptr, {"Foo ", "short"}},
        {"Foo<short>::Node", nullptr, {}},
    };
    for (const auto &c : cases) {
        parts.clear();
        XMLElement *found = evaluator.findTypeVisualiser(QString::fromLatin1(c.type), parts);
        if (!c.tag) {
            EXPECT_EQ(found, nullptr) << c.type;
        } else {
            ASSERT_NE(found, nullptr) << c.type;
            EXPECT_STREQ(found->attribute("Tag"), c.tag) << c.type;
        }
        EXPECT_EQ(parts, c.parts) << c.type;
    }
}

} // namespace
