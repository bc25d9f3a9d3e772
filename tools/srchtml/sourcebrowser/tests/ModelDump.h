/*
 * Turns a model into text that tests can compare. dumpModel starts at the root, dumpContainer
 * lists a container's members in a fixed order of sorts and recurses into nested containers, and
 * dumpObject writes the line for one object. The order and the spelling are part of the expected
 * texts, so a change to either shows up as a difference.
 */
#pragma once
// One line per object of a model, nested members indented, for comparing a parse with what it should
// give: kind letter, qualified name, then the kind's own texts.
#include "SourceBrowserContainer.h"

#include <QStringList>

inline QString dumpObject(const SourceBrowserObject *object)
{
    // Indexed by Kind, so Enum, 6, prints e and Macro, 8, prints a; the kind has to lie from 0 to
    // 8.
    static const char kinds[] = "FCfvtsena";
    QString line = QString(QLatin1Char(kinds[object->kind()])) + QLatin1Char(' ') + object->qualifiedName();
    // Tested before SourceBrowserVariable, from which it derives; otherwise a method would print
    // as a variable. A method's line can read "f A.run -> int (int|count) virtual access=1".
    if (const auto *method = dynamic_cast<const SourceBrowserMethod *>(object)) {
        QStringList arguments;
        for (const auto &argument : method->arguments())
            arguments.append(argument->type() + QLatin1Char('|') + argument->name());
        line += QLatin1String(" -> ") + method->type() + QLatin1String(" (") + arguments.join(QLatin1String(", ")) +
                QLatin1Char(')');
        if (method->isStatic())
            line += QLatin1String(" static");
        if (method->isConst())
            line += QLatin1String(" const");
        if (method->isVirtual())
            line += QLatin1String(" virtual");
    } else if (const auto *enumeration = dynamic_cast<const SourceBrowserEnum *>(object)) {
        line += QLatin1String(" {") + enumeration->enumerators().join(QLatin1Char(',')) + QLatin1Char('}');
    } else if (const auto *variable = dynamic_cast<const SourceBrowserVariable *>(object)) {
        line += QLatin1String(" : ") + variable->type() + QLatin1Char('@') + QString::number(variable->namePosition());
    }
    if (object->access())
        line += QLatin1String(" access=") + QString::number(object->access());
    return line;
}

inline void dumpContainer(const SourceBrowserContainer *container, QStringList &lines, const QString &indent)
{
    for (SourceBrowserObject *object : container->variables())
        lines.append(indent + dumpObject(object));
    for (SourceBrowserObject *object : container->methods())
        lines.append(indent + dumpObject(object));
    auto *walkable = const_cast<SourceBrowserContainer *>(container);
    // typeCursor() is called anew for every step and must keep its place between calls, so nothing
    // in the loop may move it.
    for (SourceBrowserVariable *type = walkable->typeCursor().first(); type; type = walkable->typeCursor().next())
        lines.append(indent + dumpObject(type));
    for (SourceBrowserContainer *nested : container->structs()) {
        lines.append(indent + dumpObject(nested));
        dumpContainer(nested, lines, indent + QLatin1String("  "));
    }
    for (SourceBrowserContainer *nested : container->classes()) {
        lines.append(indent + dumpObject(nested));
        // A class of the root is listed once, with its members, under the root.
        if (container->kind() == SourceBrowserObject::FileScope)
            dumpContainer(nested, lines, indent + QLatin1String("  "));
    }
    for (SourceBrowserContainer *nested : container->namespaces()) {
        lines.append(indent + dumpObject(nested));
        dumpContainer(nested, lines, indent + QLatin1String("  "));
    }
}

// The root itself gets no line, and an empty model gives an empty string.
inline QString dumpModel(const SourceBrowserContainer *root)
{
    QStringList lines;
    dumpContainer(root, lines, QString());
    return lines.join(QLatin1Char('\n'));
}
