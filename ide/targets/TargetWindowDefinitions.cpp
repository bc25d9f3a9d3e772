// The targets window's list as target definition documents: the user's copy in the settings, the
// installation's default file merged into it once per default target, exported and imported files,
// and the commands that change the list and store it at once.
#include "TargetInterfaceListViewItem.h"
#include "TargetWindow.h"

#include <mainwindow/HalvaneWindow.h>
#include <mainwindow/WindowLookups.h>

#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/xml/BoundedDomContent.h>
#include <base/xml/DomLoading.h>
#include <base/xml/XMLElement.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/CorvelListView.h>
#include <settings/PropertyClass.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceFactory.h>

#include <QDomDocument>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Names the root type in exported files; load() and importDefinitionsFrom() pass the same name to
// loadDomDocument(), so changing it here affects files already exported.
const char kDocumentType[] = "Halvane_Target_Definition_File";
const char kTargetsKey[] = "Target/Targets";
// Holds the merge keys of the defaults already taken in, joined with semicolons. It is kept apart
// from the list so that a default the user has deleted does not come back at the next load().
const char kInitialisedKey[] = "Target/Initialised Targets";
const QString kFilter = QStringLiteral("XML Files (*.xml);;All Files (*)");

void storeSetting(const char *key, const QString &text)
{
    // Without such a setting the text is dropped silently; no exception reaches the retry loop in
    // save().
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key)))
        value->setValue(text);
}

QList<QDomElement> targetElements(const QDomDocument &document)
{
    QList<QDomElement> elements;
    // An empty document has a null root, whose first child is null too, so the result is an empty
    // list. The root's own name is not looked at, and text or comments between the elements are
    // skipped.
    const QDomElement objects = document.documentElement();
    for (QDomElement child = objects.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        elements.append(child);
    return elements;
}

// A default target is merged once under its name, or its class when it has none.
QString mergeKey(const QDomElement &element)
{
    const QString name = element.attribute(QStringLiteral("name"));
    // Two nameless defaults of one class share a key, so load() takes in only the first of them.
    return name.isEmpty() ? element.tagName() : name;
}

bool askYesNo(const QString &header, const QString &text)
{
    // Yes is the default button and No the escape button; any result other than Yes counts as a
    // refusal.
    return CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), header, text,
                                 CorvelDialog::Yes | CorvelDialog::DefaultButton,
                                 CorvelDialog::No | CorvelDialog::EscapeButton) == CorvelDialog::Yes;
}

// Clears the loading mark on every way out, also when the definitions do not parse.
struct LoadingMark
{
    // The destructor sets the flag to false rather than to its earlier value, so marks on the same
    // flag must not be nested: the inner one would end the outer one early.
    explicit LoadingMark(bool &mark) : mark(mark) { mark = true; }
    ~LoadingMark() { mark = false; }
    bool &mark;
};
}

QString TargetWindow::defaultTargetsFile()
{
    return QTx::installDirectory() + QStringLiteral("/targets/targets.xml");
}

// Returns the row the next one should follow. An element whose class the factory can't create, or
// whose values the target refuses, yields no row and gives back the old position, so a caller's
// loop carries on and the rows keep the order of the document.
Q3ListViewItem *TargetWindow::createTargetItem(const QDomElement &element, CorvelListView *listView,
                                               Q3ListViewItem *after)
{
    HalvaneWindow *window = mainWindow();
    TargetInterfaceFactory *factory = window ? window->targetInterfaceFactory() : nullptr;
    const QString className = element.tagName();
    std::unique_ptr<TargetInterface> target(factory ? factory->createTargetInterface(className) : nullptr);
    if (!target)
        return after;
    // The target reads its values from the element in the parser's own form.
    const QByteArray tag = className.toUtf8();
    // The tag bytes sit in a named local so that the pointer stays valid for as long as this
    // element exists.
    XMLElement definition(tag.constData());
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        definition.setAttribute(attribute.name().toUtf8().constData(), attribute.value().toUtf8().constData());
    }
    if (!target->load(&definition))
        return after;
    const QString name = element.attribute(QStringLiteral("name"));
    // An element without a name leaves the target with whatever name it already has. The name is
    // set before the row is made; paste() does it afterwards and therefore has to set the row's
    // text itself.
    if (!name.isEmpty())
        target->setTargetName(name);
    TargetInterfaceListViewItem *item = adoptTarget(std::move(target), className, listView, after);
    // The comparison is exact: a missing attribute, or "yes" in small letters, gives a row that is
    // not a favourite. fillDefinitions() writes the matching "Yes" and "No".
    item->setFavorite(element.attribute(QStringLiteral("favorite")) == QLatin1String("Yes"));
    return item;
}

