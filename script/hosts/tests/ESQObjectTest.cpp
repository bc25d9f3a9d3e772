// Scripts read and change an object's Qt properties by name, enumerated ones by key name.
#include "ESTestContext.h"

#include <base/core/HException.h>
#include <script/hosts/ESQObject.h>

#include <QVariant>

#include <gtest/gtest.h>

namespace {
class Settings : public ESQObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(unsigned mask MEMBER mask)
    Q_PROPERTY(QStringList names MEMBER names)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(Mode mode MEMBER mode)
    Q_PROPERTY(QVariant held MEMBER held)
public:
    enum Mode { Quiet, Loud };
    Q_ENUM(Mode)

    bool enabled = false;
    int count = 0;
    unsigned mask = 0;
    QStringList names;
    QString title;
    Mode mode = Quiet;
    QVariant held = false;
};
} // namespace

TEST(ESQObject, PropertiesAreSetAndReadByTheirTypes)
{
    ESTestContext context;
    Settings settings;
    EXPECT_STREQ(settings.className(), "QObject") << "QObject's own class name, whatever the derived class";
    settings.install(context.c);
    const struct {
        const char *source;
        const char *result;
    } cases[] = {
        {"QObject.SetProperty('enabled', true); QObject.GetProperty('enabled')", "true"},
        // Only the text "true" is true.
        {"QObject.SetProperty('enabled', 1); QObject.GetProperty('enabled')", "false"},
        {"QObject.SetProperty('count', 4294967295); QObject.GetProperty('count')", "-1"},
        {"QObject.SetProperty('mask', -1); QObject.GetProperty('mask')", "4294967295"},
        {"QObject.SetProperty('names', 'a\\n\\nb\\n'); QObject.GetProperty('names').split('\\n').length",
         "2"},
        {"QObject.SetProperty('title', 42); typeof QObject.GetProperty('title') + QObject.GetProperty('title')",
         "string42"},
        {"QObject.SetProperty('mode', 'Loud'); QObject.GetProperty('mode')", "Loud"},
        {"QObject.SetProperty.length + ' ' + QObject.GetProperty.length", "2 1"},
        // A variant converts as the value it holds, here a bool.
        {"QObject.SetProperty('held', 'yes'); QObject.GetProperty('held')", "false"},
        // Setting gives no result of its own: the call evaluates to its first argument.
        {"QObject.SetProperty('title', 'x')", "title"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(context.run(QString::fromLatin1(c.source)), QLatin1String(c.result)) << c.source;
    EXPECT_EQ(settings.names, QStringList({"a", "b"}));
    EXPECT_EQ(settings.mode, Settings::Loud);
}

TEST(ESQObject, UnknownPropertiesAndEnumKeysEndTheRun)
{
    ESTestContext context;
    Settings settings;
    settings.mode = Settings::Loud;
    settings.install(context.c);
    const struct {
        const char *source;
        const char *message;
    } cases[] = {
        {"QObject.SetProperty('mode', 'Silent')", "invalid enum value: Silent"},
        {"QObject.SetProperty('mode', '1')", "invalid enum value: 1"},
        {"QObject.GetProperty('nothing')", "unknown property: nothing"},
        {"QObject.SetProperty('nothing', 1)", "unknown property: nothing"},
    };
    for (const auto &c : cases) {
        try {
            context.run(QString::fromLatin1(c.source));
            ADD_FAILURE() << c.source << " went on";
        } catch (const HException &error) {
            EXPECT_EQ(error.message, c.message) << c.source;
        }
    }
    EXPECT_EQ(context.run("QObject.GetProperty('mode')"), "Loud") << "a refused key keeps the previous one";
}

#include "ESQObjectTest.moc"
