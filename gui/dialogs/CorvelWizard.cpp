/*
 * Runs a dialog through an ordered list of pages, one visible at a time in a widget stack. Each
 * page has a record with its title and flags, and the current record decides what the title and
 * buttons show. Back, Next and the Alt+arrow keys look for the nearest appropriate page and pass
 * it to showPage, which raises it, refreshes the controls and emits selected. Button state is set
 * in two steps: updateButtons applies the current page's flags, then updateButtonVisibility
 * corrects what is shown according to the whole list. A page that leaves the stack is dropped from
 * the list through the event filter.
 */
#include "CorvelWizard.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/q3/Q3Accel.h>
#include <gui/q3/Q3WidgetStack.h>

#include <QChildEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

// One entry of the page list. The widget pointer is the key for finding it.
struct CorvelWizard::Page {
    QWidget *widget;
    QString title;
    bool backEnabled;
    bool backEnabled2; // always written with the first
    bool nextEnabled;
    bool finishEnabled;
    // Cleared to make back and next skip the page; showPage still shows it when asked directly.
    bool appropriate;
};

struct CorvelWizard::Private {
    // Null until a page is shown, and again when the current page's record is removed.
    Page *current = nullptr;
    Q3WidgetStack *stack = nullptr;
    // Records are held by pointer so that current stays valid when the vector grows or shifts.
    std::vector<std::unique_ptr<Page>> pages;
    QLabel *title = nullptr;
    QToolButton *backArrow = nullptr;
    QPushButton *back = nullptr;
    QPushButton *next = nullptr;
    QPushButton *finish = nullptr;
    QPushButton *cancel = nullptr;
    Q3Accel *keys = nullptr;
    // Accelerator ids handed out by insertItem; the activated handler compares against them.
    int backKey = -1;
    int nextKey = -1;
};

CorvelWizard::CorvelWizard(QWidget *parent, const char *name, bool modal, const char *geometryKey,
                           QSize defaultSize, Qt::WindowFlags flags)
    : CorvelDialog(parent, name, modal, geometryKey, defaultSize, flags), d(new Private)
{
    buildFrame();
}

CorvelWizard::CorvelWizard(QWidget *parent, const char *name, bool modal, const char *geometryKey,
                           int defaultCharacters, Qt::WindowFlags flags)
    : CorvelDialog(parent, name, modal, geometryKey, defaultCharacters, flags), d(new Private)
{
    buildFrame();
}

// Shared by both constructors and run once d exists. It makes its own buttons instead of calling
// addButtons, so they lead to the wizard's slots and not to button codes.
void CorvelWizard::buildFrame()
{
    QFrame *header = headerFrame();
    d->title = new QLabel(header);
    d->title->setObjectName(QStringLiteral("wizard-title-label"));
    QFont big = font();
    // The cast cuts off the fraction: a 9 point dialog font gives a 13 point title.
    big.setPointSize(int(big.pointSize() * 1.5));
    d->title->setFont(big);
    d->title->setMinimumHeight(int(QFontInfo(font()).pixelSize() * 2.5));

    d->backArrow = new QToolButton(header);
    d->backArrow->setObjectName(QStringLiteral("wizard-back-no-background"));
    d->backArrow->setAutoRaise(true);
    setThreeFormIcon(d->backArrow, catalogueIcon("WizardBack"), QSize(20, 20));

    headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 8, 8, 8);
    headerRow->setSpacing(0);
    headerRow->addWidget(d->backArrow);
    headerRow->addSpacing(6);
    headerRow->addWidget(d->title, 100);

    auto *mainColumn = new QVBoxLayout(mainFrame());
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(0);
    d->stack = new Q3WidgetStack(mainFrame(), "wizard-widget-stack");
    // Installed before there are pages, so the loss of a page added later is noticed.
    d->stack->installEventFilter(this);
    mainColumn->addWidget(d->stack, 10);

    CorvelFrame *buttons = buttonFrame(false);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    row->addStretch(100);
    auto makeButton = [&](const char *objectName, const QString &text) {
        auto *b = new QPushButton(text, buttons);
        b->setObjectName(QLatin1String(objectName));
        row->addWidget(b);
        return b;
    };
    d->back = makeButton("wizard-back2", tr("Back"));
    d->next = makeButton("wizard-next", tr("Next"));
    d->finish = makeButton("wizard-finish", tr("Finish"));
    d->cancel = makeButton("wizard-cancel", tr("Cancel"));
    connect(d->backArrow, &QToolButton::clicked, this, &CorvelWizard::back);
    connect(d->back, &QPushButton::clicked, this, &CorvelWizard::back);
    connect(d->next, &QPushButton::clicked, this, &CorvelWizard::next);
    connect(d->finish, &QPushButton::clicked, this, &CorvelWizard::accept);
    connect(d->cancel, &QPushButton::clicked, this, &CorvelWizard::reject);

    d->keys = new Q3Accel(this, "arrow-key accel");
    d->backKey = d->keys->insertItem(QKeySequence(Qt::ALT + Qt::Key_Left));
    d->nextKey = d->keys->insertItem(QKeySequence(Qt::ALT + Qt::Key_Right));
    // One signal serves both shortcuts and the id tells them apart. Items disabled by
    // setBackPossible or updateButtons do not fire.
    connect(d->keys, &Q3Accel::activated, this, [this](int id) {
        if (id == d->backKey)
            back();
        else if (id == d->nextKey)
            next();
    });
}