void TargetWindow::fillDefinitions(QDomDocument &document)
{
    QDomElement objects = document.createElement(QStringLiteral("objects"));
    document.appendChild(objects);
    for (TargetInterfaceListViewItem *item : items()) {
        // The class name becomes the tag, which createTargetItem() later passes to the factory to
        // make the same kind of target.
        QDomElement element = document.createElement(item->className());
        element.setAttribute(QStringLiteral("name"), item->target()->targetName());
        element.setAttribute(QStringLiteral("favorite"), item->isFavorite() ? "Yes" : "No");
        // The target escapes its values itself; the document escapes them once more.
        const QByteArray tag = item->className().toUtf8();
        // Escaping twice is undone in two steps: parsing the document removes the outer layer, and
        // createTargetItem() hands the target the inner form, just as the target saved it here.
        XMLElement values(tag.constData());
        item->target()->save(&values);
        // setAttribute() replaces an attribute of the same name, so a value the target saves as
        // "name" or "favorite" wins over the one set above.
        for (const auto &attribute : static_cast<const XMLElement &>(values).attributes())
            element.setAttribute(QString::fromUtf8(attribute.first), QString::fromUtf8(attribute.second));
        objects.appendChild(element);
    }
}

QString TargetWindow::definitionsText(bool withDocumentType)
{
    // An exported file carries the document type that the import passes to its loader; the text in
    // the settings has none, and load() parses it without naming one.
    QDomDocument document =
        withDocumentType
            ? QDomDocument(QDomImplementation().createDocumentType(QLatin1String(kDocumentType), QString(), QString()))
            : QDomDocument();
    fillDefinitions(document);
    return document.toString(1);
}

void TargetWindow::save()
{
    // Leaves the loop once the text is stored or the user picks anything but Retry. Each attempt
    // builds the text from the rows again. After Cancel the list on screen stays changed while the
    // setting keeps its earlier text.
    for (;;) {
        try {
            storeSetting(kTargetsKey, definitionsText(false));
            return;
        } catch (const HException &e) {
            if (CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Can't write file"),
                                      QStringLiteral("Cannot write the target definition file:\n\n") +
                                          QString::fromStdString(e.message),
                                      CorvelDialog::Retry | CorvelDialog::DefaultButton,
                                      CorvelDialog::Cancel | CorvelDialog::EscapeButton) != CorvelDialog::Retry)
                return;
        }
    }
}

bool TargetWindow::disconnectForLoading()
{
    disconnectConnectedTargetInterface();
    // The request to disconnect may leave the target connected, so the outcome is checked. On
    // false, load() and importTargetDefinitions() return before they touch the rows.
    return !connectedTarget();
}

void TargetWindow::clearList()
{
    // Rows go, their targets stay: the main window may still use the one it was connected to.
    view->blockSignals(true);
    // With signals blocked, slots connected to the view do not run while its rows are going.
    view->clear();
    view->blockSignals(false);
}

