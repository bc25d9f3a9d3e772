#include "DesktopServices.h"

#include <QApplication>
#include <QUrl>

namespace QTx {

namespace {

QString percentEncoded(const QString &text, const QByteArray &keep = QByteArray())
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

// Qt's own default when there is no widget application to ask.
const int defaultWheelScrollLines = 3;

}

bool openUrl(const QString &)
{
    return false;
}

QString mailtoUrl(const QString &address, const QString &subject, const QString &body)
{
    return QStringLiteral("mailto:") + percentEncoded(address, "@") + QStringLiteral("?subject=")
           + percentEncoded(subject) + QStringLiteral("&body=") + percentEncoded(body);
}

bool sendMail(const QString &address, const QString &subject, const QString &body)
{
    return openUrl(mailtoUrl(address, subject, body));
}

void messageBoxShown(QWidget *)
{
}

void mirrorProgress(int, QWidget *)
{
}

int wheelScrollLines(bool &scrollPages)
{
    scrollPages = false;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return defaultWheelScrollLines;
    return QApplication::wheelScrollLines();
}

} // namespace QTx
