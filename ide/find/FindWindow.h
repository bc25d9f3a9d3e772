#pragma once
// The "Find And Replace" dock window: a find text, a scope, options and a replacement turned into
// find requests, which it runs in small steps on the event loop and lists in its results tree.
#include <base/core/FindParameters.h>
#include <base/core/VisitedDirectories.h>
#include <gui/shell/CorvelDockWindow.h>
#include <gui/shell/LocateInterface.h>

#include <QPointer>
#include <QRegExp>
#include <QSet>
#include <QStringList>

#include <memory>

class CorvelComboBox;
class CorvelWindow;
class DisclosureWidget;
class FileSelectorComboBox;
class FindComboBox;
class FindFileReader;
class FindResultsWidget;
class PropertyCheckBox;
class QLabel;
class QTimer;
class QToolButton;
class SearchBox;

class FindWindow : public CorvelDockWindow, public LocateInterface
{
    Q_OBJECT

public:
    enum State { Idle = 0, Finding = 1, Replacing = 2 };
    // Lines read in one step before the event loop runs again.
    static constexpr int linesPerStep = 1000;
    // The captions of the scopes, in the order of their indexes.
    static const QStringList &contextCaptions();

    // The parent is the main window, whose editors and solution the window searches.
    FindWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
               const char *name, Qt::WindowFlags flags = {});
    ~FindWindow() override;

    QString defaultDockSite(const QString &perspective) override;
    void locateNext() override;
    void locatePrevious() override;

    // The request the controls describe; its flags start at 0.
    void parameters(FindParameters &request) const;
    // The include patterns of the file-type box, blank-separated.
    QString includePatterns() const;
    void saveHistories();
    // Fills the queue with the files of the list that pass the include and exclude patterns.
    void setSearchFiles(const QStringList &files);
    void scanNextFolder();
    void searchEverywhere();
    void finishSearch();
    void updateStatus();

    int state() const { return searchState; }
    const FindParameters &currentRequest() const { return request; }
    int matches() const { return matchCount; }
    int filesMatched() const { return filesWithMatches; }
    FindResultsWidget *resultsWidget() const { return results; }
    FindComboBox *findBox() const { return findCombo; }
    FindComboBox *replaceBox() const { return replaceCombo; }
    CorvelComboBox *contextBox() const { return contextCombo; }
    CorvelComboBox *fileTypeBox() const { return fileTypeCombo; }
    FileSelectorComboBox *folderBox() const { return folderCombo; }
    QLabel *folderLabel() const { return folderText; }
    QToolButton *findButton() const { return findAllButton; }
    QToolButton *replaceButton() const { return replaceAllButton; }
    SearchBox *refineBox() const { return refine; }
    DisclosureWidget *disclosureWidget() const { return disclosure; }
    PropertyCheckBox *regexpBox() const { return useRegexp; }
    PropertyCheckBox *matchCaseBox() const { return matchCase; }
    PropertyCheckBox *wholeWordBox() const { return wholeWord; }
    PropertyCheckBox *dependenciesBox() const { return dependencies; }

public slots:
    // Does nothing while a search runs; a replace flag other than 0 replaces the matches.
    void search(const FindParameters &request, int replace);
    void setFindText(const QString &text);
    void setContext(int index);
    void findAllOrStop();
    void findAll();
    void replaceAllOrStop();
    void replaceAll();
    void stopFind();
    void findStringChanged(const QString &text);
    void findStringReturnPressed();
    void replaceStringChanged(const QString &text);
    void refineResultsConcealed();
    void refineResultsRevealed();
    void filterResults();
    void updateTitle();
    void updateAppearance();
    void contextChanged();
    void fileTypeChanged();
    void optionsRevealed();
    void optionsConcealed();
    // One step of the running search; only the step chain's single-shot timer calls it.
    void next();

private:
    void buildControls();
    void fillFileTypes();
    void showRequest();
    void queueRequestFiles();
    // Ends the reader's file: replaces its matches when replacing, counts it done.
    void endFile();
    void scheduleStep();

    QPointer<CorvelWindow> mainWindow;
    FindComboBox *findCombo = nullptr;
    FindComboBox *replaceCombo = nullptr;
    CorvelComboBox *contextCombo = nullptr;
    CorvelComboBox *fileTypeCombo = nullptr;
    FileSelectorComboBox *folderCombo = nullptr;
    QWidget *optionsPanel = nullptr;
    PropertyCheckBox *useRegexp = nullptr;
    PropertyCheckBox *matchCase = nullptr;
    PropertyCheckBox *wholeWord = nullptr;
    PropertyCheckBox *dependencies = nullptr;
    QToolButton *findAllButton = nullptr;
    QToolButton *replaceAllButton = nullptr;
    QLabel *folderText = nullptr;
    SearchBox *refine = nullptr;
    DisclosureWidget *disclosure = nullptr;
    FindResultsWidget *results = nullptr;

    // One timer drives the steps, so a stop followed at once by a new request never leaves two
    // step chains running.
    QTimer *stepTimer = nullptr;
    int searchState = Idle;
    FindParameters request;
    QRegExp regExp;
    QString includeText;
    QString excludeText;
    QStringList fileQueue;
    int filePosition = 0;
    QStringList folderQueue;
    // The real paths already searched and listed, so a file reached by several paths is searched
    // (and replaced) once and a link back up the tree is not walked again.
    QSet<QString> searchedFiles;
    VisitedDirectories listedFolders;
    bool recursive = false;
    std::unique_ptr<FindFileReader> reader;
    int filesWithMatches = 0;
    int matchCount = 0;
    int filteredOut = 0;
    int matchesInFile = 0;
    bool stopRequested = false;
    int totalFiles = 0;
    int filesDone = 0;
};

// The IDE's find window, made by the start-up; null before and after it.
extern QPointer<FindWindow> ideFindWindow;
