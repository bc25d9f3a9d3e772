#pragma once
// The IDE's documentation: the installed contents files, whose compiled forms ("contents.bin" beside
// "contents.xml") give the contents tree and the word index, and the packages' documentation.
#include <QObject>
#include <QPair>
#include <QStringList>

class ContentsListViewItem;
class HelpContentsWindow;
class QWidget;

class HelpSystem : public QObject
{
    Q_OBJECT

public:
    // Makes the one contents window, a dock window of the parent (the main window).
    explicit HelpSystem(QWidget *parent);
    ~HelpSystem() override;

    // The help system of the process; null before one is made.
    static HelpSystem *current();

    // Appends the path unless the list holds the same text.
    void addContentsFile(const QString &path);
    const QStringList &contentsFiles() const { return files; }
    const QList<QPair<QString, QString>> &quickLinks() const { return links; }
    HelpContentsWindow *contentsWindow() const { return contents; }

    // The compiled form of a contents file: its directory, its name up to the first dot, ".bin".
    static QString compiledContentsPath(const QString &contentsFile);
    // Reads one compiled contents file below the parent entry, or at the top without one; a file
    // that cannot be opened adds nothing.
    void loadCompiledContents(const QString &path, ContentsListViewItem *parent);

public slots:
    // The contents and index again from the contents files, then the packages' section.
    void initialize();
    void showHelpOnKeyword(const QString &keyword);

private:
    QStringList files;
    QList<QPair<QString, QString>> links;
    HelpContentsWindow *contents;
};
