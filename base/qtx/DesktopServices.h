#pragma once
// Hand-offs to the desktop (links, mail, progress mirroring) and desktop settings;
// this platform offers none of the hand-offs, so they report that nothing happened.
#include <QString>

class QWidget;

namespace QTx {

// Not available here: does nothing and returns false.
bool openUrl(const QString &url);
// "mailto:" with the address, subject and body percent-encoded, so that none of them
// can end its field early or add header fields of its own.
QString mailtoUrl(const QString &address, const QString &subject, const QString &body);
bool sendMail(const QString &address, const QString &subject, const QString &body);
void messageBoxShown(QWidget *box);
void mirrorProgress(int value, QWidget *window);
// Lines per wheel notch; scrolling by whole pages is never asked for here.
int wheelScrollLines(bool &scrollPages);

} // namespace QTx
