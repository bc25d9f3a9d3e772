// Targets-window rows from definition elements: names, favourites, present probes, connection
// adornments, the reset and the quick-open matches.
#include "TargetWindowItems.h"
#include "XMLElement.h"
#include "target/core/tests/TargetTestDoubles.h"

#include <gtest/gtest.h>

namespace {
// Lets a test choose the present count and counts the resets that reach the target.
class ProbeTarget : public StubTarget
{
public:
    using StubTarget::StubTarget;
    int presentCount() override { return probes; }
    void resetTarget(bool) override { ++resets; }
    int probes = 0;
    int resets = 0;
};

class TargetWindowItemsTest : public ::testing::Test
{
protected:
    // The returned function captures the fixture for its helper, so it must not outlive the test.
    // Every target it makes reports the same number of probes; any other class name gives null, as
    // for an unknown class.
    TargetWindowItems::Factory factory(int probes)
    {
        return [this, probes](const QString &className) -> std::unique_ptr<TargetInterface> {
            if (className != "ProbeTarget")
                return nullptr;
            auto target = std::make_unique<ProbeTarget>(&helper);
            target->probes = probes;
            return target;
        };
    }
    // A null argument leaves the attribute out, while "" sets it empty, so a test can tell a
    // missing name from an empty one.
    static std::unique_ptr<XMLElement> element(const char *tag, const char *name, const char *favorite = nullptr)
    {
        auto e = std::make_unique<XMLElement>(tag);
        if (name)
            e->setAttribute("name", name);
        if (favorite)
            e->setAttribute("favorite", favorite);
        return e;
    }
    RecordingHelper helper;
};

TEST_F(TargetWindowItemsTest, RowsComeFromDefinitionElementsInOrder)
{
    TargetWindowItems items(factory(0), true);
    int last = -1;
    // The temporary element lives until the end of the full statement, long enough for the call
    // that reads it.
    last = items.createTargetItem(element("ProbeTarget", "USB Probe", "Yes").get(), last);
    EXPECT_EQ(last, 0);
    last = items.createTargetItem(element("NoSuchTarget", "Ghost").get(), last);
    EXPECT_EQ(last, 0);  // no row: the next follows the last one made
    last = items.createTargetItem(element("ProbeTarget", "", "yes").get(), last);
    EXPECT_EQ(last, 1);
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(items.at(0).text(), "USB Probe");
    EXPECT_EQ(items.at(0).sortRank(), -1);
    EXPECT_EQ(items.at(1).text(), "Stub");  // an empty name keeps the target's own
    EXPECT_EQ(items.at(1).sortRank(), 0);   // "yes" is not "Yes"
    EXPECT_EQ(items.at(1).className(), "ProbeTarget");
}

TEST_F(TargetWindowItemsTest, AdornmentsShowConnectionThenPresentProbes)
{
    // The third case leaves out the number for a single probe; the last has 3 probes but no scan,
    // so the count stays 0 and the text is empty.
    const struct
    {
        int probes;
        bool scan;
        bool connected;
        const char *text;
    } cases[] = {
        {3, true, true, "Connected"}, {3, true, false, "3 Present"}, {1, true, false, "Present"},
        {0, true, false, ""},         {3, false, false, ""},
    };
    for (const auto &c : cases) {
        // Each case needs its own list because the row reads the probe count when it is made.
        TargetWindowItems items(factory(c.probes), c.scan);
        items.createTargetItem(element("ProbeTarget", "P").get(), -1);
        // The cast holds because this factory makes only ProbeTarget objects. Opening the target
        // after its row exists still works, since the adornment asks for the connection at each
        // call.
        static_cast<ProbeTarget *>(items.at(0).target())->isOpen = c.connected;
        EXPECT_EQ(items.at(0).adornmentText(0, 0), c.text) << c.probes << c.scan << c.connected;
        EXPECT_EQ(items.at(0).adornmentText(1, 0), "");
        EXPECT_EQ(items.at(0).adornmentText(0, 1), "");
    }
}

TEST_F(TargetWindowItemsTest, ResetOnlyReachesConnectedTargets)
{
    ProbeTarget target(&helper);
    TargetWindowItems::resetTarget(&target);
    EXPECT_EQ(target.resets, 0);
    target.isOpen = true;
    TargetWindowItems::resetTarget(&target);
    EXPECT_EQ(target.resets, 1);
    // Passes when the call returns without touching the null pointer.
    TargetWindowItems::resetTarget(nullptr);
}

TEST_F(TargetWindowItemsTest, QuickOpenMatchesNamesIgnoringCase)
{
    TargetWindowItems items(factory(0), false);
    items.createTargetItem(element("ProbeTarget", "Simulator").get(), -1);
    // Inserting after row 0 puts this target in row 1, behind one that does not match, so the line
    // checked below shows that skipped rows are counted too.
    items.createTargetItem(element("ProbeTarget", "USB Probe usb").get(), 0);
    static_cast<ProbeTarget *>(items.at(1).target())->isOpen = true;
    const std::vector<MatchResult> found = ConnectionIterator::matches(items, "usb");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "USB Probe usb");
    // "USB Probe usb" has its hits at offsets 0 and 10, each 3 characters long; the first differs
    // from the search text in case only.
    EXPECT_EQ(found[0].highlights, (QList<QPair<int, int>>{{0, 3}, {10, 3}}));
    EXPECT_EQ(found[0].line, 1);
    EXPECT_EQ(found[0].annotation, "Connected");
}
}

#include "TargetWindowPropertyValue.h"
#include "settings/PropertyClass.h"
#include "target/core/TargetInterfacePropertyValue.h"

TEST(TargetWindowPropertyValueTest, ChangesReachTheTargetAndSaveTheDefinitions)
{
    PropertyClass row("speed", PropertyType::String, "Debugging", "Options", "Speed", "", "10", 0);
    TargetInterfacePropertyValue value(&row);
    // Declared before the wrapper, whose callback holds a reference to it.
    int saves = 0;
    TargetWindowPropertyValue shown(&value, [&] { ++saves; });
    EXPECT_EQ(shown.propertyValue(), value.propertyValue());
    shown.setPropertyValue("20");
    // Read from the wrapped value itself, to prove that the change went through and was not just
    // kept in the wrapper.
    EXPECT_EQ(value.propertyValue(), "20");
    EXPECT_EQ(shown.propertyValue(), "20");
    // One change saves once; the reads before and after it add nothing.
    EXPECT_EQ(saves, 1);
}
