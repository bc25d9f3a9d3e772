/*
 * Checks that replacing text in attributes rewrites the values of one element without reaching its
 * children, and that a solution attribute can be set with no system, no solution and an open
 * solution.
 */
#include "ProjectElement.h"
#include "SolutionAttributes.h"
#include "SolutionFixture.h"

namespace {

class AttributeRewritingTest : public SolutionFixture
{
};

TEST_F(AttributeRewritingTest, ReplacesEveryOccurrenceInTheElementOnly)
{
    openSolution();
    ProjectElement *common = StandardProjectSystem::configurationElement(project("App"), "Common");
    // The Ä takes two bytes in UTF-8 and touches a match, so damage to neighbouring text would
    // show.
    StandardProjectSystem::setAttribute(common, "c_include_directories", "$(OldLib)/inc;$(OldLib)/cpu;ÄOldLib");
    // Storing the value can itself mark the element modified, which would hide what the
    // replacements do to the flag.
    system->clearModified(system->solution, true);
    system->replaceInAttributes(common, "NoSuchText", "x");
    EXPECT_FALSE(common->modified);
    // Every value holds the empty text; replacing it would thread the replacement through them all.
    system->replaceInAttributes(common, "", "x");
    EXPECT_FALSE(common->modified);

    system->replaceInAttributes(common, "OldLib", "NewLib");
    EXPECT_EQ(StandardProjectSystem::getAttribute(common, "c_include_directories"),
              "$(NewLib)/inc;$(NewLib)/cpu;ÄNewLib");
    EXPECT_EQ(StandardProjectSystem::getAttribute(common, "project_directory"), "app");
    EXPECT_TRUE(common->modified);

    // Children are left alone.
    ProjectElement *app = project("App");
    // The text "app" does occur in the Common child, so a replacement that walked down would turn
    // its directory into "other".
    system->replaceInAttributes(app, "app", "other");
    EXPECT_EQ(StandardProjectSystem::getAttribute(common, "project_directory"), "app");
}

TEST_F(AttributeRewritingTest, SolutionAttributeFromWebPages)
{
    EXPECT_FALSE(setSolutionAttribute(nullptr, "Name", "x"));
    EXPECT_TRUE(setSolutionAttribute(system.get(), "Name", "x"));
    openSolution();
    EXPECT_TRUE(setSolutionAttribute(system.get(), "web_value", "42"));
    EXPECT_EQ(StandardProjectSystem::getAttribute(system->solution, "web_value"), "42");
}

} // namespace
