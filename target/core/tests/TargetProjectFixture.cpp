#include "TargetProjectFixture.h"

#include "target/core/TargetInterface.h"
#include "settings/PropertyClass.h"

#include <QDir>
#include <QFile>

TargetProjectSystem::TargetProjectSystem(SystemMacros *macros)
    : TaviskGCCProjectSystem(macros, QString(), QStringList(), false, nullptr,
                             QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"), QStringLiteral("/opt/quenmark"))
{
    platform = std::make_unique<ARMPlatformProjectSystem>(this, false);
    platform->applyDefaultValues();
    TargetInterface::registerScriptProperties(this);
}

TargetProjectSystem::~TargetProjectSystem() = default;

void TargetProjectFixture::SetUp()
{
    ASSERT_TRUE(directory.isValid());
    system = std::make_unique<TargetProjectSystem>(&macros);
    solution = system->newSolution(directory.path(), QStringLiteral("Demo"), 8);
    project = system->createProject(solution, QStringLiteral("App"), QStringLiteral("app"),
                                    QStringLiteral("Executable"));
    QDir().mkpath(system->projectDirectory(project));
}

void TargetProjectFixture::TearDown()
{
    system->closeSolution();
    system.reset();
}

void TargetProjectFixture::set(const char *name, const QString &value)
{
    PropertyClass *propertyClass = system->findPropertyClass(QLatin1String(name));
    ASSERT_TRUE(propertyClass) << name;
    system->setElementPropertyValue(project, propertyClass, QStringLiteral("Common"), value);
}

QString TargetProjectFixture::writeFile(const QString &name, const QByteArray &text)
{
    const QString path = directory.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

void TargetProjectFixture::connectBound(TargetInterface &target, const QString &connection)
{
    target.setProject(project, debug);
    target.connect(connection, true);
}