void TargetWindow::load()
{
    if (!disconnectForLoading())
        return;
    {
        // The block around this ends the mark before the menu is refreshed below; the save() for
        // newly merged defaults still runs under it.
        LoadingMark mark(loadingDefinitions);
        clearList();
        const QString stored = windowSettingText(kTargetsKey);
        // Null puts the first row at the top. The same variable runs on through the defaults, so
        // newly merged ones land behind the user's own targets.
        Q3ListViewItem *last = nullptr;
        if (!stored.isEmpty()) {
            QDomDocument document;
            QString message;
            int line = 0, column = 0;
            if (!setBoundedDomContent(document, stored, &message, &line, &column))
                throw HException((message + QStringLiteral(" file:") + stored +
                                  QString::asprintf(" line: %d column: %d", line, column))
                                     .toStdString());
            for (const QDomElement &element : targetElements(document))
                last = createTargetItem(element, view, last);
        }
        // Splitting an empty text would otherwise give one empty entry. With "A;B" stored and
        // defaults B and C, B is skipped, C is added and "A;B;C" is stored.
        QStringList merged = windowSettingText(kInitialisedKey).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QDomDocument defaults;
        loadDomDocument(defaults, defaultTargetsFile(), QLatin1String(kDocumentType));
        bool mergedAny = false;
        for (const QDomElement &element : targetElements(defaults)) {
            const QString key = mergeKey(element);
            if (merged.contains(key))
                continue;
            // Recorded before the target is created and whether or not a row comes of it, so a
            // default that can't be created here is not tried again at the next load.
            merged.append(key);
            last = createTargetItem(element, view, last);
            mergedAny = true;
        }
        // When every default is already known, loading writes nothing to the settings.
        if (mergedAny) {
            storeSetting(kInitialisedKey, merged.join(QLatin1Char(';')));
            save();
        }
    }
    targetMenuAboutToShow();
}

void TargetWindow::importDefinitionsFrom(const QString &path)
{
    QDomDocument document;
    loadDomDocument(document, path, QLatin1String(kDocumentType));
    // Appends to whatever the list holds; emptying it first is the caller's part. The record of
    // merged defaults is not changed by an import.
    Q3ListViewItem *last = view->lastItem();
    for (const QDomElement &element : targetElements(document))
        last = createTargetItem(element, view, last);
}

void TargetWindow::exportDefinitionsTo(const QString &path)
{
    // Converted to UTF-8 first, so that the size compared with the result of write() counts bytes,
    // not characters.
    const QByteArray text = definitionsText(true).toUtf8();
    // Written beside the old file and put in its place whole: a write that fails leaves it as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw HException(("Cannot open " + path + " for writing").toStdString());
    // The save file takes a failure of its last buffered write for success: flush first.
    if (file.write(text) != text.size() || !file.flush() || !file.commit())
        throw HException(("Cannot write " + path).toStdString());
}

void TargetWindow::importTargetDefinitions()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Import Target Definitions From XML File"),
                                                      QString(), kFilter);
    // The path is tested first, so cancelling the file dialog does not disconnect the target.
    if (path.isEmpty() || !disconnectForLoading())
        return;
    clearList();
    // A file that fails to load throws past save(), so the stored list keeps its earlier content.
    importDefinitionsFrom(path);
    save();
}

void TargetWindow::exportTargetDefinitions()
{
    // The file dialog's own overwrite question is switched off because the function asks it below.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export Target Definitions To XML File"),
                                                      QStringLiteral("targets.xml"), kFilter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) &&
        !askYesNo(QStringLiteral("File already exists"),
                  QStringLiteral("Are you sure you want to overwrite the existing file?")))
        return;
    exportDefinitionsTo(path);
}

void TargetWindow::restoreDefaultTargets()
{
    if (!askYesNo(QStringLiteral("Overwrite targets"),
                  QStringLiteral("Are you sure you want to overwrite the existing targets with the default set of "
                                 "targets?")))
        return;
    view->clearSelection();
    // Both settings have to be emptied: the first so that load() creates no user rows, the second
    // so that it takes every default as not yet merged.
    storeSetting(kTargetsKey, QString());
    storeSetting(kInitialisedKey, QString());
    load();
    // load() saves only if it merged something; this call stores the list in the other case too.
    save();
    if (HalvaneWindow *window = mainWindow())
        setProjectSystem(window->projectSystem());
}

