/*
 * Holds the members of one scope in hash-backed dictionaries, with a ready cursor over each main
 * one. Callers hand raw pointers to add(), and lookups hand raw pointers back, so a result is good
 * only while its owner keeps the object. Some dictionaries delete what they drop and others only
 * forget it, which decides what each remove call does. The order of the data members matters, as
 * it sets the order of destruction.
 */
#pragma once
// A file scope, class, structure or namespace with its members, filed by kind. Macros, member
// variables, functions and namespaces belong to their collection; typedefs, enumerations, structures
// and classes are kept alive by the first container they are filed in, until it goes.
#include "SourceBrowserBaseClass.h"
#include "SourceBrowserCollection.h"
#include "SourceBrowserEnum.h"
#include "SourceBrowserMacro.h"
#include "SourceBrowserMethod.h"
#include "SourceBrowserObject.h"

#include <QList>
#include <QRegExp>
#include <memory>
#include <vector>

class SourceBrowserContainer : public SourceBrowserObject
{
public:
    explicit SourceBrowserContainer(int kind = FileScope);
    ~SourceBrowserContainer() override;

    QString declaration(int flags) const override;

    // The object's kind must agree with its real type, because the casts rest on it. Name, scope
    // and arguments should be final by now: keys are worked out once, and a later change does not
    // refile the object.
    void add(SourceBrowserObject *object);

    // Takes ownership of the base.
    void addBaseClass(SourceBrowserBaseClass *base);
    const std::vector<std::unique_ptr<SourceBrowserBaseClass>> &baseClasses() const { return m_bases; }
    bool hasBaseClass(const QString &name) const;
    bool hasVirtualMethods() const;

    SourceBrowserMethod *findMethod(const SourceBrowserObject *object) const;
    SourceBrowserMethod *findMethodBySignature(const QString &signature) const;
    QList<SourceBrowserMethod *> methodsNamed(const QString &name) const;
    // The list is a snapshot of pointers: later additions do not show in it, and a function
    // removed meanwhile leaves a dangling pointer behind.
    QList<SourceBrowserMethod *> methods() const { return m_methods.toList(); }
    void removeMethod(SourceBrowserMethod *method);

    SourceBrowserVariable *findVariable(const QString &name) const { return m_variables.findFirst(name); }
    QList<SourceBrowserVariable *> variables() const { return m_variables.toList(); }
    // Deletes the variable; an unknown name does nothing.
    void removeVariable(const QString &name) { m_variables.removeFirst(name); }

    // Typedefs and enumerations share this dictionary, so the result may be either.
    SourceBrowserVariable *findType(const QString &name) const { return m_types.find(name); }
    QList<SourceBrowserVariable *> types() const { return m_types.toList(); }
    SourceBrowserMacro *findMacro(const QString &name) const { return m_macros.find(name); }
    QList<SourceBrowserMacro *> macros() const { return m_macros.toList(); }

    SourceBrowserContainer *findStruct(const QString &name) const { return m_structs.find(name); }
    QList<SourceBrowserContainer *> structs() const { return m_structs.toList(); }
    // Unfiles the latest structure under the key without deleting it. With two under one key,
    // findStruct() then gives the earlier one.
    void removeStruct(const QString &name) { m_structs.take(name); }

    SourceBrowserContainer *findClass(const QString &name) const { return m_classes.find(name); }
    bool hasClass(const QString &name) const { return findClass(name) != nullptr; }
    QList<SourceBrowserContainer *> classes() const { return m_classes.toList(); }
    // Works as removeStruct() does: the class stays alive with its keeper.
    void removeClass(const QString &name) { m_classes.take(name); }

    // At file scope the name to pass here, as for classes and structures, is the qualified one.
    SourceBrowserContainer *findNamespace(const QString &name) const { return m_namespaces.find(name); }
    QList<SourceBrowserContainer *> namespaces() const { return m_namespaces.toList(); }

    QList<SourceBrowserContainer *> topLevelClasses() const;
    QList<SourceBrowserContainer *> topLevelStructs() const;

    static QList<SourceBrowserObject *> findMatching(SourceBrowserObject *root, const QRegExp &expression);

    void clear();
    void clearDeclaration();
    void forgetFile(const QString &path);

    // The walks that the summary pages make, in insertion order.
    SourceBrowserCursor<SourceBrowserMacro> &macroCursor() { return m_macroCursor; }
    // Each call returns the same cursor, so a nested walk over the same collection would move the
    // outer one. Until first() is called, current() gives null.
    SourceBrowserCursor<SourceBrowserMethod> &methodCursor() { return m_methodCursor; }
    SourceBrowserCursor<SourceBrowserVariable> &variableCursor() { return m_variableCursor; }
    SourceBrowserCursor<SourceBrowserVariable> &typeCursor() { return m_typeCursor; }
    SourceBrowserCursor<SourceBrowserContainer> &structCursor() { return m_structCursor; }
    SourceBrowserCursor<SourceBrowserContainer> &namespaceCursor() { return m_namespaceCursor; }
    SourceBrowserCursor<SourceBrowserContainer> &classCursor() { return m_classCursor; }

protected:
    // Drops a class from the class dictionary without deleting it.
    void dropClass(SourceBrowserContainer *container) { m_classes.removeObject(container); }

private:
    QString keyOf(const SourceBrowserObject *object) const;
    void keep(SourceBrowserObject *object);
    void removeMember(SourceBrowserObject *object);

    // Outlives every collection below, which may still hold pointers to what it keeps.
    std::vector<std::unique_ptr<SourceBrowserObject>> m_kept;
    SourceBrowserCollection<SourceBrowserMacro> m_macros{true};
    SourceBrowserCollection<SourceBrowserVariable> m_variables{true};
    SourceBrowserCollection<SourceBrowserVariable> m_types{false};
    SourceBrowserCollection<SourceBrowserMethod> m_methods{true};
    // A second index over the functions that m_methods owns; it must not delete, or each function
    // would be deleted twice. Declared after m_methods, it is destroyed before it.
    SourceBrowserCollection<SourceBrowserMethod> m_methodsBySignature{false};
    SourceBrowserCollection<SourceBrowserContainer> m_structs{false};
    SourceBrowserCollection<SourceBrowserContainer> m_classes{false};
    SourceBrowserCollection<SourceBrowserContainer> m_namespaces{true};
    std::vector<std::unique_ptr<SourceBrowserBaseClass>> m_bases;
    // The cursors come after the collections because each registers with its collection on
    // construction and unregisters on destruction, so the collection has to exist at both moments.
    SourceBrowserCursor<SourceBrowserMacro> m_macroCursor{m_macros};
    SourceBrowserCursor<SourceBrowserMethod> m_methodCursor{m_methods};
    SourceBrowserCursor<SourceBrowserVariable> m_variableCursor{m_variables};
    SourceBrowserCursor<SourceBrowserVariable> m_typeCursor{m_types};
    SourceBrowserCursor<SourceBrowserContainer> m_structCursor{m_structs};
    SourceBrowserCursor<SourceBrowserContainer> m_namespaceCursor{m_namespaces};
    SourceBrowserCursor<SourceBrowserContainer> m_classCursor{m_classes};
};
