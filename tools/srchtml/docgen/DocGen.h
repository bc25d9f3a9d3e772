/*
 * Separates three lifetimes: a DocGenCall lasts for one markup call, the ordinary members belong
 * to one object, and the static members are shared by the whole process. The command table maps
 * strings to member functions that all take the same DocGenCall, so they can share its cursor and
 * counters. Page text meets in body and the contents list in contents. Blocks and pages should be
 * changed through setBlockMode, startPage and finishPage, which keep the tags and the recorded
 * state in step.
 */
#pragma once
// The state of one documentation run over one input file, and the writers that turn the markup
// processor's decisions into HTML: blocks, headings, coloured code, page shells, the page queue
// and the contents list. One object serves one input; the process-wide members outlive it.
#include "DocGenPage.h"
#include "Path.h"

#include <QDomNode>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class CodeEditParser;
class SourceBrowserContainer;
class SourceBrowserObject;
class SystemMacros;
class XmlPP;

// Supplies one row of the table from apiGroupTable. pageName has no .htm ending, as it serves as
// both link target and link text. brief is plain text that is escaped on output, and group must
// match a listed group exactly.
struct DocGenApiEntry {
    QString pageName;
    QString group;
    QString brief;
};

// What one call of the markup processor keeps while it reads its document.
struct DocGenCall {
    // Points into UTF-16 text that this struct does not own, so the text must outlive its use
    // here.
    const ushort *cursor = nullptr;
    QString command;
    int rows = 0;
    int cells = 0;
    QString group;
    QString brief;
    const SourceBrowserObject *object = nullptr;
};

class DocGen
{
public:
    enum BlockMode { None = 0, Paragraph = 1, BulletList = 2, DefinitionList = 3, NumberedList = 4, Code = 5, Table = 6, Matrix = 7 };

    DocGen();
    virtual ~DocGen();
    DocGen(const DocGen &) = delete;
    DocGen &operator=(const DocGen &) = delete;

    // One input file: its pages go to the queue, in the order they are finished.
    void run(const Path &input, const QString &outputDirectory, QList<DocGenPage> *pages, const QStringList &names);

    // columns and widths reach only the Table and Matrix tags; other modes ignore them.
    void setBlockMode(int mode, const QString &columns = QString(), const QString &widths = QString());
    void setTitle(const QString &text);
    // A hidden page gets no contents entry but is still queued when it finishes with a name and a
    // body.
    void startPage(const QString &name, bool hidden);
    void finishPage();
    void closeContents();
    static QString readTextArgument(const ushort *&cursor);
    static QString readWordArgument(const ushort *&cursor);

    static QString headingHtml(int level, const QString &text);
    static QString characterHtml(QChar character);
    static QString codeClassName(int kind);
    // Overwrites the parser's state, so one parser must not serve two calls at the same time.
    static QString colouriseCode(const QString &text, CodeEditParser *parser, bool basic);
    static QString highlightCode(const QString &text, const QString &language);
    static QString pageShell(const QString &style, const QString &title, const QString &body);
    static QString stripCommentStars(const QString &text);
    static QString apiGroupTable();

    static void loadKeyScheme(SystemMacros *context, const QString &fileName);
    static void loadMessageScheme(SystemMacros *context, const QString &fileName);
    static QString menuPath(const QString &action);
    static QString chooseText(const QString &action, const QString &menuPhrase, const QString &keyPhrase);
    static QDomNode findMenuItem(const QDomNode &node, const QString &action);

    void processMarkupFile(const Path &input);
    // A null text gives an empty result and changes nothing.
    QString processMarkup(const QString &text, const SourceBrowserObject *object);
    QString processApiComment(const SourceBrowserObject *object);
    void processHeaderFile(const Path &header, const QStringList &names);

