/*
 * Files objects into one dictionary per kind, and finds, lists and removes them again. add() picks
 * the dictionary from the object's kind, settles who owns the object and makes this container its
 * parent. Functions sit in two dictionaries at once, by name and by signature, and adding,
 * removing and clearing keep the two in step. forgetFile() takes out what one source file
 * contributed, by way of removeMember(), while members with a location in another file stay.
 */
#include "SourceBrowserContainer.h"

SourceBrowserContainer::SourceBrowserContainer(int kind)
{
    setKind(kind);
}

SourceBrowserContainer::~SourceBrowserContainer() = default;

QString SourceBrowserContainer::declaration(int flags) const
{
    // Flags of 0 ask for the bare name. Any other value gives the structure text, which lists the
    // member variables alone, without functions or bases.
    if (flags == 0)
        return name();
    QString text = QStringLiteral("typedef struct {\n");
    for (const SourceBrowserVariable *variable : m_variables.toList())
        text += QLatin1String("  ") + variable->declaration(0) + QLatin1String(";\n");
    return text + QLatin1String("} ") + name();
}

// Members of a named container are filed by their name; the file scope files them by their qualified
// name, so a class of a namespace stays apart from a class of the same name at file scope.
QString SourceBrowserContainer::keyOf(const SourceBrowserObject *object) const
{
    return qualifiedName().isEmpty() ? object->qualifiedName() : object->name();
}

void SourceBrowserContainer::keep(SourceBrowserObject *object)
{
    // The mark sits in the object itself, so filing it in a second container, or twice in this
    // one, still leaves a single owner. A second unique_ptr would delete it twice.
    if (object->m_kept)
        return;
    object->m_kept = true;
    m_kept.emplace_back(object);
}

void SourceBrowserContainer::add(SourceBrowserObject *object)
{
    const QString scope = qualifiedName();
    // A container without a qualified name leaves the object's scope as it is; topLevelClasses()
    // and topLevelStructs() later go by that scope.
    if (!scope.isEmpty())
        object->setScope(scope);
    const QString key = keyOf(object);
    switch (object->kind()) {
    case Class:
        keep(object);
        m_classes.insert(key, static_cast<SourceBrowserContainer *>(object));
        break;
    case Function: {
        auto *method = static_cast<SourceBrowserMethod *>(object);
        // Functions sharing a name, or even a signature, stay side by side: findMethod() then
        // gives the earliest match, findMethodBySignature() the latest.
        m_methods.insert(method->name(), method);
        m_methodsBySignature.insert(method->declaration(0), method);
        break;
    }
    case Variable:
        // A name holds one variable: the earlier one is deleted here, so no pointer to it may be
        // used after the call. The plain name is the key even at file scope.
        removeVariable(object->name());
        m_variables.insert(object->name(), static_cast<SourceBrowserVariable *>(object));
        break;
    case Struct:
        keep(object);
        m_structs.insert(key, static_cast<SourceBrowserContainer *>(object));
        break;
    case Macro:
        m_macros.remove(key);
        m_macros.insert(key, static_cast<SourceBrowserMacro *>(object));
        break;
    case Typedef:
    case Enum:
        keep(object);
        // take() only unfiles the earlier type; it lives on in the container that keeps it.
        m_types.take(key);
        m_types.insert(key, static_cast<SourceBrowserVariable *>(object));
        break;
    case Namespace:
        // This dictionary owns its entries, so an earlier namespace under the key is deleted along
        // with the members it owns.
        m_namespaces.remove(key);
        m_namespaces.insert(key, static_cast<SourceBrowserContainer *>(object));
        break;
    // Other kinds are neither filed nor kept, so they gain no owner here.
    default:
        break;
    }
    object->setParent(this);
}

void SourceBrowserContainer::addBaseClass(SourceBrowserBaseClass *base)
{
    m_bases.emplace_back(base);
}

bool SourceBrowserContainer::hasBaseClass(const QString &name) const
{
    for (const auto &base : m_bases)
        if (base->name == name)
            return true;
    return false;
}

bool SourceBrowserContainer::hasVirtualMethods() const
{
    // Asks this container's own functions, not those of its bases, and stops at the first virtual
    // one.
    return m_methods.findIf([](const SourceBrowserMethod *method) { return method->isVirtual(); }) != nullptr;
}

// The object must not be null. One that is not a function finds nothing, since isSameDeclaration()
// rejects it even when the names agree.
SourceBrowserMethod *SourceBrowserContainer::findMethod(const SourceBrowserObject *object) const
{
    // Functions are filed by name and a function is the same declaration only as one of its own name,
    // so only the functions of that name are asked, in declaration order.
    return m_methods.findFirstIf(object->name(), [object](const SourceBrowserMethod *method) { return method->isSameDeclaration(object); });
}

SourceBrowserMethod *SourceBrowserContainer::findMethodBySignature(const QString &signature) const
{
    // The text must equal declaration(0) exactly: a function f without arguments is filed as "f
    // (void)", so "f()" finds nothing.
    return m_methodsBySignature.find(signature);
}

