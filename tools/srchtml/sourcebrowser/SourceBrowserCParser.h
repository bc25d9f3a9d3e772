#pragma once
// Reads C and C++ headers and sources into the source browser model: namespaces, classes, structures,
// typedefs, enumerations, functions, variables and (through its tokenizer) macros, with their
// locations, regions and documentation comments. It is no compiler: it expands no macro and resolves
// no type, recognises the shapes API headers use, skips what it does not understand and never stops.
// A subclass supplies the lines (readLine).
#include "SourceBrowserLineIterator.h"
#include "SourceBrowserStatistics.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class SourceBrowserContainer;
class SourceBrowserEventInterface;
class SourceBrowserMethod;
class SourceBrowserObject;
class SourceBrowserEnum;
class SourceBrowserTokenizer;
class SourceBrowserVariable;

class SourceBrowserCParser : public SourceBrowserLineIterator
{
public:
    SourceBrowserCParser(SourceBrowserContainer *root, SourceBrowserEventInterface *events);
    ~SourceBrowserCParser() override;

    virtual void message(const QString &text);
    virtual void error(const QString &file, int line, const QString &text);
    virtual void parseFinished();

    bool parse(const QString &fileName, const QStringList &tagWords);
    const QString &overviewText() const { return m_overviewText; }
    const SourceBrowserStatistics &statistics() const { return m_statistics; }
    void clear();
    void reset();

    // Scopes nested deeper than this are skipped as one block, so hostile input cannot exhaust the stack.
    static const int MaximumNesting = 100;

protected:
    struct PendingToken
    {
        QString text;
        int code;
    };

    // The grammar of files, namespaces, classes and structures.
    void parseTopLevel(SourceBrowserContainer *context);
    void parseNamespace(SourceBrowserContainer *context);
    void parseDeclaration(SourceBrowserContainer *context);
    void parseSpecifierDeclaration(SourceBrowserContainer *context);
    SourceBrowserEnum *parseEnum();
    SourceBrowserContainer *parseClassHead();
    void parseClassDefinition(SourceBrowserContainer *context);
    void parseBaseClasses(SourceBrowserContainer *container);
    void parseClassBody(SourceBrowserContainer *container);
    bool parseMember(SourceBrowserContainer *container);
    SourceBrowserContainer *parseStructDeclaration(SourceBrowserContainer *context, int bodilessKind);
    SourceBrowserContainer *parseStructBody(SourceBrowserContainer *context);
    void parseStructMembers(SourceBrowserContainer *container);

    // Token operations and the analysis of declarators.
    void nextToken();
    bool isDeclaratorEnd() const;
    bool isSpecifierKeyword() const;
    bool skipBalanced();
    void skipToCloseParenthesis();
    void skipToBody();
    QString readTemplateArguments();
    void clearTokens() { m_pendingTokens.clear(); }
    bool commentBelongsToDeclaration(const SourceBrowserObject *object) const;
    bool commentBelongsToDefinition(const SourceBrowserObject *object) const;
    void splitDeclarator(SourceBrowserVariable *variable);
    SourceBrowserVariable *parseVariable(bool noEvent, int kind);
    void finishVariable(SourceBrowserVariable *variable, bool noEvent);
    void parseVariableList(SourceBrowserContainer *context);
    void parseArguments(SourceBrowserMethod *function);
    void finishFunction(SourceBrowserMethod *function, bool isOperator, const QString &headerText);
    SourceBrowserMethod *parseVirtualFunction();
    void parseDeclarator(SourceBrowserContainer *context);
    void parseMemberDefinition(bool isOperator, SourceBrowserContainer *context);

    static QString tokenText(int code, const QString &text);
    QString joinTokens();
    int token() const { return m_token; }
    SourceBrowserTokenizer *tokenizer() const { return m_tokenizer.get(); }
    QVector<PendingToken> &pendingTokens() { return m_pendingTokens; }

private:
    void append() { m_pendingTokens.append({currentText(), m_token}); }
    QString currentText() const;
    int currentLine() const;
    void newObject(SourceBrowserObject *object) const;
    void skipFunctionTail(SourceBrowserMethod *function);
    void skipRestOfGroup();
    void parseScopeDeclaration(SourceBrowserContainer *context);
    void skipInitialiserList();
    void addFunction(SourceBrowserContainer *context, SourceBrowserMethod *function);
    SourceBrowserContainer *fileClass(SourceBrowserContainer *container, SourceBrowserContainer *context);
    void readClassRest(SourceBrowserContainer *container);
    bool enterScope();
    QString takeFunctionName(bool isOperator);
    bool isQualifiedHead(bool operatorAfterScope) const;

    SourceBrowserContainer *m_root;
    std::unique_ptr<SourceBrowserTokenizer> m_tokenizer;
    int m_token = -1;
    QString m_fileName;
    int m_access = 0;
    QVector<PendingToken> m_pendingTokens;
    bool m_isStatic = false;
    int m_declarationLine = -1;
    SourceBrowserEventInterface *m_events;
    std::unique_ptr<SourceBrowserEventInterface> m_ownEvents;
    SourceBrowserStatistics m_statistics;
    QString m_overviewText;
    int m_nesting = 0;
};