CorvelWizard::~CorvelWizard()
{
    // The stack is a child widget and outlives this body. With the filter removed, its last child
    // events cannot reach eventFilter once the page list is gone.
    d->stack->removeEventFilter(this);
    delete d;
}

// Compares addresses only and never touches the widget, which may be partly destroyed when the
// event filter leads here. Null and unknown widgets give null.
CorvelWizard::Page *CorvelWizard::record(QWidget *widget) const
{
    if (!widget)
        return nullptr;
    for (auto it = d->pages.rbegin(); it != d->pages.rend(); ++it)
        if ((*it)->widget == widget)
            return it->get();
    return nullptr;
}

void CorvelWizard::addPage(QWidget *page, const QString &title)
{
    // A widget may be in the list once; a null or repeated page is ignored.
    if (!page || record(page))
        return;
    // The old last page gains a successor, so its Next is enabled. The new page can go back unless
    // it is the first, and starts with Finish disabled: as last page it shows a grey Finish until
    // setFinishEnabled is called.
    const int n = pageCount();
    if (n > 0)
        d->pages.back()->nextEnabled = true;
    d->pages.push_back(std::unique_ptr<Page>(new Page{page, title, n > 0, n > 0, true, false, true}));
    d->stack->addWidget(page, n);
}

void CorvelWizard::insertPage(QWidget *page, const QString &title, int index)
{
    if (!page || record(page))
        return;
    const int n = pageCount();
    // A negative or too large index means the end: with three pages, -1 becomes 3 and the third
    // page's Next is enabled. Inserting before an existing page leaves the neighbours' flags
    // alone.
    if (index < 0 || index > n || (index == n && index > 0)) {
        index = n;
        if (n > 0)
            d->pages.back()->nextEnabled = true;
    }
    const bool backEnabled = index > 0;
    d->pages.insert(d->pages.begin() + index,
                    std::unique_ptr<Page>(new Page{page, title, backEnabled, backEnabled, index < n, false, true}));
    d->stack->addWidget(page, index);
}

void CorvelWizard::removePage(QWidget *page)
{
    Page *p = record(page);
    if (!p)
        return;
    // Both this test and the index need the record, so they are taken before the erase.
    const bool wasCurrent = d->stack->visibleWidget() == page || d->current == p;
    const int index = indexOf(page);
    // The erase frees the record, so current must let go of it first.
    if (d->current == p)
        d->current = nullptr;
    // The record goes before the stack is touched, so a nested call through eventFilter finds
    // nothing and returns.
    d->pages.erase(d->pages.begin() + index);
    d->stack->removeWidget(page);
    // The page before takes over, or the new first page if the first was removed: removing index 2
    // shows page 1. With no pages left nothing is raised.
    if (wasCurrent && !d->pages.empty())
        showPage(this->page(index > 0 ? index - 1 : 0));
}

