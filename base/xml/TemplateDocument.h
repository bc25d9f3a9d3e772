#pragma once
// A template and a working document: the working document is made from the template by
// filling its "import" elements from the previous working document and its "macro"
// elements from named values.
#include <QDateTime>
#include <QDomDocument>
#include <QMap>

// The first node in document order, from `first` through its descendants and then its
// following siblings, named `tag` and (unless `attributeValue` is empty) whose attribute
// equals the value.
bool findDomElement(const QDomNode &first, const QString &tag, const QString &attributeName,
                    const QString &attributeValue, QDomNode &found);

class TemplateDocument
{
public:
    // Defines the macros "Day", "Month" (long name, current locale) and "Year" from today.
    TemplateDocument();

    void setMacro(const QString &name, const QString &value);
    bool hasTemplate() const { return !templateDom.isNull(); }
    void clearDocuments();
    QDomDocument document() const { return workingDom; }
    QDomDocument templateDocument() const { return templateDom; }
    QDateTime templateModified() const { return templateTime; }

    // Loading goes through the preprocessor; failures throw HException.
    void loadTemplate(const QString &path);
    void loadDocument(const QString &path, int outputMode);
    void setDocumentText(const QString &text, int outputMode);

    // A new working document from the template, with imports taken from the previous one.
    void instantiate();
    void importElements(QDomNode first, const QDomDocument &source);
    void expandMacroElements(QDomNode first);

    QDomNode findElement(const QString &tag, const QString &attributeName,
                         const QString &attributeValue) const;
    // The text of the working document's first "title" element.
    QString title() const;
    QString asciiText(int indentation) const;
    void writeHtml(const QString &path, int indentation) const;

    QMap<QString, QString> macros;

private:
    void importElement(QDomElement import, const QDomDocument &source);

    QDomDocument templateDom;
    QDomDocument workingDom;
    QDateTime templateTime;
};
