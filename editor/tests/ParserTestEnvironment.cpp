// Environment settings for the parser tests, made before any comment is coloured, since the
// comment tags are read from them once per process.
#include <settings/tests/EnvironmentFixture.h>

namespace {
class ParserSettings : public ::testing::Environment
{
public:
    void SetUp() override
    {
        loadDescriptions(table);
        StringProvider::setGlobal(&table);
        settings.reset(new EnvironmentSettings(false, root.path(), release.path(), {"Default~~Common"}));
    }
    void TearDown() override
    {
        settings.reset();
        StringProvider::setGlobal(nullptr);
    }

private:
    GUIStringTable table;
    QTemporaryDir root, release;
    std::unique_ptr<EnvironmentSettings> settings;
};

const auto *const registered = ::testing::AddGlobalTestEnvironment(new ParserSettings);
} // namespace
