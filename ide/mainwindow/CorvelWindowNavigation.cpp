/*
 * Pairs a source file with its header and starts searches from the window's commands. The find
 * commands build a FindParameters and hand it, through Qt's call by name, to the object that
 * findWindow locates; without such an object they do nothing. Both header commands end in one
 * lookup that tries partner suffixes on disk. The symbol and file dialogs are created on first use
 * and reused, while searchCorvel collects hits from several sources into a new list window.
 */
#include "CorvelWindow.h"

#include "WindowLookups.h"

#include <editor/parsers/CodeEditCParser.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/groups/WindowGroup.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/packages/PackageSystem.h>
#include <gui/shell/SpotlightInterface.h>
#include <gui/help/HistoryManager.h>
#include <ide/history/HistoryListView.h>
#include <gui/qtx/QTxWidgets.h>
#include <search/FindFilesDialog.h>
#include <search/FindSymbolDialog.h>

#include <QFileInfo>
#include <QSignalBlocker>

namespace {

// The partner suffixes to try, in order, for a file's last suffix.
QStringList partnerSuffixes(const QString &suffix)
{
    // Entries are lower case, so the caller must lower the suffix first. An "inc" file tries c,
    // cpp, s and asm in that order.
    static const QStringList headers{"h", "hpp", "hxx", "hh", "i", "inc"};
    static const QStringList sources{"c", "cpp", "cxx", "cc", "cppm", "cxxm", "ccm", "ixx", "s", "asm"};
    if (headers.contains(suffix))
        return {"c", "cpp", "s", "asm"};
    if (sources.contains(suffix))
        return {"h", "hpp"};
    // An unknown suffix gives no candidates, so goToHeader falls through to its status message.
    return {};
}

int dependencyFlag()
{
    return windowSettingOn("Find In Files/Search Dependencies") ? SearchDependencies : 0;
}

} // namespace

bool CorvelWindowSearchDialogs::usesCParser(const CodeEdit *edit)
{
    // The cast yields null for a missing parser as well as for one of another type, so both answer
    // false.
    return edit && dynamic_cast<const CodeEditCParser *>(edit->parser());
}

CodeEdit *CorvelWindow::goToHeader(WindowGroup *group)
{
    if (CodeEdit *edit = currentCodeEdit(1)) {
        const QFileInfo file(edit->filePath().toString());
        // The stem stops at the first dot: util.test.c pairs with util.h.
        const QString stem = file.path() + QLatin1Char('/') + file.baseName();
        // Candidates carry the list's lower-case suffix: Main.CPP tries Main.h, then Main.hpp.
        for (const QString &suffix : partnerSuffixes(file.suffix().toLower())) {
            const QString candidate = stem + QLatin1Char('.') + suffix;
            // A file that exists but does not open does not end the search; the next suffix is
            // tried.
            if (QFileInfo(candidate).isFile())
                if (CodeEdit *partner = openTextFile(Path(candidate), 0, QString(), QPixmap(), group))
                    return partner;
        }
    }
    corvelStatusBar->showMessage(GUIBuilder::lookupString(QStringLiteral("messages.corvel.cant_find_header")));
    return nullptr;
}

void CorvelWindow::goToHeader()
{
    CodeEdit *edit = currentCodeEdit(1);
    // The partner is requested in the current editor's own group. With no editor the group is null
    // and the overload only shows its message.
    goToHeader(edit ? windowGroupOf(edit->parentWidget()) : nullptr);
}

void CorvelWindow::goToHeaderOpposite()
{
    // Any current group other than the left one makes the left one the target.
    WindowGroup *target = currentWindowGroup(true) == editLeftGroup ? editRightGroup : editLeftGroup;
    CodeEdit *partner = goToHeader(target);
    // The editor handed back may sit in a group other than the target, so it is moved there only
    // when needed.
    if (partner && windowGroupOf(partner->parentWidget()) != target) {
        target->addWidget(partner, WindowGroup::Focused);
        focusWindow(partner);
    }
}

QObject *CorvelWindow::findWindow() const
{
    // The search covers all descendants and matches the class name through the meta-object,
    // subclasses included; the first match wins.
    for (QObject *child : findChildren<QObject *>())
        if (child->inherits("FindWindow"))
            return child;
    return nullptr;
}

void CorvelWindow::findInContext(FindParameters::FindContext context)
{
    QObject *results = findWindow();
    bool fromWord = false;
    CodeEdit *edit = currentCodeEdit(1);
    const QString text = edit ? edit->searchText(fromWord) : QString();
    if (!results)
        return;
    // With nothing to search for, the find window is only prepared: its text is cleared, its
    // context set and the focus moved there.
    if (text.isEmpty()) {
        QMetaObject::invokeMethod(results, "setFindText", Q_ARG(QString, QString()));
        QMetaObject::invokeMethod(results, "setContext", Q_ARG(int, context));
        if (results->isWidgetType())
            focusWindow(static_cast<QWidget *>(results));
        return;
    }
    FindParameters request;
    // Case always matters; whole-word matching is added only when searchText has set fromWord.
    request.flags = (fromWord ? SearchWholeWord | SearchMatchCase : SearchMatchCase) |
                    dependencyFlag();
    request.context = context;
    request.findText = text;
    // The method is looked up by name and argument types at run time, so renaming it would still
    // compile but the search would no longer start.
    QMetaObject::invokeMethod(results, "search", Q_ARG(FindParameters, request), Q_ARG(int, 0));
}

