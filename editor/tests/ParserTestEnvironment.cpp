// Environment settings for the parser tests, made before any comment is coloured, since the
// comment tags are read from them once per process. The widget tests share the program's
// QApplication, so file questions are answered No here, as a program without windows answers them.
#include <settings/tests/EnvironmentFixture.h>

#include <base/qtx/QCheckedFile.h>

namespace {
class DecliningPrompt : public QTx::CheckedFilePrompt
{
public:
    bool confirmReplace(const QString &) override { return false; }
    bool confirmCreateDirectory(const QString &) override { return false; }
    void reportDirectoryNotCreated(const QString &) override {}
};
DecliningPrompt declining;

class ParserSettings : public ::testing::Environment
{
public:
    void SetUp() override
    {
        loadDescriptions(table);
        StringProvider::setGlobal(&table);
        settings.reset(new EnvironmentSettings(false, root.path(), release.path(), {"Default~~Common"}));
        QTx::QCheckedFile::setPrompt(&declining);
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
