#include "base/download/Downloader.h"
#include "base/core/HException.h"
#include "base/core/HostQueries.h"
#include "base/core/Path.h"
#include "base/download/TextDownloader.h"
#include "base/download/ThreadedDownloader.h"
#include "base/core/tests/TempTree.h"
#include "base/download/tests/TestHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QByteArray patternBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

TestHttpServer::Route okRoute(const QByteArray &body)
{
    TestHttpServer::Route route;
    route.body = body;
    return route;
}

// Records what a downloader reports during one transfer.
struct Transfer {
    explicit Transfer(Downloader *downloader)
    {
        QObject::connect(downloader, &Downloader::dataReceived, [this](const QByteArray &block) { data += block; });
        QObject::connect(downloader, &Downloader::downloadProgress, [this](int done, int total) {
            lastDone = done;
            lastTotal = total;
        });
        QObject::connect(downloader, &Downloader::downloadComplete, [this](bool failed) {
            ++completions;
            this->failed = failed;
        });
    }

    // Runs the event loop until one more transfer completed (or a generous bound passed, so a fault fails the
    // test instead of hanging it).
    void wait()
    {
        const int before = waited++;
        QElapsedTimer timer;
        timer.start();
        while (completions == before && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Late notifications would show up as further completions.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QByteArray data;
    int lastDone = -1, lastTotal = -1;
    int completions = 0;
    int waited = 0;
    bool failed = false;
};

// A threaded transfer scripted by the test: it posts its blocks, then fails or waits for an abort.
class ScriptedDownloader : public ThreadedDownloader
{
public:
    ScriptedDownloader(QList<QByteArray> blocks, const char *failure, bool untilAborted)
        : ThreadedDownloader(DownloaderOptions(), nullptr), blocks(std::move(blocks)), failure(failure),
          untilAborted(untilAborted)
    {
    }
    ~ScriptedDownloader() override { stopTransfer(); }

protected:
    void transfer() override
    {
        int total = 0;
        for (const QByteArray &block : blocks)
            total += block.size();
        totalSize = total;
        for (const QByteArray &block : blocks)
            postData(block.isEmpty() ? nullptr : block.constData(), block.size());
        while (untilAborted && !aborted)
            QThread::msleep(1);
    }
    void finishTransfer() override { error = failure; }

private:
    QList<QByteArray> blocks;
    const char *failure;
    bool untilAborted;
};

TEST(ThreadedDownloader, BlocksArriveOnTheDownloadersThreadAndTheEndReportsFailure)
{
    ScriptedDownloader fine({"ab", "", "cd"}, nullptr, false);
    Transfer done(&fine);
    for (int run = 1; run <= 2; ++run) {
        fine.start(QUrl("http://example.invalid/f"), 10);
        done.wait();
        EXPECT_EQ(done.completions, run) << "a finished downloader starts again";
    }
    EXPECT_EQ(done.data, "abcdabcd");
    EXPECT_EQ(done.lastDone, 14) << "the count goes on from the offset";
    EXPECT_EQ(done.lastTotal, 4);
    EXPECT_FALSE(done.failed);
    EXPECT_TRUE(fine.isFinished());
    EXPECT_EQ(fine.errorString(), "");

    ScriptedDownloader broken({"x"}, "connection refused", false);
    Transfer refused(&broken);
    broken.start(QUrl("http://example.invalid/f"), 0);
    refused.wait();
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(broken.errorString(), "connection refused");

    ScriptedDownloader endless({"y"}, nullptr, true);
    Transfer stopped(&endless);
    endless.start(QUrl("http://example.invalid/f"), 0);
    QElapsedTimer guard;
    guard.start();
    while (stopped.data.isEmpty() && guard.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(stopped.data, "y");
    endless.abort();
    stopped.wait();
    EXPECT_EQ(stopped.completions, 1);
    EXPECT_TRUE(stopped.failed) << "an aborted transfer ends as failed without an error text of its own";
}

class DownloadTest : public ::testing::Test
{
protected:
    QString downloadToFile(const QString &path, bool overwrite = false)
    {
        TextDownloader downloader(DownloaderOptions(), nullptr);
        downloader.setQuiet(1);
        return downloader.downloadToFile(server.url(path), Path(tree.path()), overwrite, QStringLiteral("test"));
    }
    QStringList files() const { return QDir(tree.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    TestHttpServer server;
    TempTree tree;
};

} // namespace

TEST_F(DownloadTest, StoresTheWholeFileUnderItsName)
{
    const QByteArray body = patternBytes(300000);
    server.route(QStringLiteral("/dir/pack.tar.gz"), okRoute(body));
    const QString stored = downloadToFile(QStringLiteral("/dir/pack.tar.gz"));
    EXPECT_EQ(stored, tree.path(QStringLiteral("pack.tar.gz")));
    EXPECT_EQ(TempTree::read(stored), body);
    EXPECT_EQ(files(), QStringList{"pack.tar.gz"});

    EXPECT_EQ(server.lastHeader("User-Agent"), userAgentString().toLatin1());
    EXPECT_EQ(server.lastHeader("Keep-Alive"), QByteArray("300"));
    EXPECT_TRUE(server.lastHeader("Cache-Control").isEmpty());
    EXPECT_TRUE(server.lastHeader("Range").isEmpty());
}

TEST_F(DownloadTest, IndicatorShowsTheProgressOnStandardOutput)
{
    server.route(QStringLiteral("/shown.bin"), okRoute(patternBytes(70000)));
    TextDownloader downloader(DownloaderOptions(), nullptr);
    testing::internal::CaptureStdout();
    downloader.downloadToFile(server.url(QStringLiteral("/shown.bin")), Path(tree.path()), false, QStringLiteral("shown"));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.rfind("Downloading shown ", 0), 0u) << output;
    EXPECT_NE(output.find(" (100%)"), std::string::npos) << output;
    EXPECT_EQ(output.back(), '\n');
}

TEST_F(DownloadTest, TakenNamesGetANumber)
{
    server.route(QStringLiteral("/data.tar.gz"), okRoute("new"));
    server.route(QStringLiteral("/README"), okRoute("readme"));
    tree.write(QStringLiteral("data.tar.gz"), "old");
    tree.write(QStringLiteral("README"), "old");

    EXPECT_EQ(downloadToFile(QStringLiteral("/data.tar.gz")), tree.path(QStringLiteral("data(1).tar.gz")));
    EXPECT_EQ(downloadToFile(QStringLiteral("/data.tar.gz")), tree.path(QStringLiteral("data(2).tar.gz")));
    EXPECT_EQ(downloadToFile(QStringLiteral("/README")), tree.path(QStringLiteral("README(1)")));
    EXPECT_EQ(TempTree::read(tree.path(QStringLiteral("data.tar.gz"))), QByteArray("old"));

    EXPECT_EQ(downloadToFile(QStringLiteral("/data.tar.gz"), true), tree.path(QStringLiteral("data.tar.gz")));
    EXPECT_EQ(TempTree::read(tree.path(QStringLiteral("data.tar.gz"))), QByteArray("new"));
}

TEST_F(DownloadTest, FailedTransfersLeaveNoFile)
{
    TestHttpServer::Route moved;
    moved.status = 302;
    moved.reason = "Found";
    moved.headers = "Location: /elsewhere\r\n";
    server.route(QStringLiteral("/moved.bin"), moved);
    server.route(QStringLiteral("/elsewhere"), okRoute("content"));
    TestHttpServer::Route cut = okRoute(patternBytes(1000));
    cut.cut = true;
    server.route(QStringLiteral("/cut.bin"), cut);

    const struct {
        const char *path, *reason;
    } cases[] = {{"/missing.bin", "404"}, {"/moved.bin", "302"}, {"/cut.bin", "closed"}};
    for (const auto &c : cases) {
        try {
            downloadToFile(QString::fromLatin1(c.path));
            ADD_FAILURE() << c.path << " was stored";
        } catch (const HException &e) {
            EXPECT_NE(e.message.find(c.reason), std::string::npos) << e.message;
        }
    }
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(DownloadTest, ABlockThatCannotBeStoredAbortsTheTransfer)
{
    TestHttpServer::Route route = okRoute(patternBytes(100000));
    // The partial file becomes a folder under the downloader's feet, so appending to it fails.
    route.onRequest = [this] {
        QFile::remove(tree.path(QStringLiteral("big.bin.part")));
        tree.mkdir(QStringLiteral("big.bin.part"));
    };
    server.route(QStringLiteral("/big.bin"), route);
    try {
        downloadToFile(QStringLiteral("/big.bin"));
        ADD_FAILURE() << "stored";
    } catch (const HException &e) {
        // The transfer's own text, the one its abort left.
        EXPECT_EQ(e.message, "download aborted");
    }
    EXPECT_FALSE(QFile::exists(tree.path(QStringLiteral("big.bin"))));
}

TEST_F(DownloadTest, AddressesWithoutAFileNameAreRefused)
{
    TextDownloader downloader(DownloaderOptions(), nullptr);
    downloader.setQuiet(1);
    for (const char *address : {"http://127.0.0.1/", "http://127.0.0.1/a/..", "http://127.0.0.1/%2E%2E"}) {
        try {
            downloader.downloadToFile(QUrl(QString::fromLatin1(address)), Path(tree.path()), false, QString());
            ADD_FAILURE() << address << " was stored";
        } catch (const HException &e) {
            EXPECT_EQ(e.message.rfind("no file name to store in ", 0), 0u) << e.message;
        }
    }
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(DownloadTest, UnwritableDestinationIsReported)
{
    const QString blocked = tree.write(QStringLiteral("file"));
    TextDownloader downloader(DownloaderOptions(), nullptr);
    downloader.setQuiet(1);
    try {
        downloader.downloadToFile(server.url(QStringLiteral("/x.bin")), Path(blocked), false, QString());
        ADD_FAILURE() << "stored";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "cannot open " + (blocked + QStringLiteral("/x.bin.part")).toStdString() + " for writing");
    }
}

TEST_F(DownloadTest, HttpDownloaderRequestHeaders)
{
    server.route(QStringLiteral("/part"), okRoute("tail"));
    DownloaderOptions options;
    options.caching = false;
    Downloader *downloader = createHttpDownloader(options, nullptr);
    Transfer transfer(downloader);
    downloader->start(server.url(QStringLiteral("/part?b=1&a=2")), 1048576);
    transfer.wait();
    EXPECT_EQ(transfer.completions, 1);
    EXPECT_FALSE(transfer.failed);
    EXPECT_EQ(transfer.data, QByteArray("tail"));
    EXPECT_EQ(transfer.lastDone, 4);
    EXPECT_EQ(transfer.lastTotal, 4);
    EXPECT_TRUE(server.requests.last().startsWith("GET /part?b=1&a=2 HTTP/1.1\r\n"));
    EXPECT_EQ(server.lastHeader("Range"), QByteArray("bytes=1048576-"));
    EXPECT_EQ(server.lastHeader("Cache-Control"), QByteArray("no-cache, no-store, must-revalidate"));
    EXPECT_EQ(server.lastHeader("Host"), QStringLiteral("127.0.0.1:%1").arg(server.port()).toLatin1());

    // The same object serves another transfer; an empty query sends no "?".
    downloader->start(server.url(QStringLiteral("/part?")), 0);
    transfer.wait();
    EXPECT_EQ(transfer.completions, 2);
    EXPECT_TRUE(server.requests.last().startsWith("GET /part HTTP/1.1\r\n")) << server.requests.last().left(40).data();
    EXPECT_TRUE(server.lastHeader("Range").isEmpty());
    delete downloader;
}

TEST_F(DownloadTest, HttpDownloaderThroughAProxy)
{
    server.route(QStringLiteral("/file"), okRoute("via proxy"));
    DownloaderOptions options;
    options.proxyHost = QStringLiteral("127.0.0.1");
    options.proxyPort = server.port();
    Downloader *downloader = createHttpDownloader(options, nullptr);
    Transfer transfer(downloader);
    downloader->start(QUrl(QStringLiteral("http://packages.example.invalid:8080/file")), 0);
    transfer.wait();
    EXPECT_FALSE(transfer.failed);
    EXPECT_EQ(transfer.data, QByteArray("via proxy"));
    EXPECT_TRUE(server.requests.last().startsWith("GET http://packages.example.invalid:8080/file HTTP/1.1\r\n"));
    delete downloader;
}

TEST_F(DownloadTest, HttpDownloaderAbortCompletesOnceAsFailed)
{
    TestHttpServer::Route held = okRoute(patternBytes(5000));
    held.hold = true;
    server.route(QStringLiteral("/held"), held);
    Downloader *downloader = createHttpDownloader(DownloaderOptions(), nullptr);
    Transfer transfer(downloader);
    QObject::connect(downloader, &Downloader::dataReceived, downloader, &Downloader::abort);
    downloader->start(server.url(QStringLiteral("/held")), 0);
    transfer.wait();
    EXPECT_EQ(transfer.completions, 1);
    EXPECT_TRUE(transfer.failed);
    EXPECT_FALSE(downloader->errorString().isEmpty());
    EXPECT_LE(transfer.data.size(), 5000);
    // The connection is given up too.
    QElapsedTimer timer;
    timer.start();
    while (server.closedByClient == 0 && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(server.closedByClient, 1);
    // An abort with nothing running changes nothing.
    downloader->abort();
    EXPECT_EQ(transfer.completions, 1);
    delete downloader;
}

TEST_F(DownloadTest, HttpDownloaderFailures)
{
    QStringList trace;
    setNetworkLogHandler([&trace](const QString &line) { trace.append(line); });
    Downloader *downloader = createHttpDownloader(DownloaderOptions(), nullptr);
    Transfer transfer(downloader);
    downloader->start(server.url(QStringLiteral("/missing")), 0);
    transfer.wait();
    setNetworkLogHandler(nullptr);
    EXPECT_TRUE(transfer.failed);
    EXPECT_TRUE(transfer.data.isEmpty());
    EXPECT_TRUE(trace.contains(QStringLiteral("readData: (statusCode = 404)"))) << qPrintable(trace.join('|'));
    EXPECT_TRUE(trace.filter(QRegExp(QStringLiteral("^readData: abort \\(id = \\d+, status = 404\\)$"))).size() == 1)
        << qPrintable(trace.join('|'));

    // A port nobody listens on, and a scheme that is not downloaded.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    for (const QString &address : {QStringLiteral("http://127.0.0.1:%1/x").arg(port), QStringLiteral("file:///etc/hostname")}) {
        const int before = transfer.completions;
        downloader->start(QUrl(address), 0);
        transfer.wait();
        EXPECT_EQ(transfer.completions, before + 1) << qPrintable(address);
        EXPECT_TRUE(transfer.failed) << qPrintable(address);
        EXPECT_FALSE(downloader->errorString().isEmpty()) << qPrintable(address);
    }
    EXPECT_TRUE(transfer.data.isEmpty());
    delete downloader;
}

TEST(UserAgent, ProductAndPlatform)
{
    const QString agent = userAgentString();
    EXPECT_TRUE(QRegExp(QStringLiteral("[^ /]+-[^ /]+/\\S+\\.\\d+\\.\\S+\\.\\S+ \\(.+;.+;x64\\)")).exactMatch(agent))
        << qPrintable(agent);
    EXPECT_TRUE(agent.contains(QStringLiteral(" (") + QTx::hostOperatingSystem() + QLatin1Char(';')));
}
