#include "LogCapture.h"

#include <base/core/SystemMacros.h>
#include <settings/CorvelXml.h>
#include <settings/InstalledPackageQuery.h>

#include <QSet>
#include <gtest/gtest.h>

namespace {

class FakePackageList : public InstalledPackageQuery
{
public:
    bool isPackageInstalled(const QString &name) const override { return installed.contains(name); }
    QSet<QString> installed;
};

// The configuration document of the text, read with the macros.
struct Configuration
{
    explicit Configuration(SystemMacros *macros, const char *text) : xml(macros)
    {
        EXPECT_TRUE(xml.document().setContent(QByteArray(text)));
    }
    CorvelXml xml;
};

TEST(StartupPackagesTest, LocalUnInstalledPackagesByName)
{
    SystemMacros macros;
    macros.setMacro("PackageFiles", "/opt/packages", QString());
    FakePackageList packages;
    packages.installed = {"Installed_CPU_Support"};
    InstalledPackageQuery::install(&packages);
    const Configuration configuration(&macros, "<ui><menu><package name='STM32_CPU_Support' url='file://$(PackageFiles)/old.hzq'/>"
                                        "</menu><package url='file:///nameless.hzq'/>"
                                        "<package name='Installed_CPU_Support' url='file:///installed.hzq'/>"
                                        "<package name='Known_CPU_Support' url='file:///known.hzq'/>"
                                        "<package name='STM32_CPU_Support' url='file://$(PackageFiles)/new.hzq'/></ui>");
    QMap<QString, QString> expected = {{"Known_CPU_Support", "/known.hzq"},
                                       {"STM32_CPU_Support", "/opt/packages/new.hzq"}};
    EXPECT_EQ(configuration.xml.startupPackages(), expected);
}

TEST(StartupPackagesTest, EntriesThatCannotBeInstalledAreLoggedAndDropped)
{
    std::string log = logOutputOf([] {
        SystemMacros macros;
        const Configuration configuration(&macros, "<ui><package name='Remote' url='https://example.com/remote.hzq'/>"
                                                   "<package name='Unplaced'/></ui>");
        EXPECT_TRUE(configuration.xml.startupPackages().isEmpty());
    });
    EXPECT_NE(log.find("cannot install package Remote as it is not a local file\n"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot install package Unplaced as no URL has been specified\n"), std::string::npos) << log;
}

} // namespace