QList<SourceBrowserMethod *> SourceBrowserContainer::methodsNamed(const QString &name) const
{
    QList<SourceBrowserMethod *> named;
    for (SourceBrowserMethod *method : m_methods.toList())
        if (method->name() == name)
            named.append(method);
    return named;
}

void SourceBrowserContainer::removeMethod(SourceBrowserMethod *method)
{
    // The function itself when it is filed here; otherwise the one filed under its signature.
    SourceBrowserMethod *filed = m_methods.contains(method) ? method : findMethodBySignature(method->declaration(0));
    if (!filed)
        return;
    // The index lets go first, because the second call deletes the function. If the argument
    // merely shares the signature, the filed function goes and the argument is untouched.
    m_methodsBySignature.removeObject(filed);
    m_methods.removeObject(filed);
}

QList<SourceBrowserContainer *> SourceBrowserContainer::topLevelClasses() const
{
    QList<SourceBrowserContainer *> found;
    for (SourceBrowserContainer *container : m_classes.toList())
        if (container->scope().isEmpty())
            found.append(container);
    return found;
}

QList<SourceBrowserContainer *> SourceBrowserContainer::topLevelStructs() const
{
    QList<SourceBrowserContainer *> found;
    for (SourceBrowserContainer *container : m_structs.toList())
        if (container->kind() == Struct && container->scope().isEmpty())
            found.append(container);
    return found;
}

// Searches depth first, with the root, which must not be null, ahead of its members. A match
// anywhere in the name counts. Macros are not visited.
QList<SourceBrowserObject *> SourceBrowserContainer::findMatching(SourceBrowserObject *root, const QRegExp &expression)
{
    QList<SourceBrowserObject *> found;
    if (expression.indexIn(root->name()) >= 0)
        found.append(root);
    const auto *container = dynamic_cast<SourceBrowserContainer *>(root);
    if (!container)
        return found;
    const auto visit = [&](const auto &members) {
        for (SourceBrowserObject *member : members)
            found += findMatching(member, expression);
    };
    visit(container->m_methods.toList());
    visit(container->m_structs.toList());
    visit(container->m_classes.toList());
    visit(container->m_namespaces.toList());
    visit(container->m_variables.toList());
    visit(container->m_types.toList());
    return found;
}

void SourceBrowserContainer::clear()
{
    m_macros.clear();
    m_variables.clear();
    // Emptied before m_methods deletes the functions, so the index never holds pointers to deleted
    // ones.
    m_methodsBySignature.clear();
    m_methods.clear();
    m_structs.clear();
    m_namespaces.clear();
    m_classes.clear();
}

// Deletes the variables and base classes but merely unfiles the structures; functions and nested
// classes stay.
void SourceBrowserContainer::clearDeclaration()
{
    m_variables.clear();
    m_structs.clear();
    m_bases.clear();
    clearDeclarationLocation();
}

// Functions, variables and namespaces are deleted by this, so the caller must not touch the object
// afterwards; structures and classes are only unfiled.
void SourceBrowserContainer::removeMember(SourceBrowserObject *object)
{
    switch (object->kind()) {
    case Function:
        removeMethod(static_cast<SourceBrowserMethod *>(object));
        break;
    case Variable:
        removeVariable(object->name());
        break;
    case Struct:
        m_structs.removeObject(static_cast<SourceBrowserContainer *>(object));
        break;
    case Class:
        m_classes.removeObject(static_cast<SourceBrowserContainer *>(object));
        break;
    case Namespace:
        m_namespaces.removeObject(static_cast<SourceBrowserContainer *>(object));
        break;
    default:
        break;
    }
}

void SourceBrowserContainer::forgetFile(const QString &path)
{
    // The list is complete before the first removal, so the walk does not depend on collections
    // that change under it.
    QList<SourceBrowserObject *> members;
    for (SourceBrowserObject *member : m_methods.toList())
        members.append(member);
    for (SourceBrowserObject *member : m_variables.toList())
        members.append(member);
    for (SourceBrowserObject *member : m_structs.toList())
        members.append(member);
    for (SourceBrowserObject *member : m_classes.toList())
        members.append(member);
    for (SourceBrowserObject *member : m_namespaces.toList())
        members.append(member);
    for (SourceBrowserObject *member : members) {
        if (member->declarationFile() == path) {
            // A function declared in a.h and defined in a.cpp only loses its declaration location
            // when a.h is forgotten; one located wholly in a.h is removed.
            if (member->definitionFile().isEmpty() || member->definitionFile() == member->declarationFile())
                removeMember(member);
            else
                member->clearDeclarationLocation();
        } else if (member->definitionFile() == path) {
            if (member->declarationFile().isEmpty())
                removeMember(member);
            else
                member->clearDefinitionLocation();
        }
    }
    // Losing the container's own declaration also drops its variables, structures and bases,
    // whichever file those were found in.
    if (declarationFile() == path)
        clearDeclaration();
    else if (definitionFile() == path)
        clearDefinitionLocation();
}
