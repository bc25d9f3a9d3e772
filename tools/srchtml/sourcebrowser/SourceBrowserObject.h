/*
 * Holds what the kinds of model object have in common and leaves printing and comparing to two
 * virtual methods. The declaration and the definition each have their own file and line range, so
 * either side can be cleared while the other stays. An empty file name and a line of -1 stand for
 * a side that is not known. The setters store what they are given, so keeping kind, scope and
 * parent in step is up to the caller.
 */
#pragma once
// One declaration of a parsed header: its name, where it was filed, its access, where it was declared
// and defined, and the documentation comment in front of it.
#include <QString>

class SourceBrowserContainer;

class SourceBrowserObject
{
public:
    // dumpObject in the tests indexes a letter table with these values, so a new kind needs a
    // letter at the same position there.
    enum Kind { FileScope = 0, Class = 1, Function = 2, Variable = 3, Typedef = 4, Struct = 5, Enum = 6, Namespace = 7, Macro = 8 };
    // NoAccess being 0 lets dumpObject test the access as a condition.
    enum Access { NoAccess = 0, Public = 1, Protected = 2, Private = 4 };
    // Separate bits, to be joined with |: WithType and ArgumentPerLine together are 5. The base
    // class and SourceBrowserVariable ignore them.
    enum DeclarationFlags {
        WithType = 1,
        NoSpaceBeforeParenthesis = 2,
        ArgumentPerLine = 4,
        TypeOnOwnLine = 8,
        StripUnderscores = 16
    };

    SourceBrowserObject();
    // Virtual, so that deleting through a base pointer also destroys the subclass's part.
    virtual ~SourceBrowserObject();
    SourceBrowserObject(const SourceBrowserObject &) = delete;
    SourceBrowserObject &operator=(const SourceBrowserObject &) = delete;

    virtual QString declaration(int flags) const;
    virtual bool isSameDeclaration(const SourceBrowserObject *other) const;
    QString qualifiedName() const;

    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &scope() const { return m_scope; }
    void setScope(const QString &scope) { m_scope = scope; }
    int access() const { return m_access; }
    void setAccess(int access) { m_access = access; }
    bool isPublic() const { return m_access == Public; }
    bool isProtected() const { return m_access == Protected; }
    bool isPrivate() const { return m_access == Private; }
    int declarationLine() const { return m_declarationLine; }
    void setDeclarationLine(int line) { m_declarationLine = line; }
    int declarationEndLine() const { return m_declarationEndLine; }
    void setDeclarationEndLine(int line) { m_declarationEndLine = line; }
    int definitionLine() const { return m_definitionLine; }
    void setDefinitionLine(int line) { m_definitionLine = line; }
    int definitionEndLine() const { return m_definitionEndLine; }
    void setDefinitionEndLine(int line) { m_definitionEndLine = line; }
    const QString &declarationFile() const { return m_declarationFile; }
    void setDeclarationFile(const QString &file) { m_declarationFile = file; }
    const QString &definitionFile() const { return m_definitionFile; }
    void setDefinitionFile(const QString &file) { m_definitionFile = file; }
    const QString &comment() const { return m_comment; }
    void setComment(const QString &comment) { m_comment = comment; }
    const QString &region() const { return m_region; }
    void setRegion(const QString &region) { m_region = region; }
    SourceBrowserContainer *parent() const { return m_parent; }
    void setParent(SourceBrowserContainer *parent) { m_parent = parent; }

    // Forgetting one side of the object's locations, when a file is parsed again.
    void clearDeclarationLocation();
    void clearDefinitionLocation();

private:
    // The friend can reach m_kept, which has no accessor.
    friend class SourceBrowserContainer;

    int m_kind = FileScope;
    QString m_name;
    QString m_scope;
    int m_access = NoAccess;
    int m_declarationLine = -1;
    int m_declarationEndLine = -1;
    int m_definitionLine = -1;
    int m_definitionEndLine = -1;
    QString m_declarationFile;
    QString m_definitionFile;
    QString m_comment;
    QString m_region;
    // A plain pointer back; this class never deletes it.
    SourceBrowserContainer *m_parent = nullptr;
    // Set once a container keeps the object alive for collections that do not delete theirs.
    bool m_kept = false;
};
