#pragma once
// The IDE's object for scripts and web pages; here the message boxes they may show over the main
// window.
#include <QObject>

class QWidget;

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

private:
    bool showMessageBox(int kind, const QString &heading, const QString &message);

    QWidget *window;
};
