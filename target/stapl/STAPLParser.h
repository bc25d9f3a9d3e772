#pragma once
// The STAPL player: reads a JTAG test script, builds its program tree, checks its names and runs
// its actions over the connected target's JTAG interface, reporting into a log of its own.
#include <QMap>
#include <QString>
#include <functional>
#include <initializer_list>

class BuildLog;
class STAPLDataBlock;
class STAPLScope;
class STAPLTree;
class TargetInterface;

class STAPLParser
{
public:
    STAPLParser();

    void compile(const QString &fileName, const QString &text);
    void execute();
    // Reports at the lexer's line, look-ahead included, so it can be past the token in error.
    void reportError(const QString &message);

    // The player's log, which every run clears and fills.
    static BuildLog *log();
    // The target the next runs use; the main window hands in the one it is connected to.
    static void setTargetInterface(TargetInterface *target);
    // Who shows the log (register it, select it, show its window) the first time a script compiles.
    static void setLogHost(std::function<void(BuildLog *)> host);
    // Bounds a run: after this many statements it ends with an error.
    static void setStepLimit(qint64 limit);
    // Ends the running script at its next statement; safe from any thread.
    static void requestStop();

    // Lexer.
    unsigned nextChar();
    unsigned nextToken();
    void readNumber();
    void readBinary();
    void readHex();
    QString tokenName(int code) const;
    bool accept(int code);
    bool acceptText(int code, QString &text);
    bool expectText(int code, QString &text);
    bool expect(int code);
    bool isStateToken() const;

    // Parser.
    STAPLTree *parseAction();
    STAPLTree *parseDataBlock();
    STAPLTree *parseProcedure();
    STAPLTree *parseStatementList();
    STAPLTree *parseStatement();
    STAPLTree *parseBlock();
    STAPLTree *parseIf();
    STAPLTree *parseWhile();
    STAPLTree *parseRepeat();
    STAPLTree *parseFor();
    STAPLTree *parseCall();
    STAPLTree *parseGoto();
    STAPLTree *parseExit();
    STAPLTree *parsePrint();
    STAPLTree *parseScan();
    STAPLTree *parseCapture();
    STAPLTree *parseCompare();
    STAPLTree *parseVariable();
    STAPLTree *parseStopState();
    STAPLTree *parseState();
    STAPLTree *parsePadding();
    STAPLTree *parseWait();
    STAPLTree *parseDeclaration(int kind);
    STAPLTree *parseExpression();
    STAPLTree *parseExpressionLevel(int level);
    STAPLTree *parseIndexSuffix(STAPLTree *base);

    // Scopes and name checks.
    void declare(STAPLScope &scope, STAPLTree *node);
    void importUses(STAPLTree *usesHead, STAPLScope &scope);
    void collectDeclarations(STAPLTree *node, STAPLScope &scope);
    void checkNames(STAPLTree *node, STAPLScope &scope);
    STAPLTree *findProcedure(const QString &name);
    STAPLDataBlock *findDataBlock(const QString &name);

    int position = 0;
    int numberValue = 0;
    int line = 1;
    QString source;
    QString tokenText;
    QString fileName;
    unsigned currentChar = 0;
    unsigned token = 0;
    STAPLTree *root = nullptr;
    QMap<QString, int> keywords;

private:
    enum { MaximumNesting = 200, MaximumTreeHeight = 1000 };

    // Appends the children and keeps the node's height, reporting a tree too deep to walk.
    STAPLTree *attach(STAPLTree *node, std::initializer_list<STAPLTree *> children);
    // Counts one more level of parser recursion; false, with the parse abandoned, past the bound.
    bool enterNesting();
    // A node of the current run.
    STAPLTree *makeNode(int tag, const QString &name = QString());
    // Errors counted in the log so far, over every phase of the run.
    static int errorCount();
    void parseTopLevel();
    void checkProgram();
    void skipPast(int code);
    STAPLTree *parsePrimary();
    // A wait or end state of WAIT: a state token, one of the four stable ones.
    void parseWaitState(const char *invalidMessage);

    // The keyword of the statement being parsed, for the parse functions that serve several.
    int statementKeyword = 0;
    int nesting = 0;
    bool reportedTooDeep = false;
};
