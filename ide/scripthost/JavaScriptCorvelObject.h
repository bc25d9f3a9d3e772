#pragma once
// The IDE's object for scripts and web pages; here the message boxes they may show over the main
// window, the newer release the main window's status bar announces, and what a page may ask of
// the window or dialog it is shown in.
#include <QObject>
#include <QVariant>
#include <QVariantList>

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
    // Asks the dialog that shows the page to end with the status.
    void closeWindow(int status) { emit closeWindowRequested(status); }
    // Puts an object into the page under the name that follows the widget's visibility: the view
    // itself for ":window:", else the main window's first descendant of that object name. False
    // when there is no such widget or the object does not belong to a web view.
    bool createWidgetObject(const QString &name, const QString &widgetName);
    // The solutions and files opened last, newest first, at most the count (all for 0 or less);
    // empty without the IDE's main window.
    QVariantList getRecentSolutions(int count) const;
    QVariantList getRecentFiles(int count) const;
    // The news items, newest publication first, dated by publication.
    QVariantList getNewsFeed(int count) const;
    // The open solution's attribute; a null text without a solution or such an attribute.
    QString getSolutionAttribute(const QString &name) const;

signals:
    void closeWindowRequested(int status);

private:
    bool showMessageBox(int kind, const QString &heading, const QString &message);
    const ReleaseUpdateIcon *releaseIcon() const;

    QWidget *window;
};