// Takes over the target for createTargetItem(), newTarget() and paste(). The row gets only a plain
// pointer while the targets member keeps ownership, so removing a row does not destroy its target.
TargetInterfaceListViewItem *TargetWindow::adoptTarget(std::unique_ptr<TargetInterface> target,
                                                       const QString &className, CorvelListView *listView,
                                                       Q3ListViewItem *after)
{
    target->setProjectSystem(projectSystem);
    auto *item = new TargetInterfaceListViewItem(listView, after, target.get(), className);
    item->updatePresent(backgroundScanOn());
    // Comes after the row is made, since the move leaves the local pointer null.
    targets.push_back(std::move(target));
    return item;
}

void TargetWindow::newTarget(int index)
{
    HalvaneWindow *window = mainWindow();
    TargetInterfaceFactory *factory = window ? window->targetInterfaceFactory() : nullptr;
    if (!factory || index < 0 || size_t(index) >= factory->kinds().size())
        return;
    const QString className = factory->kinds()[size_t(index)].className;
    if (TargetInterface *target = factory->createTargetInterface(className)) {
        adoptTarget(std::unique_ptr<TargetInterface>(target), className, view, view->lastItem());
        save();
    }
}

void TargetWindow::copy()
{
    TargetInterfaceListViewItem *item = currentTargetItem();
    if (!item)
        return;
    clipboardClassName = item->className();
    clipboardName = item->text(0);
    clipboardProperties.clear();
    item->target()->savedProperties(clipboardProperties);
}

void TargetWindow::paste()
{
    HalvaneWindow *window = mainWindow();
    TargetInterfaceFactory *factory = window ? window->targetInterfaceFactory() : nullptr;
    // An empty class name means that nothing has been copied yet, and paste() then does nothing.
    TargetInterface *target =
        factory && !clipboardClassName.isEmpty() ? factory->createTargetInterface(clipboardClassName) : nullptr;
    if (!target)
        return;
    TargetInterfaceListViewItem *item =
        adoptTarget(std::unique_ptr<TargetInterface>(target), clipboardClassName, view, view->lastItem());
    // Only a target that starts out with a name is renamed: "Board" becomes "Copy Of Board". The
    // row already exists, so its text is set as well.
    if (!target->targetName().isEmpty()) {
        target->setTargetName(QStringLiteral("Copy Of ") + clipboardName);
        item->setText(0, target->targetName());
    }
    std::vector<PropertyValue *> values;
    target->properties(values);
    for (PropertyValue *copied : clipboardProperties) {
        PropertyClass *copiedClass = copied->propertyClass();
        // Values equal to their default are passed over, as the new target was just created by the
        // factory; read-only ones are not written.
        if (copiedClass->isReadOnly() || copied->value() == copiedClass->defaultValue())
            continue;
        // The two targets are separate objects, so properties are paired by name and the first
        // match takes the value.
        for (PropertyValue *value : values)
            if (value->propertyClass() && value->propertyClass()->name() == copiedClass->name()) {
                value->setValue(copied->value());
                break;
            }
    }
    save();
}

void TargetWindow::rename()
{
    if (TargetInterfaceListViewItem *item = currentTargetItem())
        item->startRename(0);
}

void TargetWindow::itemRenamed(Q3ListViewItem *row, int)
{
    // Rows of other kinds, and null, fail the cast and are ignored.
    auto *item = dynamic_cast<TargetInterfaceListViewItem *>(row);
    if (!item)
        return;
    item->target()->setTargetName(item->text(0));
    save();
}

void TargetWindow::del()
{
    TargetInterfaceListViewItem *item = currentTargetItem();
    if (!item ||
        !askYesNo(QStringLiteral("About to delete ") + item->text(0),
                  QStringLiteral("Are you sure you want to delete ") + item->text(0) + QLatin1Char('?')))
        return;
    view->blockSignals(true);
    // Removes the row only; the target stays in the targets member. Signals are blocked during the
    // removal, so the filter is brought up to date by an explicit call afterwards.
    delete item;
    view->blockSignals(false);
    followSelectedTargetFilter();
    save();
}
