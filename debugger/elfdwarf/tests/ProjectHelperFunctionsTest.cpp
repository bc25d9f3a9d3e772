/*
 * Checks how debugger settings stored as project properties are turned into numbers, flags, names
 * and merged XML. The fixture creates a real project system with one project, set() stores a
 * property in its "Debug" configuration, and the helpers read it back through WindowHelpers.
 * Values set in a test stay in force for the rest of that test, so later checks build on earlier
 * ones.
 */
#include "ARMProjectSystem.h"
#include "DebuggerTestPrograms.h"
#include "ElfDwarfDebuggerProjectHelperFunctions.h"
#include "ProjectSystem.h"
#include "SystemMacros.h"
#include "base/xml/XMLDocument.h"
#include "base/xml/XMLElement.h"

#include <QTemporaryDir>
#include <memory>

namespace {

// The window's part: the active project in "Debug", and a list of reported errors.
class WindowHelpers : public ElfDwarfDebuggerProjectHelperFunctions
{
public:
    StandardProjectSystem *projectSystem() override { return system; }
    ProjectElement *debugProject() override { return project; }
    QString debugConfiguration() override { return QStringLiteral("Debug"); }
    void reportError(const QString &text) override { errors << text; }

    StandardProjectSystem *system = nullptr;
    ProjectElement *project = nullptr;
    QStringList errors;
};

// The helpers hold plain pointers to the system and its project. SetUp() fills them in after both
// exist, and helpers is declared last so that it is destroyed before the system.
class ProjectHelperFunctionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system = std::make_unique<ARMProjectSystem>(macros, QString(), QStringList(), false, false, nullptr,
                                                    QString(), QString());
        // The solution has to exist first, since createProject() below is given system->solution
        // as its parent.
        system->newSolution(directory.path(), QStringLiteral("S"), 0);
        helpers.system = system.get();
        helpers.project = system->createProject(system->solution, QStringLiteral("App"), directory.path(),
                                                QStringLiteral("Executable"));
    }
    // The configuration name must match what WindowHelpers::debugConfiguration() returns, or the
    // helpers would look in another configuration than the one written here.
    void set(const char *name, const QString &value)
    {
        system->setElementPropertyValue(helpers.project, system->findPropertyClass(name),
                                        QStringLiteral("Debug"), value);
    }

    QTemporaryDir directory;
    SystemMacros macros;
    std::unique_ptr<ARMProjectSystem> system;
    WindowHelpers helpers;
};

} // namespace

TEST_F(ProjectHelperFunctionsTest, NumbersFlagsAndDefaults)
{
    // Nothing has been set yet, so these three are the defaults.
    EXPECT_EQ(helpers.loadOffset(), 0u);
    EXPECT_EQ(helpers.reservedMemberName(), QStringLiteral("reserved"));
    EXPECT_EQ(helpers.memoryUploadPageSize(), 1024);
    set("debug_restrict_memory_access", QStringLiteral("No"));
    EXPECT_FALSE(helpers.restrictMemoryAccess());
    // Prefixes choose the base: "0x1000" is 4096 and "010" is octal 8. Empty text and text that is
    // no number give 0, and so does 0x100000000, one more than 32 bits can hold.
    const struct
    {
        const char *text;
        uint64_t value;
    } offsets[] = {{"0x1000", 4096}, {"010", 8}, {"", 0}, {"zero", 0}, {"0x100000000", 0}};
    for (const auto &o : offsets) {
        set("debug_load_file_offset", QString::fromLatin1(o.text));
        EXPECT_EQ(helpers.loadOffset(), o.value) << o.text;
    }
    set("debug_load_file_offset_limit", QStringLiteral("0x20000000"));
    EXPECT_EQ(helpers.loadOffsetLimit(Path(), 0), 0x20000000u);
    set("debug_load_sections", QStringLiteral("Yes"));
    set("debug_ignore_debug_frame", QStringLiteral("yes"));
    // Flags are compared with regard to case: "Yes" turns one on, "yes" does not.
    EXPECT_TRUE(helpers.loadSections());
    EXPECT_FALSE(helpers.ignoreCallFrames());

    set("debug_RTT_channel", QStringLiteral("2"));
    set("debug_RTTCB", QStringLiteral("_BRANNOC_RTT"));
    set("debug_enable_RTT", QStringLiteral("No"));
    int32_t channel = 0;
    EXPECT_EQ(helpers.rttSettings(channel), QString());
    // The channel starts at 0, so -1 shows that the call wrote it. With RTT disabled the stored
    // channel 2 and the control block name are both ignored.
    EXPECT_EQ(channel, -1);
    set("debug_enable_RTT", QStringLiteral("Yes"));
    EXPECT_EQ(helpers.rttSettings(channel), QStringLiteral("_BRANNOC_RTT"));
    EXPECT_EQ(channel, 2);
}

TEST_F(ProjectHelperFunctionsTest, TypeInterpretationFilesAreMerged)
{
    EXPECT_EQ(helpers.typeInterpretationDocument(), nullptr);
    const QString first = scratchFile("types1.xml", "<types><type name=\"a\"/></types>\n");
    const QString second = scratchFile("types2.xml", "<types><type name=\"b\"/><type name=\"c\"/></types>\n");
    const QString broken = scratchFile("broken.xml", "<types>\n<type name=\"b\">\n</types>\n");
    set("debug_type_file", first);
    // The caller owns the returned document, and each call makes a new one.
    std::unique_ptr<XMLDocument> one(helpers.typeInterpretationDocument());
    ASSERT_NE(one, nullptr);
    set("debug_type_file_2", second);
    std::unique_ptr<XMLDocument> both(helpers.typeInterpretationDocument());
    ASSERT_NE(both, nullptr);
    int children = 0;
    for (const XMLNode *c = both->root->firstChild; c; c = c->nextSibling)
        ++children;
    // Both files' entries end up under a single root: one from the first and two from the second.
    EXPECT_EQ(children, 3);

    set("debug_type_file_2", broken);
    // One file that fails to parse voids the whole result, even though the first is still good.
    // The error is reported once and names the broken file.
    EXPECT_EQ(helpers.typeInterpretationDocument(), nullptr);
    ASSERT_EQ(helpers.errors.size(), 1);
    EXPECT_TRUE(helpers.errors[0].startsWith(QStringLiteral("Parsing ") + broken + QLatin1Char(':')));
}