// An index of 0 or -1 skips the loop and gives false, so a first or unlisted page has no way back.
bool CorvelWizard::earlierPageAppropriate(int index) const
{
    for (int i = index - 1; i >= 0; --i)
        if (appropriate(d->pages[i]->widget))
            return true;
    return false;
}

// Keeps the header arrow, the Back button and Alt+Left in step; changing one alone would leave
// another route open.
void CorvelWizard::setBackPossible(bool possible)
{
    d->backArrow->setEnabled(possible);
    d->back->setEnabled(possible);
    d->keys->setItemEnabled(d->backKey, possible);
}

void CorvelWizard::showPage(QWidget *page)
{
    Page *p = record(page);
    // A null or unknown page leaves the current one in place; the controls are refreshed and
    // selected carries an empty title.
    if (!p) {
        updateTitle();
        updateButtons();
        emit selected(QString());
        return;
    }
    // Starting values only; updateButtons below narrows them by the page's flags.
    setBackPossible(earlierPageAppropriate(indexOf(page)));
    d->next->setEnabled(true);
    d->next->show();
    d->keys->setItemEnabled(d->nextKey, true);
    d->stack->raiseWidget(page);
    // Must be set before the two updates, which read it. The signal comes last, so its receivers
    // find the new page and buttons in place.
    d->current = p;
    updateTitle();
    updateButtons();
    emit selected(p->title);
}

bool CorvelWizard::appropriate(QWidget *page) const
{
    Page *p = record(page);
    // A widget that is not in the list counts as appropriate.
    return !p || p->appropriate;
}

void CorvelWizard::setAppropriate(QWidget *page, bool b)
{
    if (Page *p = record(page)) {
        p->appropriate = b;
        // Refreshed even when another page is showing, because this flag can change that page's
        // Back and Finish.
        updateButtons();
    }
}

void CorvelWizard::setBackEnabled(QWidget *page, bool b)
{
    if (Page *p = record(page)) {
        p->backEnabled = p->backEnabled2 = b;
        updateButtons();
    }
}

void CorvelWizard::setNextEnabled(QWidget *page, bool b)
{
    if (Page *p = record(page)) {
        p->nextEnabled = b;
        updateButtons();
    }
}

void CorvelWizard::setFinishEnabled(QWidget *page, bool b)
{
    if (Page *p = record(page)) {
        p->finishEnabled = b;
        updateButtons();
    }
}

void CorvelWizard::setFinish(QWidget *, bool) {}

void CorvelWizard::back()
{
    const int i = indexOf(currentPage());
    // With page 1 of 0, 1 and 2 not appropriate, going back from 2 lands on 0. If none qualifies,
    // the current page stays.
    for (int j = i - 1; j >= 0; --j) {
        if (appropriate(d->pages[j]->widget)) {
            showPage(d->pages[j]->widget);
            return;
        }
    }
}

void CorvelWizard::next()
{
    const int n = pageCount();
    // With no page showing, indexOf gives -1 and the search starts at page 0.
    int j = indexOf(currentPage()) + 1;
    while (j < n && !appropriate(d->pages[j]->widget))
        ++j;
    // Running past the end falls back on the last page. In an empty list that makes j -1, and
    // nothing is shown.
    if (j >= n)
        j = n - 1;
    if (j >= 0)
        showPage(d->pages[j]->widget);
}

// Applies the current page's flags to buttons and shortcuts. Finish becomes the default button if
// the page allows finishing, else Next, so Enter follows the page.
void CorvelWizard::updateButtons()
{
    Page *p = d->current;
    if (!p)
        return;
    // Going back takes both an appropriate earlier page and the page's own consent.
    setBackPossible(earlierPageAppropriate(indexOf(p->widget)) && p->backEnabled);
    d->next->setEnabled(p->nextEnabled);
    d->next->setVisible(p->nextEnabled);
    d->keys->setItemEnabled(d->nextKey, p->nextEnabled);
    d->finish->setEnabled(p->finishEnabled);
    d->finish->setVisible(p->finishEnabled);
    (p->finishEnabled ? d->finish : d->next)->setDefault(true);
    (p->finishEnabled ? d->next : d->finish)->setDefault(false);
    // The page-list rules (Finish on the last page, or early where a page allows it) have the last
    // word over the flags of the current page alone.
    updateButtonVisibility();
}

