#include "TargetProjectFixture.h"
#include "TargetTestDoubles.h"
#include "WithoutWindowCallbacks.h"

#include "target/core/CorvelProjectTargetInterfaceHelperFunctions.h"

#include "base/core/HException.h"

#include <QDateTime>
#include <QFile>

namespace {

class BoundTargetTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
        memory.segments.add(0x0, 0xFFFF, 0, false, "FLASH");
        memory.segments.add(0x20000000, 0x20003FFF, 0, false, "RAM");
    }

    RecordingHelper helper;
    RecordingMemory memory;
    StubTarget target{&helper, &memory};
};

} // namespace

TEST_F(BoundTargetTest, NoLoadSectionsMatchSectionOrSegmentNamesExactly)
{
    set("target_loader_no_load_sections", "RAM;;.noload");
    EXPECT_TRUE(target.isNoLoadSection(".noload", 0x100, 4));
    EXPECT_FALSE(target.isNoLoadSection(".NOLOAD", 0x100, 4));
    EXPECT_TRUE(target.isNoLoadSection("", 0x20000000, 0x100));
    EXPECT_FALSE(target.isNoLoadSection("", 0x100, 4));
    EXPECT_FALSE(target.isNoLoadSection("", 0x3FFF0, 0x100));

    MemoryLoadFile file({{".noload", 0x100, 8, {1, 2, 3, 4, 5, 6, 7, 8}}, {"", 0x20000000, 4, {1, 2, 3, 4}},
                         {".text", 0x200, 4, {9, 9, 9, 9}}});
    target.downloadFile(&file, "app.elf", false, false);
    EXPECT_EQ(memory.calls, (std::vector<std::string>{"write-last 512 4"}));
    EXPECT_EQ(helper.log[2], "message: Not loading section .noload");
    EXPECT_EQ(helper.log[4], "message: Not loading addresses 20000000 - 20000003");
}

TEST_F(BoundTargetTest, LoadSectionsMustFitOneSegmentWhenTheCheckIsExactlyYes)
{
    MemoryLoadFile fits({{".text", 0xFF00, 0x100, {}}});
    MemoryLoadFile overruns({{".text", 0xFF00, 0x101, {}}});
    set("target_check_load_sections_fit", "Yes");
    EXPECT_NO_THROW(target.checkLoadFileFits(&fits));
    try {
        target.checkLoadFileFits(&overruns);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "The 0x0000FF00 - 0x00010000 load section does not fit the target description.");
    }
    // An empty section holds nothing to load, wherever the linker placed it.
    MemoryLoadFile empty({{".text", 0xFF00, 0x100, {}}, {".ARM.exidx", 0x10000, 0, {}}});
    EXPECT_NO_THROW(target.checkLoadFileFits(&empty));
    set("target_check_load_sections_fit", "yes");
    EXPECT_NO_THROW(target.checkLoadFileFits(&overruns));
}

TEST_F(BoundTargetTest, AResetScriptRunsAfterTheTargetScriptFileInsideItsGroup)
{
    const QString scriptFile = writeFile("board.js", "function setup() {}");
    set("target_script_file", scriptFile);
    set("target_reset_script", "setup()");
    EXPECT_TRUE(target.reset(true));
    ASSERT_EQ(helper.scripts.size(), 1u);
    EXPECT_EQ(helper.scripts[0], "Reset: function setup() {}\nsetup()");
    EXPECT_EQ(helper.log, (std::vector<QString>{"message: Loading target script file board.js",
                                                "group: Preparing target for download",
                                                "message: Executing Reset script setup()", "end: "}));
    helper.log.clear();
    target.reset(false);
    EXPECT_EQ(helper.log[1], "group: Preparing target for user application");

    // The cached text follows a change of the file.
    writeFile("board.js", "function setup() { changed(); }");
    QFile changed(scriptFile);
    changed.open(QIODevice::ReadWrite);
    changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    changed.close();
    target.reset(true);
    EXPECT_EQ(helper.scripts.back(), "Reset: function setup() { changed(); }\nsetup()");

    set("target_script_file", directory.filePath("missing.js"));
    try {
        target.reset(true);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Cannot open " + directory.filePath("missing.js").toStdString());
    }
}

TEST_F(BoundTargetTest, LoadScriptsRunOncePerOutermostLoad)
{
    set("target_load_begin_script", "begin()");
    set("target_load_end_script", "end()");
    MemoryLoadFile file({{".text", 0x200, 4, {9, 9, 9, 9}}});
    target.beginLoad(nullptr);
    target.eraseFile(&file, "app.elf", false, false);
    target.downloadFile(&file, "app.elf", false, false);
    target.endLoad();
    EXPECT_EQ(helper.scripts, (std::vector<QString>{"Load Begin: \nbegin()", "Load End: \nend()"}));
}

TEST_F(BoundTargetTest, TheMemoryMapIsCachedPerProjectAndConfigurationUntilCleared)
{
    set("linker_section_placements_segments", "FLASH RX 0x0 0x10000;RAM RWX 0x20000000 0x8000");
    MemorySegmentList &segments = target.memorySegments();
    ASSERT_EQ(segments.count(), 2);
    EXPECT_STREQ(segments.find(0x20000004)->name(), "RAM");
    EXPECT_EQ(&target.memorySegments(), &segments);

    set("linker_section_placements_segments", "RAM RWX 0x20000000 0x8000");
    EXPECT_EQ(target.memorySegments().count(), 2);
    target.setProject(project, "Release");
    EXPECT_EQ(target.memorySegments().count(), 1);
    target.setProject(project, debug);
    target.clearMemorySegmentsCache();
    EXPECT_EQ(target.memorySegments().count(), 1);
}

TEST_F(BoundTargetTest, MacrosExpandThroughTheCallbackObjectsProject)
{
    WithoutWindowCallbacks<CorvelProjectTargetInterfaceHelperFunctions> callbacks(nullptr, nullptr, system.get(),
                                                                                  nullptr);
    callbacks.setProject(project, debug);
    StubTarget bound(&callbacks);
    const QString projectDir = system->expandMacros(project, "$(ProjectDir)", debug);
    ASSERT_FALSE(projectDir.isEmpty());
    ASSERT_FALSE(projectDir.contains("$("));
    EXPECT_EQ(bound.expandMacros("$(ProjectDir)/loader.stldr"), projectDir + "/loader.stldr");

    StubTarget alone(nullptr);
    EXPECT_EQ(alone.expandMacros("$(ProjectDir)/loader.stldr"), "$(ProjectDir)/loader.stldr");
}