    QString outputDirectory;
    // Owned by the caller of run and must stay alive while pages are being finished. If it is
    // null, finished pages are discarded.
    QList<DocGenPage> *pages = nullptr;
    // Names the block whose tags are still open in body. Setting it directly writes no tags, so
    // changes go through setBlockMode.
    int blockMode = None;
    // The depth wanted for the next contents entry. closeContents compares it with
    // openContentsLevel, the depth reached so far, and then makes the two equal.
    int contentsLevel = 0;
    int openContentsLevel = 0;
    // Both matrix values must be set before Matrix mode opens: 4 columns with a width of 25 give
    // four col tags of 25% each.
    int matrixColumns = 0;
    int matrixColumnWidth = 0;
    QMap<QString, QString> pageTitles;
    QString body;
    QString pageName;
    QString title;
    QStringList contents;
    std::unique_ptr<SourceBrowserContainer> apiModel;

    // An empty value counts as p. setBlockMode returns it to p after closing a paragraph, so a
    // different tag serves only one.
    static QString paragraphTag;
    static QMap<QString, CodeEditParser *> parserCache;
    // Sorted by key, which fixes the order of the rows within each group.
    static QMap<QString, DocGenApiEntry> apiEntries;
    static QStringList apiGroups;
    // Not cleared by run, unlike apiGroups; apiGroupTable appends the groups it lacks.
    static QStringList apiGroupOrder;
    static QMap<QString, QString> schemeTable;
    static XmlPP &schemeDocument();

    using Command = void (DocGen::*)(DocGenCall &);
    using CommandTable = QHash<QString, Command>;

private:
    // A new handler needs the Command signature, a DocGenCall by reference and no result, to fit
    // in this table.
    static const CommandTable &commands();
    static void addTextCommands(CommandTable &table);
    static void addBlockCommands(CommandTable &table);
    static void addPageCommands(CommandTable &table);
    static void addLinkCommands(CommandTable &table);
    static void addApiCommands(CommandTable &table);

    void readCommand(DocGenCall &call);
    void writeTableBar(DocGenCall &call);
    void writeMatrixBar(DocGenCall &call);
    void addApiGroup(const QString &group);

    // Character escapes, symbols and inline styles.
    void writeEscape(DocGenCall &call);
    void writeSymbol(DocGenCall &call);
    void writeStyled(DocGenCall &call);
    void writeBreak(DocGenCall &call);
    // Lists, tables, matrices and code blocks.
    void writeItem(DocGenCall &call);
    void writeTerm(DocGenCall &call);
    void writeStep(DocGenCall &call);
    void openTable(DocGenCall &call);
    void openMatrix(DocGenCall &call);
    void closeTable(DocGenCall &call);
    void closeMatrix(DocGenCall &call);
    void openCode(DocGenCall &call);
    void closeCode(DocGenCall &call);
    void presentFile(DocGenCall &call);
    // Page structure, headings and contents.
    void writeHeading(DocGenCall &call);
    void writeTitle(DocGenCall &call);
    void splitPage(DocGenCall &call);
    void changeContents(DocGenCall &call);
    void beginContents(DocGenCall &call);
    void endContents(DocGenCall &call);
    void includeContents(DocGenCall &call);
    void rawContents(DocGenCall &call);
    void copyFileIn(DocGenCall &call);
    void copyText(DocGenCall &call);
    void changeStyle(DocGenCall &call);
    void dropText(DocGenCall &call);
    void dropWord(DocGenCall &call);
    void doNothing(DocGenCall &call);
    // Links, images and user-interface terms.
    void writeLink(DocGenCall &call);
    void writeImage(DocGenCall &call);
    void writeIcon(DocGenCall &call);
    void writeScreen(DocGenCall &call);
    void writeMenu(DocGenCall &call);
    void writeChoose(DocGenCall &call);
    void writeKey(DocGenCall &call);
    void writeTip(DocGenCall &call);
    void writeUiTerm(DocGenCall &call);
    void writeProperty(DocGenCall &call);
    void writeEnvironmentPage(DocGenCall &call);
    // API reference.
    void setBrief(DocGenCall &call);
    void setGroup(DocGenCall &call);
    void orderGroups(DocGenCall &call);
    void writeParameter(DocGenCall &call);
    void writeReturn(DocGenCall &call);
    void writeSynopsis(DocGenCall &call);
    void writeReferenceHeading(DocGenCall &call);
    void showDeclaration(DocGenCall &call);
};
