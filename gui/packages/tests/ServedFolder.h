#pragma once
// A folder served by Python's HTTP server on 127.0.0.1, as a package source for the tests.
#include "PackageSystemFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTest>

#include <memory>

class ServedFolder
{
public:
    explicit ServedFolder(const QString &folder)
    {
        server.setProgram(QStringLiteral("python3"));
        server.setArguments({"-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder, "0"});
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start();
        const QRegularExpression serving("port (\\d+)");
        QString said;
        for (int i = 0; i < 100 && port.isEmpty(); ++i) {
            server.waitForReadyRead(100);
            said += QString::fromUtf8(server.readAll());
            port = serving.match(said).captured(1);
        }
    }
    ~ServedFolder()
    {
        server.kill();
        server.waitForFinished();
    }
    QString url() const { return "http://127.0.0.1:" + port; }
    QString port;

private:
    QProcess server;
};

// The package system reading its list from a served folder.
class ServedSourceFixture : public PackageSystemFixture
{
protected:
    // Serves the folder, reads its list until it offers the package, and selects the versions.
    void serve(const QString &folder, const char *offered)
    {
        served = std::make_unique<ServedFolder>(folder);
        ASSERT_FALSE(served->port.isEmpty());
        system.addRepositories({served->url() + "|served"});
        system.refresh(true, nullptr, nullptr);
        QTRY_VERIFY(system.findPackage(offered) != nullptr);
        system.selectVersions(false);
    }
    void TearDown() override
    {
        served.reset();
        PackageSystemFixture::TearDown();
    }

    std::unique_ptr<ServedFolder> served;
};
