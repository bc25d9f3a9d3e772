// The downloads window against a local HTTP server: files named inside the chosen folder, the
// partial file renamed or removed at the end, waiting rows, the history, and cancelling.
#include <base/core/HException.h>
#include <base/core/SizeTexts.h>
#include <base/download/tests/TestHttpServer.h>
#include <gui/actions/GuiSettings.h>
#include <gui/help/DownloadFileName.h>
#include <gui/help/DownloadsListView.h>
#include <gui/help/DownloadsListViewItem.h>
#include <gui/help/DownloadsWindow.h>
#include <gui/help/FileDownload.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <WindowScreenshot.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the window goes first, while the server, the settings
// and the temporary folders still exist. A new fixture is made for each test, so no rows or files
// carry over.
struct DownloadsWindowTest : ::testing::Test {
    QTemporaryDir root, release, target;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    TestHttpServer server;
    std::unique_ptr<DownloadsWindow> window;

    void SetUp() override
    {
        // The body "archive" has 7 bytes, the count that a finished download of it reports as
        // done.
        server.route("/a.tar.gz", {200, "OK", "archive", {}, false, false, {}});
        server.route("/notes", {200, "OK", "plain", {}, false, false, {}});
        // The one route here with its first flag set. The cancel test needs it: the transfer must
        // still be running after its first bytes have reached the disk.
        server.route("/slow.bin", {200, "OK", "part", {}, true, false, {}});
        window = std::make_unique<DownloadsWindow>("&Downloads", QIcon(), "DownloadsWindow", nullptr,
                                                   "$ide_downloads_window");
        window->resize(400, 300);
    }
    DownloadsListViewItem *start(const QString &path, int flags = 0)
    {
        // A new row is expected at the bottom of the list, so the last row is the one just
        // requested. Take it at once: rows change places when a download ends.
        window->download(server.url(path), target.path(), nullptr, flags);
        return rows().last();
    }
    QList<DownloadsListViewItem *> rows() const
    {
        QList<DownloadsListViewItem *> list;
        // Hidden rows are walked too. The tests depend on it, since a waiting or hidden download
        // is fetched through this list although it is not visible.
        for (Q3ListViewItem *row = window->listView()->firstChild(); row; row = row->nextSibling())
            list << static_cast<DownloadsListViewItem *>(row);
        return list;
    }
    static bool ended(DownloadsListViewItem *row)
    {
        // Events are processed while waiting, without which no transfer would advance. The wait
        // returns as soon as the row has ended, by success or failure, and gives false after 20
        // seconds.
        return QTest::qWaitFor([row] { return row->isFinished(); }, 20000);
    }
    QString read(const QString &name) const
    {
        QFile file(target.filePath(name));
        // A missing file and an empty one both read as an empty string, so tests for absence use
        // QFile::exists instead.
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    // Read from the setting and not from the rows, so the tests see what was really saved.
    QStringList history() const { return environmentSetting("Environment/Internet/Download History")->stringListValue(); }
};

TEST_F(DownloadsWindowTest, FinishedFileIsRenamedFromItsPartialFile)
{
    QSignalSpy finished(window.get(), &DownloadsWindow::finished);
    DownloadsListViewItem *row = start("/a.tar.gz");
    // No event has been processed since the request, so the partial file must already exist when
    // download() returns.
    EXPECT_TRUE(QFile::exists(target.filePath("a.tar.gz.part")));
    ASSERT_TRUE(ended(row));
    EXPECT_EQ(read("a.tar.gz"), "archive");
    EXPECT_FALSE(QFile::exists(target.filePath("a.tar.gz.part")));
    ASSERT_EQ(finished.count(), 1);
    const DownloadInfo told = finished.first().first().value<DownloadInfo>();
    EXPECT_EQ(told.url, server.url("/a.tar.gz"));
    EXPECT_EQ(told.destination.toString(), target.filePath("a.tar.gz"));
    EXPECT_TRUE(told.finished);
    EXPECT_EQ(told.error, "") << "success";
    EXPECT_EQ(told.total, -1) << "no bar once ended";
    EXPECT_EQ(told.done, 7);
    EXPECT_EQ(row->rowHeight(), 48);
    EXPECT_TRUE(row->status().endsWith(" - 127.0.0.1")) << row->status().toStdString();
    // One history entry is the address, a comma, the path of the file and a closing comma with
    // nothing after it.
    EXPECT_EQ(history(), QStringList{server.url("/a.tar.gz").toString() + ',' + target.filePath("a.tar.gz") + ','});
    saveWindowScreenshot(window.get(), "DownloadsWindowFinishedRow");
}

// The number goes before the first dot of the name: a second "a.tar.gz" becomes "a(1).tar.gz", not
// "a.tar(1).gz". Each download is awaited before the next, so the earlier file already has its
// final name.
TEST_F(DownloadsWindowTest, ExistingNamesGetNumbersUnlessReplaced)
{
    ASSERT_TRUE(ended(start("/a.tar.gz")));
    ASSERT_TRUE(ended(start("/a.tar.gz")));
    ASSERT_TRUE(ended(start("/notes")));
    ASSERT_TRUE(ended(start("/notes")));
    EXPECT_EQ(read("a(1).tar.gz"), "archive");
    EXPECT_EQ(read("notes(1)"), "plain") << "no suffix, nothing after the parenthesis";
    QFile::remove(target.filePath("a.tar.gz"));
    QFile stale(target.filePath("a.tar.gz"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The text differs from the served "archive", so the read below tells whether the old file was
    // really replaced.
    stale.write("stale");
    stale.close();
    ASSERT_TRUE(ended(start("/a.tar.gz", DownloadsListViewItem::Replace)));
    EXPECT_EQ(read("a.tar.gz"), "archive");
    // "a(1).tar.gz" is still there from the second download, so a numbered name would have been
    // "a(2).tar.gz".
    EXPECT_FALSE(QFile::exists(target.filePath("a(2).tar.gz")));
}

TEST_F(DownloadsWindowTest, NamesFromTheAddressStayInsideTheFolder)
{
    struct Case {
        const char *url;
        bool wholeUrl;
        const char *name;
    };
    // Escapes are decoded before the name is cut out: "..%2F..%2Fescape.txt" reads
    // "../../escape.txt" and leaves "escape.txt", and "%5C" is a backslash, which separates as
    // well. An empty name, or "%2E%2E" meaning "..", gives "download". With the whole address,
    // reserved characters turn into their hex codes without the percent sign: ":" to 3a, "/" to
    // 2f, "?" to 3f and "=" to 3d, so ":80/a" becomes "3a802fa".
    const Case cases[] = {
        {"http://h/dir/file.zip", false, "file.zip"},
        {"http://h/dir/", false, "download"},
        {"http://h/a/..%2F..%2Fescape.txt", false, "escape.txt"},
        {"http://h/a/%2E%2E", false, "download"},
        {"http://h/..%5Cwin.txt", false, "win.txt"},
        {"http://h:80/a?b=c", true, "http3a2f2fh3a802fa3fb3dc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(downloadFileName(QUrl(c.url), c.wholeUrl), QLatin1String(c.name)) << c.url;

    ASSERT_TRUE(ended(start("/a.tar.gz", DownloadsListViewItem::WholeUrlName)));
    const QStringList files = QDir(target.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // Only the beginning can be compared, since the server's port follows the last "3a" and is not
    // fixed.
    EXPECT_TRUE(files.first().startsWith("http3a2f2f127.0.0.13a")) << files.first().toStdString();
    // A second copy is numbered after the address's own file name.
    ASSERT_TRUE(ended(start("/a.tar.gz", DownloadsListViewItem::WholeUrlName)));
    EXPECT_TRUE(QFile::exists(target.filePath("a(1).tar.gz")));
}

TEST_F(DownloadsWindowTest, FailedAnswerEndsAtOnceWithoutAPartialFile)
{
    window->download(server.url("/missing.zip"), target.path(), nullptr, 0);
    DownloadsListViewItem *row = rows().last();
    // Attaching the spy after the request is early enough: the answer is handled only when ended()
    // processes events.
    QSignalSpy failed(row, &DownloadsListViewItem::error);
    ASSERT_TRUE(ended(row));
    EXPECT_NE(row->info().error, "");
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(row->status(), formatByteSize(0, 1, false) + " - 127.0.0.1") << "the size of the file there is, none";
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
    // Retrying belongs to transfers that have already received bytes. A refused request must reach
    // the server just once.
    EXPECT_EQ(server.requests.size(), 1) << "no retry without data";
}

TEST_F(DownloadsWindowTest, RequestsBeyondTheLimitWaitHiddenUntilOneEnds)
{
    // The limit has to be in place before the first request, as it decides whether the second one
    // starts or waits.
    environmentSetting("Environment/Internet/Max Concurrent Downloads")->setValue(1);
    DownloadsListViewItem *first = start("/a.tar.gz");
    DownloadsListViewItem *second = start("/notes");
    // The waiting row exists from the moment of the request but is hidden, and the running count
    // leaves it out.
    EXPECT_TRUE(second->isWaiting());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(window->listView()->runningCount(), 1);
    ASSERT_TRUE(ended(first));
    // No further waiting is done here: by the time the first row counts as ended, the next one
    // must have been given its turn.
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(rows(), (QList<DownloadsListViewItem *>{second, first})) << "an ended row goes below the waiting one";
    ASSERT_TRUE(ended(second));
    EXPECT_EQ(read("notes"), "plain");
    EXPECT_EQ(window->listView()->runningCount(), 0);
}

// Two orders are compared, once from inside the finished signal and once after it. Saving during
// the signal sees the rows in their old places, and moving the row first would change what is
// saved.
TEST_F(DownloadsWindowTest, AnEndIsToldBeforeTheRowMovesSoTheHistoryKeepsTheRowsOrder)
{
    environmentSetting("Environment/Internet/Max Concurrent Downloads")->setValue(1);
    DownloadsListViewItem *first = start("/a.tar.gz");
    DownloadsListViewItem *second = start("/notes");
    const auto entry = [&](const QString &name) { return server.url("/" + name).toString() + ',' + target.filePath(name) + ','; };
    QStringList savedWhenTold;
    QList<DownloadsListViewItem *> rowsWhenTold;
    QObject::connect(window.get(), &DownloadsWindow::finished, [&](const DownloadInfo &info) {
        // The second download raises the same signal. Without this check its end would overwrite
        // what was noted for the first.
        if (info.url.path() == "/a.tar.gz") {
            savedWhenTold = history();
            rowsWhenTold = rows();
        }
    });
    ASSERT_TRUE(ended(first));
    EXPECT_EQ(rowsWhenTold, (QList<DownloadsListViewItem *>{first, second})) << "not yet moved";
    // The history lists the rows from the bottom up: the rows a.tar.gz, notes are saved as notes,
    // a.tar.gz. The row that has not finished yet is saved as well.
    EXPECT_EQ(savedWhenTold, (QStringList{entry("notes"), entry("a.tar.gz")}));
    EXPECT_EQ(rows(), (QList<DownloadsListViewItem *>{second, first})) << "then below the running row";
    ASSERT_TRUE(ended(second));
    // When notes ends, the rows stand as notes, a.tar.gz, so reading from the bottom up now puts
    // a.tar.gz first.
    EXPECT_EQ(history(), (QStringList{entry("a.tar.gz"), entry("notes")}));
}

// With a limit of one the three requests form a queue. The middle one must fail when its turn
// comes and still hand the turn on, otherwise the third would wait for ever.
TEST_F(DownloadsWindowTest, AWaitingRowThatCannotStartFailsAndPassesItsTurnOn)
{
    environmentSetting("Environment/Internet/Max Concurrent Downloads")->setValue(1);
    const QString folder = target.filePath("gone");
    DownloadsListViewItem *first = start("/a.tar.gz");
    window->download(server.url("/notes"), folder, nullptr, 0);
    DownloadsListViewItem *blocked = rows().last();
    // It uses the same address as the blocked row but the usable folder, so its file keeps the
    // plain name "notes".
    DownloadsListViewItem *third = start("/notes");
    QSignalSpy errors(blocked, &DownloadsListViewItem::error);
    // Its folder becomes a plain file before its turn comes.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // The directory has to be gone first, since a file cannot be created under the name of an
    // existing directory.
    QFile plain(folder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(ended(first));
    ASSERT_TRUE(ended(blocked));
    // The message names the partial file because that is what is opened first. The final name only
    // comes into play at the end.
    EXPECT_EQ(blocked->info().error, "cannot open " + folder + "/notes.part for writing");
    EXPECT_EQ(errors.count(), 1);
    ASSERT_TRUE(ended(third));
    EXPECT_EQ(read("notes"), "plain");
    EXPECT_EQ(window->listView()->runningCount(), 0);
}

// A hidden download takes up a place among the running ones like any other, but after both have
// ended only a.tar.gz is in the history.
TEST_F(DownloadsWindowTest, HiddenRowsCountButAreNotRemembered)
{
    DownloadsListViewItem *hidden = start("/notes", DownloadsListViewItem::Hidden);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(window->listView()->runningCount(), 1);
    ASSERT_TRUE(ended(hidden));
    ASSERT_TRUE(ended(start("/a.tar.gz")));
    EXPECT_EQ(history().size(), 1);
}

TEST_F(DownloadsWindowTest, HistoryComesBackForFilesThatStillExist)
{
    ASSERT_TRUE(ended(start("/a.tar.gz")));
    ASSERT_TRUE(ended(start("/notes")));
    // Two entries that must not come back are added: one has no comma to split address from path,
    // the other names a file that does not exist.
    environmentSetting("Environment/Internet/Download History")
        ->setValue(history() + QStringList{"no comma here", "http://h/gone," + target.filePath("gone") + ","});
    // A second list, separate from the window's, fills itself from the setting when it is
    // constructed.
    DownloadsListView restored(nullptr);
    QStringList urls;
    for (Q3ListViewItem *row = restored.firstChild(); row; row = row->nextSibling())
        urls << static_cast<DownloadsListViewItem *>(row)->url().path();
    EXPECT_EQ(urls, (QStringList{"/notes", "/a.tar.gz"})) << "saved front first, restored in that order";

    // The smaller limit shows at the next save, which the end of another download brings about.
    // Only one entry is left then, although more rows have finished.
    environmentSetting("Environment/Internet/Max Download History Items")->setValue(1);
    ASSERT_TRUE(ended(start("/notes")));
    EXPECT_EQ(history().size(), 1);
}

TEST_F(DownloadsWindowTest, ClearHistoryKeepsRunningRowsAndCancelEndsOne)
{
    ASSERT_TRUE(ended(start("/a.tar.gz")));
    DownloadsListViewItem *slow = start("/slow.bin", DownloadsListViewItem::Cancellable);
    // Waiting for bytes on the disk makes sure that there is a partial file, so its absence after
    // cancelling means something.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(target.filePath("slow.bin.part")).size() > 0; }, 20000));
    window->listView()->clearHistory();
    EXPECT_EQ(rows(), QList<DownloadsListViewItem *>{slow});
    EXPECT_TRUE(history().isEmpty());

    // A known total (as the downloader reports it; the network layer holds back its first report):
    // the row grows to take the progress meter, and says how long is left.
    ASSERT_TRUE(QMetaObject::invokeMethod(slow, "readProgress", Q_ARG(int, 4), Q_ARG(int, 16)));
    EXPECT_EQ(slow->info().total, 16);
    // A row with the meter is 64 pixels high, against 48 for an ended one. It has to shrink back
    // after the cancel.
    EXPECT_EQ(slow->rowHeight(), 64);
    EXPECT_EQ(slow->status(), "1 minute remaining");
    window->show();
    QWidget *viewport = window->listView()->viewport();
    const QRect row = window->listView()->itemRect(slow);
    const QImage shot = viewport->grab().toImage();
    const int meterLeft = DownloadsListView::itemPixmap().width() + 16;
    // The sampled point lies 4 pixels inside the meter's left edge and 8 above the row's middle:
    // with a height of 64 that is 24 pixels below the row's top.
    EXPECT_EQ(QColor(shot.pixel(row.x() + meterLeft + 4, row.y() + row.height() / 2 - 8)), QColor(163, 163, 163))
        << "the meter's frame";
    saveWindowScreenshot(window.get(), "DownloadsWindowRunningRow");

    // The x of this point is 0, so the offset added in each click is the distance from the
    // viewport's left edge.
    const QPoint middle(0, row.y() + row.height() / 2);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, middle + QPoint(20, 0));
    EXPECT_TRUE(slow->isRunning()) << "a press beside the cancel mark";
    // The cancel mark is hit 14 pixels from the right edge. The press 20 pixels from the left, on
    // the same row, must leave the transfer running.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, middle + QPoint(viewport->width() - 14, 0));
    ASSERT_TRUE(ended(slow));
    // A cancelled download counts as ended with an error, so both the partial file and the final
    // name must be absent.
    EXPECT_FALSE(slow->info().error.isEmpty());
    EXPECT_EQ(slow->rowHeight(), 48);
    EXPECT_EQ(slow->status(), "Cancelled - 127.0.0.1");
    EXPECT_FALSE(QFile::exists(target.filePath("slow.bin.part")));
    EXPECT_FALSE(QFile::exists(target.filePath("slow.bin")));
}

// Answers the first request with part of the body and drops the connection, then serves the rest
// from the byte the next request asks for; `drops` connections are dropped before data.
struct DroppingServer {
    QTcpServer server;
    QByteArray body = "0123456789";
    // The first byte asked for by each request, in order of arrival. A request without a range is
    // noted as 0.
    QList<QByteArray> ranges;
    // How many resumed requests get headers but no body. The first request is never counted, as it
    // starts at byte 0.
    int dropsWithoutData = 0;
    DroppingServer()
    {
        // Port 0 lets the system pick a free port, so two of these servers can run in one test.
        // url() reads the chosen port.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket *socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray head = socket->readAll();
                const int at = head.indexOf("Range: bytes=");
                // "Range: bytes=" has 13 characters, so the digits begin at `at + 13` and run up
                // to the next hyphen: "Range: bytes=4-" gives 4.
                const int from = at < 0 ? 0 : head.mid(at + 13, head.indexOf('-', at) - at - 13).toInt();
                ranges << QByteArray::number(from);
                const QByteArray rest = body.mid(from);
                // The order of the two conditions matters: the counter goes down only for resumed
                // requests. Set to 1, it drops the first resume and would serve the next.
                if (from > 0 && dropsWithoutData-- > 0) {
                    // An answer begun, so the client does not quietly send the request again.
                    socket->write("HTTP/1.1 206 Partial Content\r\nContent-Length: 6\r\n\r\n");
                    socket->flush();
                    // The short delay lets the headers reach the client before the connection is
                    // cut.
                    QTimer::singleShot(200, socket, [socket] { socket->abort(); });
                    return;
                }
                // The first answer announces 10 bytes but sends only "0123", so the client can
                // tell that the body is incomplete. A resume from 4 gets all of the remaining
                // "456789".
                socket->write((from ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n")
                              + QByteArray("Content-Length: ") + QByteArray::number(rest.size()) + "\r\n\r\n"
                              + (from ? rest : rest.left(4)));
                socket->flush();
                // A complete answer is closed normally, which still sends what is waiting to be
                // written, whereas abort() breaks the connection at once.
                if (from)
                    socket->disconnectFromHost();
                else
                    QTimer::singleShot(200, socket, [socket] { socket->abort(); });
            });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/r.bin").arg(server.serverPort())); }
};

TEST_F(DownloadsWindowTest, DroppedTransferResumesAtThePartialFileSize)
{
    DroppingServer resuming;
    window->download(resuming.url(), target.path(), nullptr, 0);
    ASSERT_TRUE(ended(rows().last()));
    // The second request begins at 4 because four bytes were in the partial file when the
    // connection broke. The two pieces together give the ten digits.
    EXPECT_EQ(resuming.ranges, (QList<QByteArray>{"0", "4"}));
    EXPECT_EQ(rows().last()->info().error, "");
    EXPECT_EQ(read("r.bin"), "0123456789");

    // The folder already holds r.bin from the first half, so this download goes by the name
    // "r(1).bin".
    DroppingServer failing;
    failing.dropsWithoutData = 1;
    window->download(failing.url(), target.path(), nullptr, 0);
    ASSERT_TRUE(ended(rows().last()));
    EXPECT_EQ(failing.ranges, (QList<QByteArray>{"0", "4"})) << "an attempt without data ends it";
    EXPECT_NE(rows().last()->info().error, "");
    EXPECT_FALSE(QFile::exists(target.filePath("r(1).bin.part")));
    EXPECT_FALSE(QFile::exists(target.filePath("r(1).bin")));
}

// Records the folders the desktop was asked to show.
class DesktopFolders : public QObject
{
    Q_OBJECT
public:
    // Qt now hands "file" addresses to the slot named "open" instead of the desktop, so no real
    // folder window appears during the test. The slot is looked up by name.
    DesktopFolders() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // The handler must be removed before the object goes, or a later request would be sent to a
    // destroyed receiver.
    ~DesktopFolders() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

TEST_F(DownloadsWindowTest, TheContextMenuShowsTheFolderOfTheSelectedRowAndClearsTheHistory)
{
    DownloadsListViewItem *row = start("/a.tar.gz");
    ASSERT_TRUE(ended(row));
    DownloadsListView *list = window->listView();
    window->show();
    QStringList entries;
    QString active;
    // Opens the context menu, notes its entries, triggers the one at the given position and closes
    // it. The emit in the last line must not return before the menu closes, so the timer is
    // started first and does its work while the menu is open.
    const auto chooseFromMenu = [&](int entry) {
        entries.clear();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped before the action is triggered, so that events processed by the action
            // cannot start the same steps again.
            poll.stop();
            for (QAction *action : menu->actions())
                entries << action->text() + "|" + action->shortcut().toString();
            active = menu->activeAction() ? menu->activeAction()->text() : QString();
            menu->actions().value(entry)->trigger();
            // Triggering an action from code leaves the menu open, and closing it lets the emit
            // return.
            menu->close();
        });
        poll.start(20);
        // No row is passed along. The folder that opens later therefore comes from the selection,
        // not from this argument.
        emit list->contextMenuRequested(nullptr, list->mapToGlobal(QPoint(10, 10)), 0);
    };
    DesktopFolders desktop;
    chooseFromMenu(0);
    EXPECT_EQ(entries, (QStringList{"&View Containing Directory|", "&Clear History|"}));
    EXPECT_EQ(active, "&View Containing Directory");
    EXPECT_TRUE(desktop.opened.isEmpty()) << "no row selected";

    list->setSelected(row, true);
    chooseFromMenu(0);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(target.path())});

    chooseFromMenu(1);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(history().isEmpty());
}

TEST_F(DownloadsWindowTest, RequestersHearThroughTheirSlotsAndAWrongSlotStartsNothing)
{
    // The requester's slot is deleteLater(), so its own disappearance shows that it was called.
    // The guarded pointer turns null at that moment.
    auto *requester = new QObject;
    QPointer<QObject> alive(requester);
    window->download(server.url("/notes"), target.path(), nullptr, 0, nullptr, nullptr, requester,
                     SLOT(deleteLater()));
    ASSERT_TRUE(ended(rows().last()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000)) << "the finished slot was called";

    QObject other;
    // The bad slot stands in the first receiver pair here and in the third pair below. In both
    // cases the exception must come before anything starts: afterwards there is still the one
    // earlier row and no partial file.
    EXPECT_THROW(window->download(server.url("/a.tar.gz"), target.path(), nullptr, 0, &other, SLOT(noSuchSlot())),
                 HException);
    EXPECT_THROW(window->download(server.url("/a.tar.gz"), target.path(), nullptr, 0, nullptr, nullptr, nullptr,
                                  nullptr, &other, SLOT(setObjectName(QString))),
                 HException)
        << "a slot whose arguments the signal does not give";
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(window->listView()->runningCount(), 0);
    EXPECT_FALSE(QFile::exists(target.filePath("a.tar.gz.part")));
}

TEST_F(DownloadsWindowTest, UnwritableFolderIsReportedToTheRequester)
{
    const QString blocked = target.filePath("file");
    QFile plain(blocked);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A request that would start at once reports the failure to its caller by an exception. A
    // waiting row has no caller left and uses its error signal.
    EXPECT_ANY_THROW(window->download(server.url("/notes"), blocked, nullptr, 0));
    EXPECT_EQ(window->listView()->runningCount(), 0);
}

TEST_F(DownloadsWindowTest, AFileThatTakesTheNameMeanwhileEndsTheDownloadAsFailed)
{
    TestHttpServer::Route late{200, "OK", "fetched", {}, false, false, {}};
    // This runs when the request arrives, after the download chose "late.txt" as a free name and
    // before the partial file can be renamed to it.
    late.onRequest = [this] {
        QFile other(target.filePath("late.txt"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("other");
    };
    server.route("/late.txt", late);
    DownloadsListViewItem *row = start("/late.txt");
    QSignalSpy errors(row, &DownloadsListViewItem::error);
    ASSERT_TRUE(ended(row));
    ASSERT_EQ(errors.count(), 1) << "never told as a success";
    EXPECT_TRUE(errors.first().first().value<DownloadInfo>().error.startsWith("cannot rename "));
    EXPECT_EQ(read("late.txt"), "other") << "the other file is left alone";
    // Unlike a cancelled or refused download, this one has all its bytes, so the partial file
    // stays.
    EXPECT_EQ(read("late.txt.part"), "fetched") << "the downloaded bytes are kept";
}

TEST_F(DownloadsWindowTest, BackgroundFetchesGoThroughTheProxyOfTheSettings)
{
    // Both settings must be stored before the fetch is created. They make the test server the
    // proxy, and names ending in ".invalid" are reserved never to resolve.
    environmentSetting("Environment/Internet/HTTP Proxy Server")->setValue(QStringLiteral("127.0.0.1"));
    environmentSetting("Environment/Internet/HTTP Proxy Port")->setValue(QString::number(server.port()));
    auto *fetch = new FileDownload(QStringLiteral("http://feeds.example.invalid/notes"), target.path(), nullptr);
    QSignalSpy finished(fetch, &FileDownload::finished), failed(fetch, &FileDownload::error);
    // Waits for either outcome, so a failure shows at once and not only after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }, 20000));
    EXPECT_EQ(finished.size(), 1) << "the address is only known to the proxy";
    ASSERT_FALSE(server.requests.isEmpty());
    // A proxy is sent the whole address in the request line, while a direct request would have
    // only "/notes" there.
    EXPECT_TRUE(server.requests.last().startsWith("GET http://feeds.example.invalid/notes HTTP/1.1\r\n"));
    EXPECT_EQ(read("notes"), "plain");
}

} // namespace

#include "DownloadsWindowTest.moc"
