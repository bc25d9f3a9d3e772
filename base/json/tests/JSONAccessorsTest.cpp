#include "JSONAccessors.h"

#include <gtest/gtest.h>

using namespace JSON;

namespace {

const char *const document = R"({
  "a": [{"b": 1, "c": "one"}, {"b": 2}],
  "e": [],
  "o": {},
  "m": {"x": 5},
  "n": {"y": 6, "x": 7},
  "s": "text",
  "t": true,
  "": {"b": 9}
})";

// Every value that the path finds, written compact and joined with spaces.
QString written(const ArrayVector &values)
{
    QStringList texts;
    for (const Value *value : values)
        texts << value->toJson(true);
    return texts.join(' ');
}

} // namespace

TEST(JSONPaths, FindFollowsPathSyntax)
{
    const Value root(document);
    const struct { const char *path; const char *found; } cases[] = {
        {"a[0]b", "1"},
        {"a[1]b", "2"},
        {"a[0].b", ""},
        {"a[2]b", ""},
        {"a[-1]b", ""},
        {"a[x]", ""},
        {"a[*]b", "1"},
        {"a[*]c", "\"one\""},
        {"a[*]", "{\"b\":1,\"c\":\"one\"}"},
        {"a", "[{\"b\":1,\"c\":\"one\"},{\"b\":2}]"},
        {"a0]", ""},
        {"a[0", ""},
        {"e[*]", ""},
        {"o.*", ""},
        {"*.x", "5"},
        {"*.y", "6"},
        {"m.x", "5"},
        {"M.x", ""},
        {".b", "9"},
        {"s.x", ""},
        {"missing", ""},
    };
    for (const auto &c : cases) {
        const Value *found = root.find(c.path);
        EXPECT_EQ(found ? found->toJson(true) : QString(), QString(c.found)) << c.path;
    }
    EXPECT_TRUE(Value("{}").find("*") == nullptr);
}

TEST(JSONPaths, CollectFindsEveryMatch)
{
    const Value root(document);
    const struct { const char *path; const char *found; } cases[] = {
        {"a[*]b", "1 2"},
        {"a[*]c", "\"one\""},
        {"*.x", "5 7"},
        {"a[1]", "{\"b\":2}"},
        {"e[*]", ""},
        {"m.*", "5"},
        {"a[*]*", "1 \"one\" 2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(written(root.findAll(c.path)), QString(c.found)) << c.path;
}

TEST(JSONPaths, TypedFindsGiveEmptiesForOtherKinds)
{
    const Value root(document);
    EXPECT_EQ(root.findString("a[0]c"), "one");
    EXPECT_EQ(&root.findString("a[0]b"), &emptyString);
    EXPECT_EQ(root.findNumber("m.x"), 5.0);
    EXPECT_EQ(root.findNumber("s"), 0.0);
    EXPECT_TRUE(root.findBool("t"));
    EXPECT_FALSE(root.findBool("s"));
    EXPECT_EQ(root.findArray("a").size(), 2);
    EXPECT_EQ(&root.findArray("s"), &emptyArray);
    EXPECT_EQ(root.findObject("m").size(), 1);
    EXPECT_TRUE(isNullObject(root.findObject("missing")));
    EXPECT_FALSE(isNullObject(root.findObject("o")));
}

TEST(JSONMembers, LookUpFirstStepThenFind)
{
    const Value root(document);
    const ObjectMap &map = root.toObject();
    QString rest = "kept";
    EXPECT_EQ(lookupMember(map, "m", rest), map.value("m"));
    EXPECT_EQ(rest, "kept");
    EXPECT_EQ(lookupMember(map, "a[0]b", rest), map.value("a"));
    EXPECT_EQ(rest, "[0]b");
    EXPECT_EQ(lookupMember(map, "m.x", rest), map.value("m"));
    EXPECT_EQ(rest, "x");
    EXPECT_EQ(lookupMember(map, "*", rest), map.value(""));
    EXPECT_EQ(lookupMember(map, "", rest), nullptr);
    EXPECT_EQ(lookupMember(emptyObject, "*", rest), nullptr);

    EXPECT_TRUE(isNullObject(memberObject(map, "missing")));
    EXPECT_FALSE(isNullObject(memberObject(map, "o")));
    EXPECT_TRUE(memberObject(map, "o").isEmpty());
    EXPECT_EQ(memberArray(map, "a").size(), 2);
    EXPECT_EQ(memberString(map, "a[0]c"), "one");
    EXPECT_EQ(memberString(map, "missing", "none"), "none");
    EXPECT_EQ(memberString(map, "s", "none"), "text");
    EXPECT_EQ(memberNumber(map, "n.x"), 7.0);
    EXPECT_EQ(memberNumber(map, "n.z", -1.0), -1.0);
    EXPECT_TRUE(memberBool(map, "t"));
    EXPECT_TRUE(memberBool(map, "u", true));
    EXPECT_FALSE(memberBool(map, "u"));
}

TEST(JSONElements, IndexInRangeOrDefault)
{
    const Value root(R"([{"k": 1}, [2], "s", 4, true, 0, null])");
    const ArrayVector &array = root.toArray();
    EXPECT_EQ(objectAt(array, 0).size(), 1);
    EXPECT_TRUE(isNullObject(objectAt(array, 7)));
    EXPECT_EQ(arrayAt(array, 1).size(), 1);
    EXPECT_EQ(&arrayAt(array, -1), &emptyArray);
    EXPECT_EQ(stringAt(array, 2), "s");
    EXPECT_EQ(stringAt(array, 9, "d"), "d");
    EXPECT_EQ(numberAt(array, 3), 4.0);
    EXPECT_EQ(numberAt(array, -5, 2.5), 2.5);
    EXPECT_TRUE(boolAt(array, 3));
    EXPECT_TRUE(boolAt(array, 4));
    EXPECT_FALSE(boolAt(array, 5, true));
    EXPECT_FALSE(boolAt(array, 6));
    EXPECT_TRUE(boolAt(array, 100, true));
}
