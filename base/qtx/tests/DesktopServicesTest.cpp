/*
 * Checks desktop helpers through their return values: the mail address text, the refusals of
 * sendMail and openUrl, the scroll setting, and the mapping of tool names to installed paths.
 */
#include "base/core/InstallDirectories.h"
#include "base/qtx/BuiltinToolPath.h"
#include "base/qtx/DesktopServices.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

TEST(DesktopServices, MailFieldsCannotSpillIntoOthers)
{
    // The subject holds the characters that separate fields in a query; unescaped, "&cc=x@y" would
    // become a field of its own.
    const QString subject = "Crash & burn?body=forged&cc=x@y", body = "line 1\nline 2 100%";
    const QString url = QTx::mailtoUrl("support@tavisk.example", subject, body);
    EXPECT_TRUE(url.startsWith("mailto:support@tavisk.example?subject=Crash%20%26%20burn%3F")) << url.toStdString();
    const QUrlQuery query(QUrl(url).query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{{"subject", subject}, {"body", body}}));
    EXPECT_FALSE(QTx::sendMail("a@b", subject, body));
    EXPECT_FALSE(QTx::openUrl("file:///tmp"));
}

TEST(DesktopServices, WheelScrollLinesWithoutWidgets)
{
    // Starts as true so that the false below proves the call wrote it.
    bool pages = true;
    EXPECT_EQ(QTx::wheelScrollLines(pages), 3);
    EXPECT_FALSE(pages);
}

TEST(BuiltinToolPath, OnlyTheSuitesToolsResolve)
{
    QTx::setInstallDirectories(QUENMARK_INSTALL_DIR "/bin/program", 1);
    const QString bin = QTx::installDirectory() + "/bin/";
    for (const char *tool : {"filecopy", "xmlcopy", "hdrmake", "modeset", "fileremove", "filemove", "dirmake", "echo"})
        EXPECT_EQ(QTx::builtinToolPath(tool), bin + tool);
    // Names match by exact case, and anything else, paths included, comes back unchanged.
    for (const QString &other : {QString("Echo"), bin + "echo", QString("/usr/bin/echo"), QString("gcc"), QString()})
        EXPECT_EQ(QTx::builtinToolPath(other), other);
}
