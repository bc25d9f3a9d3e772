#pragma once
// One kind of file: its name, icon, the actions it supports and those that opening it performs,
// and the handler that carries the actions out. Subclasses replace single actions.
#include <QString>

#include <memory>

class FileTypeHandler;
class QPixmap;
class Path;
class XMLElement;

class FileType
{
public:
    enum Action { View = 1, Disassemble = 2, Edit = 4, Load = 8, Run = 16, Compile = 32, Build = 64 };

    // Without an icon the type shows the built-in picture for binary or other files. The icon is
    // shared rather than copied, so a program without windows keeps types without drawing code.
    FileType(const QString &name, bool binary, int actions, int defaultActions, int textFlag,
             FileTypeHandler *handler, std::shared_ptr<const QPixmap> icon, int kindNumber,
             const QString &projectFileType);
    FileType(const FileType &) = delete;
    FileType &operator=(const FileType &) = delete;
    virtual ~FileType();

    virtual int defaultActions() const;
    // The first default action the type supports, Disassemble before View, Edit, Load, Run, Compile and Build.
    virtual void *open(const Path &path, XMLElement *element);
    virtual void *disassemble(const Path &path, XMLElement *element);
    virtual void *openOther(const Path &path, XMLElement *element);
    virtual void *view(const Path &path, XMLElement *element);
    virtual void *edit(const Path &path, XMLElement *element);
    virtual void *load(const Path &path, XMLElement *element);
    virtual void *run(const Path &path, XMLElement *element);
    virtual void *compile(const Path &path, XMLElement *element);
    virtual void *build(const Path &path, XMLElement *element);
    // Whether the file's contents show it to be of this type.
    virtual bool matchesContent(const Path &path) const;

    const QString &name() const { return nameText; }
    void setName(const QString &name) { nameText = name; }
    bool isBinary() const { return binary; }
    QPixmap pixmap() const;
    // The supported actions.
    int kind() const { return actions; }
    void addActions(int mask) { actions |= mask; }
    int textFlag() const { return textFlagValue; }
    FileTypeHandler *handler() const { return typeHandler; }
    int kindNumber() const { return kindNumberValue; }
    const QString &projectFileType() const { return projectFileTypeText; }
    // "View", "Disassemble", ... for one action bit; empty for anything else.
    static QString actionName(int action);

private:
    using HandlerOperation = void *(FileTypeHandler::*)(FileType *, const Path &, XMLElement *);
    void *forward(HandlerOperation operation, const Path &path, XMLElement *element);

    QString nameText;
    bool binary;
    std::shared_ptr<const QPixmap> icon;
    int actions;
    int defaultActionMask;
    int textFlagValue;
    FileTypeHandler *typeHandler;
    int kindNumberValue;
    QString projectFileTypeText;
};
