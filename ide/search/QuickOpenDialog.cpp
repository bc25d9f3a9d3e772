/*
 * Lists the entries of a VirtualStore that hold the typed text and turns a chosen row into an
 * opened file or a move to another place. Typing reaches filterEntries() through textChanged(),
 * while the place buttons, back, forward and up act on the store. The store's refreshVisuals
 * signal then updates the buttons and filters the new place's entries. The search field keeps the
 * keyboard focus throughout, so an event filter on it handles the closing and stepping keys, and
 * losing that focus closes the pop-up.
 */
#include "QuickOpenDialog.h"
#include "ProjectOpenDialog.h"
#include "QuickOpenDynamicTip.h"

#include <mainwindow/CorvelWindow.h>

#include <gui/actions/CorvelAction.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <gui/narrowing/NarrowingKeys.h>
#include <gui/paint/FillStyle.h>

#include <QFileIconProvider>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Caps the height only: further matches stay in the list and are reached by scrolling.
const int maximumRows = 20;

QToolButton *historyButton(QWidget *parent, const char *icon, const char *tip)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(catalogueIcon(icon));
    button->setToolTip(QLatin1String(tip));
    return button;
}
} // namespace

QuickOpenDialog::QuickOpenDialog(const VirtualLocation &place, QWidget *parent, const char *name,
                                 Qt::WindowFlags flags)
    : CorvelFrame(parent, name, flags)
{
    setFrameStyle(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto *strip = new WidgetStrip(this, nullptr);
    const QFileIconProvider icons;
    const struct {
        VirtualLocation::Kind kind;
        const char *text;
        QIcon icon;
    } places[] = {
        {VirtualLocation::SolutionFiles, "Solution Files", catalogueIcon("FileTypeProject")},
        {VirtualLocation::Home, "Home", catalogueIcon("BrowserHome")},
        {VirtualLocation::Computer, "Computer", icons.icon(QFileIconProvider::Computer)},
        {VirtualLocation::Macros, "Macros", icons.icon(QFileIconProvider::Folder)},
    };
    // Actions are stored by kind, so a kind without a button keeps the null from the array's
    // initialiser and users of the array must test for it.
    for (const auto &p : places) {
        const QString text = QLatin1String(p.text);
        placeActions[p.kind] = new CorvelAction(text, p.icon, text, QKeySequence(), this, nullptr);
        placeActions[p.kind]->addTo(strip);
    }
    // Stops before None because that slot holds the Up action, which has its own handler, cdUp().
    for (int kind = 0; kind < VirtualLocation::None; ++kind)
        if (placeActions[kind])
            connect(placeActions[kind], &Q3Action::activated, this, &QuickOpenDialog::actionSelected);
    // The stretch pushes Up, Back and Forward to the far end of the strip.
    strip->addStretch(100);
    CorvelAction *up = placeActions[VirtualLocation::None] =
        new CorvelAction(QStringLiteral("Up"), catalogueIcon("BrowserUp"), QStringLiteral("Up"), QKeySequence(),
                         this, nullptr);
    connect(up, &Q3Action::activated, this, &QuickOpenDialog::cdUp);
    up->addTo(strip);
    strip->addSeparator();
    backButton = historyButton(strip, "BrowserBack", "Back");
    forwardButton = historyButton(strip, "BrowserForward", "Forward");
    strip->addWidget(backButton);
    strip->addWidget(forwardButton);
    connect(backButton, &QToolButton::clicked, &store, &VirtualStore::back);
    connect(forwardButton, &QToolButton::clicked, &store, &VirtualStore::forward);

    search = new SearchBox(this, nullptr, SearchBox::NoButton);
    edit = search->lineEdit();
    edit->setHintShownWhileFocused(true);
    edit->installEventFilter(this);
    list = new CorvelListBox(this, nullptr);
    list->setFrameStyle(QFrame::NoFrame);
    // Clicking a row must not take the focus from the field, since eventFilter() closes the pop-up
    // on FocusOut.
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->hide();

    layout = new QVBoxLayout(this);
    const int margin = 4;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    // Everything in the dialog's height except the rows. With a search field 24 high this is 24 +
    // 2 * 4 = 32, and a strip 28 high adds 28 + 2 for 62. filterEntries() adds the rows to it.
    extraHeight = search->sizeHint().height() + 2 * margin;
    // The strip is left out of the layout for open files, but its actions and buttons still exist
    // because refreshVisuals() uses them for every place.
    if (place.kind() == VirtualLocation::OpenFiles) {
        strip->hide();
    } else {
        layout->addWidget(strip);
        layout->addSpacing(2);
        extraHeight += strip->sizeHint().height() + 2;
    }
    layout->addWidget(search);
    layout->addWidget(list);

    connect(edit, &QLineEdit::textChanged, this, &QuickOpenDialog::textChanged);
    connect(search, &SearchBox::closeClicked, this, &QuickOpenDialog::close);
    connect(list, &Q3ListBox::onItem, this, &QuickOpenDialog::listBoxOnItem);
    connect(&store, &VirtualStore::refreshVisuals, this, &QuickOpenDialog::refreshVisuals);
    setFocusProxy(edit);
    connect(list, qOverload<Q3ListBoxItem *>(&Q3ListBox::clicked), this, &QuickOpenDialog::itemClicked);
    // Styles are applied before the first listing, because filterEntries() sizes the dialog from
    // the list's item height.
    ensurePolished();
    list->ensurePolished();
    // The first move comes after the connections, so that the store's signal for it already
    // reaches refreshVisuals().
    store.forwardTo(place);
    tip = new QuickOpenDynamicTip(list);
}

void QuickOpenDialog::clearField()
{
    // Without the blocker, textChanged() would filter the entries of the place being left.
    const QSignalBlocker blocker(edit);
    edit->clear();
}

void QuickOpenDialog::textChanged()
{
    const QString text = edit->text();
    // Only a lone "$" or "~" is a shortcut; "$a" is filtered like other text. The field is emptied
    // before the move so the character does not filter the new place.
    if (text == QLatin1String("$") || text == QLatin1String("~")) {
        clearField();
        store.forwardTo(VirtualLocation::forKind(text == QLatin1String("$") ? VirtualLocation::Macros
                                                                             : VirtualLocation::Home));
        return;
    }
    filterEntries();
}

void QuickOpenDialog::filterEntries()
{
    // Outer blanks go and inner runs shrink to one, so "  Foo   Bar " searches for "foo bar". An
    // empty filter is found at 0 in every entry, which lists them all.
    filter = edit->text().toLower().simplified();
    list->clear();
    bool prefixFound = false;
    for (const MatchResult &entry : store.entries()) {
        const int at = entry.text.toLower().indexOf(filter);
        if (at < 0)
            continue;
        MatchResult row = entry;
        // Start and length of the match: "cpp" in "main.cpp" gives 5 and 3.
        row.highlights = {{at, int(filter.size())}};
        new MatchListBoxItem(list, row);
        // The unchanged text: an entry that starts with the letters in capitals does not count.
        if (!prefixFound && entry.text.startsWith(filter)) {
            prefixFound = true;
            list->setCurrentItem(int(list->count()) - 1);
        }
    }
    const int count = int(list->count());
    if (!prefixFound && count > 0)
        list->setCurrentItem(0);
    // The first row's height stands for all rows: 50 matches at 18 each give 18 * 20 = 360. With
    // no match there is no row to measure and the height is 0.
    const int rows = count > 0 ? list->itemHeight(0) * qMin(count, maximumRows) : 0;
    list->setFixedHeight(rows + 1);
    // Scrolling follows the resize, as what is visible depends on the list's height.
    list->ensureCurrentVisible();
    setFixedHeight(rows + extraHeight);
    list->setVisible(count > 0);
    if (count > 0)
        edit->setBadgeText(QString());
    else
        edit->setBadgeText(QStringLiteral("No match"), FillStyle(0xF01));
}

void QuickOpenDialog::matchActivated(int index)
{
    // A null item needs no check here: the cast in itemClicked() stays null and nothing happens.
    itemClicked(list->item(index));
}

void QuickOpenDialog::itemClicked(Q3ListBoxItem *item)
{
    auto *row = dynamic_cast<MatchListBoxItem *>(item);
    if (!row)
        return;
    // Taken as a copy, since a move refills the list and filterEntries() deletes the clicked row.
    const MatchResult chosen = row->match();
    const QFileInfo info(chosen.path);
    // A "$" entry counts as a folder without asking the disk. A path that is neither a folder nor
    // a file does nothing and leaves the pop-up open.
    if (chosen.text.startsWith(QLatin1Char('$')) || info.isDir()) {
        {
            const QSignalBlocker blocker(search);
            search->clearAndFocus();
        }
        // Cleaned, so that a place reached through a link or dots is named as the folder it is.
        store.forwardToDirectory(chosen.text.startsWith(QLatin1Char('$'))
                                     ? QDir(chosen.path)
                                     : QDir(QDir::cleanPath(info.absoluteFilePath())));
    } else if (info.isFile()) {
        // After closing, only the local copy and the global window are used, not the dialog's
        // members.
        close();
        if (corvelWindow)
            corvelWindow->openFile(Path(chosen.path), 0);
    }
}

void QuickOpenDialog::syncItem(int index)
{
    // Nothing to show beside the list: the row is only looked up.
    (void)list->item(index);
}

void QuickOpenDialog::listBoxOnItem(Q3ListBoxItem *item)
{
    followHoveredMatch(list, item);
}

bool QuickOpenDialog::close()
{
    // Hides the non-virtual QWidget::close(), so calls in this class and the search box's close
    // signal take the pop-up's way of closing.
    return closeNarrowingPopup(this);
}

void QuickOpenDialog::refreshVisuals()
{
    forwardButton->setEnabled(store.canGoForward());
    backButton->setEnabled(store.canGoBack());
    const VirtualLocation place = store.location();
    // Up has no meaning in a virtual place; cdUp() makes the same test.
    placeActions[VirtualLocation::None]->setEnabled(!place.isVirtual());
    filterEntries();
    edit->setHintText(place.displayName());
}

void QuickOpenDialog::actionSelected()
{
    // The button is recognised by sender(), so a direct call, which has no sender, changes
    // nothing.
    for (int kind = 0; kind < VirtualLocation::None; ++kind)
        if (placeActions[kind] && placeActions[kind] == sender()) {
            store.forwardTo(VirtualLocation::forKind(VirtualLocation::Kind(kind)));
            return;
        }
}

void QuickOpenDialog::cdUp()
{
    const VirtualLocation place = store.location();
    if (place.isVirtual())
        return;
    clearField();
    QDir directory = place.directory();
    // Above a file system root comes the Computer place: from "/usr" the steps are "/" and then
    // Computer.
    if (directory.isRoot())
        store.forwardTo(VirtualLocation::forKind(VirtualLocation::Computer));
    else if (directory.cdUp())
        store.forwardToDirectory(directory);
}

bool QuickOpenDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit)
        return CorvelFrame::eventFilter(watched, event);
    // Closes the pop-up when the user turns elsewhere; the event still goes on to the base class.
    if (event->type() == QEvent::FocusOut) {
        close();
        return CorvelFrame::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return CorvelFrame::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape) {
        close();
        return CorvelFrame::eventFilter(watched, event);
    }
    if (key->key() == Qt::Key_O && (key->modifiers() & Qt::ControlModifier)) {
        key->accept();
        // The parent is fetched before close() and guarded, so the new dialog gets null instead of
        // a dangling pointer if the parent is destroyed meanwhile.
        QPointer<QWidget> owner = parentWidget();
        close();
        ProjectOpenDialog open(owner, VirtualLocation::SolutionFiles);
        open.exec();
        return true;
    }
    // -2 means the key is not one for stepping through the list, and it goes on to the field.
    const int next = narrowingTabStep(key, list);
    if (next == -2)
        return CorvelFrame::eventFilter(watched, event);
    if (key->key() == Qt::Key_Tab)
        syncItem(next);
    return true;
}

void QuickOpenDialog::keyPressEvent(QKeyEvent *event)
{
    // Receives the keys the line edit ignores, which Qt passes up to its parent widgets.
    // Activation takes the same path as a click on the current row.
    switch (narrowingListKey(event, list, edit)) {
    case NarrowingKey::Activate:
        matchActivated(list->currentItem());
        break;
    case NarrowingKey::Close:
        close();
        break;
    default:
        break;
    }
}