void CorvelWindow::findInDocument()
{
    findInContext(FindParameters::CurrentDocument);
}

void CorvelWindow::findInProject()
{
    findInContext(FindParameters::CurrentProject);
}

void CorvelWindow::findInSolution()
{
    findInContext(FindParameters::EntireSolution);
}

void CorvelWindow::findTags(const QStringList &tags)
{
    QObject *results = findWindow();
    if (!results)
        return;
    FindParameters request;
    request.flags = SearchRegularExpression | SearchMatchCase | dependencyFlag();
    request.context = FindParameters::EntireSolution;
    // The tags are regular-expression text themselves.
    request.findText = QStringLiteral("(//|/\\*)\\s*\\b(") + tags.join(QLatin1Char('|')) + QStringLiteral(")\\b");
    QMetaObject::invokeMethod(results, "search", Q_ARG(FindParameters, request), Q_ARG(int, 0));
}

void CorvelWindow::findFixmeTags()
{
    // Empty parts must go: an empty alternative would match before any word that follows a comment
    // opener.
    findTags(windowSettingText("Text Editor/FIXME Tags", QStringLiteral("FIXME;TODO;BUG;HACK"))
                 .split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

void CorvelWindow::findAttentionTags()
{
    findTags(windowSettingText("Text Editor/ATTENTION Tags",
                               QStringLiteral("WARNING;ATTENTION;NOTE;REMINDER;ERRATA;WORKAROUND;ENHANCEMENT"))
                 .split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

void CorvelWindow::findLintTags()
{
    findTags(windowSettingText("Text Editor/LINT Tags",
                               QStringLiteral("lint;FALLTHROUGH;FALLTHRU;ARGSUSED;NOTREACHED;LINTLIBRARY;VARARGS;NOSTRICT"))
                 .split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

void CorvelWindow::findSymbolClicked()
{
    QWidget *target = currentWindow(true);
    if (!target)
        return;
    if (!findSymbolDialog)
        findSymbolDialog = new FindSymbolDialog(this);
    const int width =
        qMin(target->width(), int(QTx::averageCharacterWidth(findSymbolDialog->fontMetrics(), 60)));
    findSymbolDialog->setFixedWidth(width);
    // Aligns the dialog with the target's top right corner. For a target 1000 wide at global x 200
    // and a dialog 420 wide, the corner is 1199 and the dialog starts at 779.
    const QPoint topRight = target->mapToGlobal(QPoint(target->width() - 1, 0));
    findSymbolDialog->move(topRight.x() - width, topRight.y());
    findSymbolDialog->show();
    findSymbolDialog->activateWindow();
    findSymbolDialog->setFocus(Qt::OtherFocusReason);
}

void CorvelWindow::findInFiles()
{
    if (!findFilesDialog)
        findFilesDialog = new FindFilesDialog(this);
    bool fromWord = false;
    CodeEdit *edit = currentCodeEdit(1);
    const QString text = edit ? edit->searchText(fromWord) : QString();
    // Without new text the dialog keeps the text of its previous use.
    if (!text.isEmpty())
        findFilesDialog->setFindText(text);
    findFilesDialog->show();
    findFilesDialog->focusFindText();
    findFilesDialog->exec();
}

void CorvelWindow::searchCorvel()
{
    // Input of blanks alone becomes empty here, so it is cleared below without a search.
    const QString text = searchCorvelCombo->currentText().simplified();
    if (!text.isEmpty()) {
        auto *results = new HistoryManager(QString(), 1);
        QList<SpotlightInterface *> sources;
        for (QObject *object : findChildren<QObject *>())
            if (auto *source = dynamic_cast<SpotlightInterface *>(object))
                sources.append(source);
        // findChildren leaves out the window itself, so it is added separately.
        if (auto *self = dynamic_cast<SpotlightInterface *>(this))
            sources.append(self);
        sources.append(&PackageSystem::instance());
        for (SpotlightInterface *source : sources)
            source->search(text, results);
        // The hits by relevance, then title; opening one goes to its place.
        auto *list = new HistoryListView(results, nullptr, "Search");
        list->setWindowTitle(QStringLiteral("Search"));
        // The history was created without a parent; from here the list owns it and deletes it with
        // itself.
        results->setParent(list);
        connect(list, &HistoryListView::locateBookmark, this, &CorvelWindow::locateBookmark);
        list->showFlat(BookmarkFilter(26, 1, 0));
        addEditorWindow(list, nullptr);
    }
    // Clearing the box must not reach the slots connected to its signals. This also runs when
    // nothing was searched.
    const QSignalBlocker quiet(searchCorvelCombo);
    searchCorvelCombo->setEditText(QString());
}