// Changes only what is visible; whether a visible button can be pressed remains as updateButtons
// left it.
void CorvelWizard::updateButtonVisibility()
{
    const int n = pageCount();
    Page *current = d->current;
    const bool currentIsLast = n > 0 && current == d->pages.back().get();
    // Set when a page before the last allows finishing. With four pages and the flag on page 1,
    // Finish is visible on pages 0 and 2 as well, though disabled there unless they have the flag
    // too.
    bool earlyFinish = false;
    for (int i = n - 2; i >= 0 && !earlyFinish; --i)
        earlyFinish = d->pages[i]->finishEnabled;
    const bool nextShown = current && current->nextEnabled;
    if (earlyFinish && !currentIsLast) {
        d->next->setVisible(nextShown);
        d->finish->show();
    } else if ((current && current->finishEnabled) || currentIsLast || n == 0) {
        d->next->hide();
        d->finish->show();
    } else {
        d->next->setVisible(nextShown);
        d->finish->hide();
    }
    // From the last page but one, with the last not appropriate, there is nowhere to go on to, so
    // Finish takes the place of Next.
    if (n >= 2 && !appropriate(d->pages[n - 1]->widget) && current == d->pages[n - 2].get()) {
        d->next->hide();
        d->finish->show();
    }
    d->cancel->show();
}

void CorvelWizard::updateTitle()
{
    d->title->setText(d->current ? d->current->title : QString());
    updateButtonVisibility();
}

int CorvelWizard::pageCount() const
{
    return int(d->pages.size());
}

// Null for an index out of range; showEvent counts on this when the list is empty.
QWidget *CorvelWizard::page(int index) const
{
    return index >= 0 && index < pageCount() ? d->pages[index]->widget : nullptr;
}

int CorvelWizard::indexOf(QWidget *page) const
{
    for (int i = 0; i < pageCount(); ++i)
        if (page && d->pages[i]->widget == page)
            return i;
    return -1;
}

// Asks the stack, not the current record, for what is visible.
QWidget *CorvelWizard::currentPage() const
{
    return d->stack->visibleWidget();
}

QString CorvelWizard::title(QWidget *page) const
{
    Page *p = record(page);
    return p ? p->title : QString();
}

void CorvelWizard::setTitle(QWidget *page, const QString &title)
{
    if (Page *p = record(page)) {
        p->title = title;
        if (page == currentPage())
            d->title->setText(title);
    }
}

QFont CorvelWizard::titleFont() const
{
    return d->title->font();
}

void CorvelWizard::setTitleFont(const QFont &font)
{
    d->title->setFont(font);
}

QToolButton *CorvelWizard::backArrowButton() const
{
    return d->backArrow;
}

QPushButton *CorvelWizard::backButton() const
{
    return d->back;
}

QPushButton *CorvelWizard::nextButton() const
{
    return d->next;
}

QPushButton *CorvelWizard::finishButton() const
{
    return d->finish;
}

QPushButton *CorvelWizard::cancelButton() const
{
    return d->cancel;
}

bool CorvelWizard::isBackKeyEnabled() const
{
    return d->keys->isItemEnabled(d->backKey);
}

bool CorvelWizard::isNextKeyEnabled() const
{
    return d->keys->isItemEnabled(d->nextKey);
}

void CorvelWizard::addHeaderWidget(QWidget *widget)
{
    // Lands to the right of the title, which keeps the spare width through its stretch of 100.
    headerRow->addWidget(widget, 0);
}

bool CorvelWizard::eventFilter(QObject *watched, QEvent *event)
{
    // A page deleted or moved elsewhere leaves the list; only its address is used, it may be half gone.
    if (watched == d->stack && event->type() == QEvent::ChildRemoved) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // A child without a record is ignored by removePage, and the event is still passed on.
        if (child->isWidgetType())
            removePage(static_cast<QWidget *>(child));
    }
    return QDialog::eventFilter(watched, event);
}

void CorvelWizard::showEvent(QShowEvent *event)
{
    // Opens on the first page unless showPage was called beforehand; showing the dialog again
    // keeps the page it was on.
    if (!d->current)
        showPage(page(0));
    QDialog::showEvent(event);
}
