// The register views of the CoreSight components: which are offered, their entries by layer kind
// and settings, and that each is built once.
#include "CoreSightDebugInterface.h"
#include "TraceTestDoubles.h"

#include <gtest/gtest.h>

namespace {

// A layer with no ROM table to read: the profile comes from the constructor and the component
// bases from place(). Its Debug view is a single register, and builds counts how often that view
// is made.
class ViewLayer : public FakeLayer<CoreSightDebugInterface>
{
public:
    explicit ViewLayer(bool mProfile = false) : mProfile(mProfile) {}
    uint32_t readROMTableBase() override { return 0; }
    bool isMProfile() const override { return mProfile; }
    void buildRegisterView() override
    {
        ++builds;
        addDebuggerRegister(debugRegisters, 0, "DSCR", 0, 4, {}, false, 0);
    }
    // Sets the bases directly, in place of a ROM table walk. A base of 0 means the component is
    // absent.
    void place(uint32_t itm, uint32_t funnel) { itmBase = itm, funnelBase = funnel; }
    QStringList names(const QString &view)
    {
        QStringList out;
        // The view must exist, as the pointer is dereferenced; registerViewByName returns null for
        // an unknown name.
        for (const auto &entry : *registerViewByName(view))
            out << entry->name;
        return out;
    }
    bool mProfile;
    int builds = 0;
};

TEST(CoreSightComponentViewsTest, TheTPIUViewDependsOnTheProfile)
{
    ViewLayer m(true), ar(false);
    EXPECT_EQ(m.names("TPIU"), (QStringList{"SSPSR", "CSPSR", "ACPR", "SSPR", "FFSR", "FFCR", "FSCR"}));
    EXPECT_EQ(ar.names("TPIU").size(), 13);
    const auto &sspr = *m.registerViewByName("TPIU")->at(3);
    int count = 0;
    const DebuggerRegisterField *fields = const_cast<DebuggerRegister &>(sspr).bitFields(count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(fields[0].enums.size(), 3u);
    // The upper half is the component's part, 0x912, and the lower half the register index, 0 for
    // SSPSR.
    EXPECT_EQ(m.registerViewByName("TPIU")->at(0)->number, uint64_t(0x912) << 16);
}

TEST(CoreSightComponentViewsTest, TheCortexMITMViewLeavesOutTheCoreSightRegisters)
{
    ViewLayer layer(true);
    layer.place(0xE0000000, 0);
    const QStringList names = layer.names("ITM");
    EXPECT_EQ(names.size(), 35);
    EXPECT_FALSE(names.contains("ITM_TTR"));
    EXPECT_EQ(names.first(), "ITM_STIM0");
    EXPECT_EQ(names.last(), "ITM_TCR");
}

TEST(CoreSightComponentViewsTest, OfferedViewsAndLookupsAreIndependentAndEachViewIsBuiltOnce)
{
    ViewLayer layer;
    // No base is known yet, so only Debug is offered. The lookups below still find CSTF, CTI, PMU
    // and SWO, because a lookup by name does not ask whether the component was found.
    EXPECT_EQ(layer.componentViewNames(), QStringList{"Debug"});
    EXPECT_EQ(layer.names("CSTF"), (QStringList{"Funnel Control", "Priority Control"}));
    const DebuggerRegisterList *debug = layer.registerViewByName("Debug");
    EXPECT_EQ(layer.registerViewByName("Debug"), debug);
    // Two lookups, one build: the second returns the stored list.
    EXPECT_EQ(layer.builds, 1);
    EXPECT_EQ(layer.registerViewByName("CSTF"), layer.registerViewByName("CSTF"));
    EXPECT_EQ(layer.registerViewByName("Nothing"), nullptr);
    EXPECT_EQ(layer.names("CTI").size(), 27);
    EXPECT_EQ(layer.names("PMU").size(), 17);
    EXPECT_EQ(layer.names("SWO"), (QStringList{"SSPSR", "CSPSR", "CODR", "SSPR"}));
    layer.place(0, 0xE0042000);
    // The offer is worked out at each call, so the new funnel base shows at once.
    EXPECT_EQ(layer.componentViewNames(), (QStringList{"Debug", "CSTF"}));
}

} // namespace
