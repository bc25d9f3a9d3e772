#pragma once
// The IDE's object for scripts and web pages; here the message boxes they may show over the main
// window and the newer release the main window's status bar announces.
#include <QObject>
#include <QVariant>

class QWidget;
class ReleaseUpdateIcon;

class JavaScriptCorvelObject : public QObject
{
    Q_OBJECT

public:
    JavaScriptCorvelObject(QObject *parent, QWidget *mainWindow);

public slots:
    // True when the box was closed with "OK".
    bool showWarningMessageBox(const QString &heading, const QString &message);
    bool showErrorMessageBox(const QString &heading, const QString &message);
    // The text is the heading, with no message.
    bool showWarningMessageBox(const QString &heading) { return showWarningMessageBox(heading, QString()); }
    bool showErrorMessageBox(const QString &heading) { return showErrorMessageBox(heading, QString()); }
    // "major.minor.revision" of the newer release and its download address; empty when none is known.
    QString getReleaseUpdateVersion() const;
    QString getReleaseUpdateURL() const;
    // The value of an expression in the innermost frame of the stopped program: scalars, maps for
    // structures and lists for arrays; invalid without a debug session or when it does not parse.
    QVariant evaluateDebuggerExpression(const QString &expression);

private:
    bool showMessageBox(int kind, const QString &heading, const QString &message);
    const ReleaseUpdateIcon *releaseIcon() const;

    QWidget *window;
};
