#pragma once
// A folder served by Python's HTTP server on 127.0.0.1, as a package source for the tests.
#include "PackageSystemFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <memory>

class ServedFolder
{
public:
    // A paced folder sends each file in eight parts, 0.3 s apart, so a download lasts a few seconds.
    explicit ServedFolder(const QString &folder, bool paced = false)
    {
        static const char pacedServer[] =
            "import http.server, sys, time\n"
            "class Paced(http.server.BaseHTTPRequestHandler):\n"
            "    def do_GET(self):\n"
            "        try:\n"
            "            body = open(sys.argv[1] + self.path, 'rb').read()\n"
            "        except OSError:\n"
            "            self.send_error(404)\n"
            "            return\n"
            "        self.send_response(200)\n"
            "        self.send_header('Content-Length', str(len(body)))\n"
            "        self.end_headers()\n"
            "        step = max(1, -(-len(body) // 8))\n"
            "        for at in range(0, len(body), step):\n"
            "            self.wfile.write(body[at:at + step])\n"
            "            self.wfile.flush()\n"
            "            time.sleep(0.3)\n"
            "    def log_message(self, *args):\n"
            "        pass\n"
            "served = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Paced)\n"
            "print('port', served.server_address[1])\n"
            "served.serve_forever()\n";
        server.setProgram(QStringLiteral("python3"));
        server.setArguments(paced ? QStringList{"-u", "-c", pacedServer, folder}
                                  : QStringList{"-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder, "0"});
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
    // The served folder's packages are made in "source"; without python3 nothing serves them.
    void SetUp() override
    {
        PackageSystemFixture::SetUp();
        if (QStandardPaths::findExecutable("python3").isEmpty())
            GTEST_SKIP() << "python3 is not installed";
        QDir().mkpath(path("source"));
    }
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
