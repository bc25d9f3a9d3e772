/*
 * Checks how version text is parsed, compared, ordered and printed, and how ranges and whole
 * requirements are judged. Most tests walk a table of literal cases, parse each text and compare
 * the outcome, with the input as the failure message. The recurring rule is that a part missing on
 * one side is left out of a comparison.
 */
#include <gui/packages/VersionRequirement.h>

#include <gtest/gtest.h>

TEST(VersionRequirement, PackageVersionsCompareOnlyThePartsBothSidesHave)
{
    // All three flags ask for more parts, but parts absent from the text are not padded with
    // zeros.
    EXPECT_EQ(versionToString(VersionNumber::parse("5"), true, true, true), "5");
    const VersionNumber full = VersionNumber::parse("1.2.3.beta.7");
    EXPECT_EQ(full.suffix, "beta");
    EXPECT_EQ(full.extra, 7);
    EXPECT_EQ(versionToString(full, true, false, false), "1.2.3");
    struct Case { const char *a, *b; int sign; };
    for (const Case &c : {Case{"1.2.3.alpha", "1.2.3.beta", 0}, Case{"2.0", "1.9.9", 1}, Case{"1.10", "1.9", 1},
                          Case{"1.2", "1.2.7", 0}, Case{"5.4.0", "5.4", 0}, Case{"1.3", "1.4", -1}}) {
        const int result = VersionNumber::compare(VersionNumber::parse(c.a), VersionNumber::parse(c.b));
        // Folds the result to -1, 0 or 1, so only the sign of compare is tested, not its size.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }
}

TEST(VersionNumber, SameOrDifferentReleases)
{
    struct Case { const char *a, *b; bool equal; };
    // The suffix text does not count but the number after it does: alpha.4 equals beta.4, while
    // a.7 differs from a.8.
    for (const Case &c : {Case{"1.2.3.alpha.4", "1.2.3.beta.4", true}, Case{"1.2", "1.2.3.x.9", true}, Case{"5.4.0.1.7", "5.4.0.1", true},
                          Case{"2", "2.9", true}, Case{"1.2.3", "1.2.4", false}, Case{"1.2.3.a.7", "1.2.3.a.8", false},
                          Case{"1.2", "2.2", false}, Case{"", "1", false}}) {
        const VersionNumber a = VersionNumber::parse(c.a), b = VersionNumber::parse(c.b);
        EXPECT_EQ(versionsEqual(a, b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(versionsDiffer(b, a), !c.equal) << c.a << " " << c.b;
    }
}

TEST(VersionNumber, OddPartsClearingAndTheComparisons)
{
    // The empty second part and "2b" both read as 0, whereas the fifth part, which is absent,
    // reads as -1.
    const VersionNumber odd = VersionNumber::parse("1..2b.x");
    EXPECT_EQ(odd.major, 1);
    EXPECT_EQ(odd.minor, 0) << "a part that is not a number reads as 0";
    EXPECT_EQ(odd.revision, 0);
    EXPECT_EQ(odd.extra, -1);
    EXPECT_TRUE(VersionNumber::parse("").isUnset());
    VersionNumber cleared = VersionNumber::parse("3.1.4.rc.9");
    cleared.clear();
    EXPECT_TRUE(cleared.isUnset());
    EXPECT_EQ(cleared.extra, -1);
    // clear() resets the numbers but keeps the suffix, and isUnset() is true all the same.
    EXPECT_EQ(cleared.suffix, "rc");
    // Equality here does not carry over: 1.2 equals 1.2.9 and would equal 1.2.7, though those two
    // differ.
    const VersionNumber a = VersionNumber::parse("1.2"), b = VersionNumber::parse("1.3"), c = VersionNumber::parse("1.2.9");
    EXPECT_TRUE(a < b && b > a && a <= c && a >= c && a == c && a != b);
    EXPECT_FALSE(a < c || a > c || a != c);
    const NamedVersionOrder order;
    // The name decides first: 1.2 comes before the newer 1.3 because "a" precedes "b".
    EXPECT_TRUE(order("a", a, "b", b));
    EXPECT_TRUE(order("a", b, "a", a)) << "one name's versions are newest first";
    EXPECT_FALSE(order("a", a, "a", b));

    VersionRequirement requirement = VersionRequirement::parse("4:1.0-2.0");
    requirement.clear();
    EXPECT_EQ(requirement.target, 0u);
    EXPECT_TRUE(requirement.range.isAny());
}

TEST(VersionRequirement, RangesNameTheirBoundsAndRequirementsMatchThisProgram)
{
    struct Range { const char *text, *shown; };
    for (const Range &r : {Range{"1.6-", "1.6 or later"}, Range{"-2.1", "2.1 or earlier"}, Range{"3.0", "3.0 only"},
                           Range{"1.0-2.0", "1.0 to 2.0"}, Range{"-", ""}})
        EXPECT_EQ(VersionRange::parse(r.text).toString(), QString(r.shown)) << r.text;
    struct Requirement { const char *text; bool compatible; };
    // "8:5.0-" passes and "4:5.0-" fails, so the number before the colon must match too.
    // "8:5.0-5.4" passes while "8:-5.3" fails, so the upper bound is included.
    for (const Requirement &r : {Requirement{"8:5.0-", true}, Requirement{"8:-5.3", false}, Requirement{"8:5.4", true},
                                 Requirement{"4:5.0-", false}, Requirement{"", true}, Requirement{"0", true},
                                 Requirement{"8:5.0-5.4", true}})
        EXPECT_EQ(VersionRequirement::parse(r.text).isCompatible(), r.compatible) << r.text;
}
