#pragma once
// A memory-map document (memory map, section placement or register definitions): loads a file and
// its imports, caches every start and size, finds elements, and saves with the imports folded back.
#include "MemoryMapElement.h"
#include "XMLPP2.h"

#include <QLinkedList>
#include <QString>

class MemoryMap : public XMLPP2
{
public:
    explicit MemoryMap(SystemMacros *macroOwner);
    ~MemoryMap() override;

    XMLElement *createElement(const char *tag) override;
    // Warnings go to the log when its mask enables them.
    void reportError(const QString &message) override;

    bool loadFile(const QString &path, const QString &macroText, bool preprocessFile);
    bool loadText(const QString &text);
    // The root of the file, or null; the document's own root and read-only flag stay as they were.
    MemoryMapElement *loadDocument(const QString &path);
    void resolveImports();
    // Writes atomically; false, with the reason in errorText, when the file could not be written.
    bool saveFile(const QString &path);
    bool isUpToDate() const;
    void resolveStartAndSize(MemoryMapElement *element, uint64_t base);

    // Depth first, an element before its children. A null attribute name or value matches any
    // element of the kind. Searches and collections from a null element find nothing.
    static MemoryMapElement *findElement(MemoryMapElement *element, MemoryMapElement::Kind kind,
                                         const char *attributeName, const char *value, bool caseSensitive);
    static MemoryMapElement *findByName(MemoryMapElement *element, const QString &name,
                                        MemoryMapElement::Kind kind);
    // Elements of the kind from `element` down; a found element is not searched further.
    static void collectElements(MemoryMapElement *element, MemoryMapElement::Kind kind, bool prepend,
                                QLinkedList<MemoryMapElement *> &list);
    QLinkedList<MemoryMapElement *> memorySegments(bool reverse) const;
    static QLinkedList<MemoryMapElement *> programSections(MemoryMapElement *element, bool forward);
    QLinkedList<MemoryMapElement *> allElements() const;
    MemoryMapElement *cloneElement(const MemoryMapElement *element);

    // Builders for readers that make a register tree; a null text leaves its attribute out.
    MemoryMapElement *addElement(XMLElement *parent, const char *tag, const QString &start, const QString &size,
                                 const QString &access, const QString &name, const QString &description);
    MemoryMapElement *addRegisterGroup(XMLElement *parent, const QString &start, const QString &size,
                                       const QString &name, const QString &description);
    MemoryMapElement *addRegister(XMLElement *parent, const QString &start, const QString &size,
                                  const QString &access, const QString &name, const QString &description);
    MemoryMapElement *addBitField(XMLElement *parent, const QString &start, const QString &size,
                                  const QString &name, const QString &description);

    MemoryMapElement *rootElement() const;

    bool preprocess = false;
    bool readOnly = false;
    QString macros;
    QString fileName;
    QString documentType;

private:
    QString expandMacros(const QString &text) const;
    // Macros expanded, a relative name taken from the folder of `relativeTo` (when there is one).
    QString resolvePath(const QString &path, const QString &relativeTo) const;
    void clearDeclaration();
    MemoryMapElement *loadResolved(const QString &file);
    // An imported file's root; the document keeps its own declaration and document type.
    MemoryMapElement *loadImport(const QString &path);
    // Swaps each imported root among the root's children with its "Import" element, or back.
    void swapImports();
    void resolveStart(MemoryMapElement *element, uint64_t base);
    void resolveSize(MemoryMapElement *element);
    void reportWrap(const MemoryMapElement *element, const char *what);
};
