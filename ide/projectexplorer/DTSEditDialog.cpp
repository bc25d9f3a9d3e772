/*
 * Shows a compiled device tree as rows and turns edits of property values into overlay entries.
 * The constructor reads the overlay text into the overlays list first and then builds the rows,
 * since a property row is looked up in that list to decide whether it is bold. An entry is found
 * by two texts, the address that overlayLabel makes of the node row and the property name, so both
 * parsers have to spell them alike. Renaming a row or removing an overlay changes the list and the
 * row together, and overlayText writes the list out in the form that parseOverlays reads.
 */
#include "DTSEditDialog.h"
#include "DeviceTreeTokenizer.h"
#include "LogoHeader.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/DTSListViewItem.h>
#include <gui/lists/ListServices.h>
#include <gui/menus/CorvelPopupMenu.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// A node row after the last row under the parent (on the top level without one).
CorvelListViewItem *addNode(CorvelListView *list, Q3ListViewItem *parent)
{
    CorvelListViewItem *row;
    if (parent) {
        auto *above = dynamic_cast<CorvelListViewItem *>(parent);
        // The new row goes after the parent's last child, so that rows keep the order of the
        // source.
        row = new CorvelListViewItem(parent, above ? above->lastChild() : nullptr);
    } else {
        // Walks the top-level rows to the last one; on an empty list this stays null and the new
        // row becomes the first.
        Q3ListViewItem *last = list->firstChild();
        while (last && last->nextSibling())
            last = last->nextSibling();
        row = new CorvelListViewItem(list, last);
    }
    if (const QIcon *icon = iconPixmap(QStringLiteral("DeviceTree")))
        row->setPixmap(0, icon->pixmap(16));
    return row;
}
}

DTSEditDialog::DTSEditDialog(QWidget *parent, const QString &compiledText, const QString &overlayText)
    : CorvelDialog(parent, "DTSEditDialog", true, "DTS Edit Dialog", QSize(int(600 * 1.618), 600),
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(QStringLiteral("Device Tree"));
    setLogoHeader(this, QStringLiteral("Edit Device Tree Properties"));
    QWidget *frame = mainFrame();
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(5);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    search = new SearchBox(frame, "DTSSearch", SearchBox::NoButton);
    search->setHintText(QStringLiteral("Search Properties"));
    search->setMinimumWidth(50);
    connect(search->lineEdit(), SIGNAL(textChanged(QString)), this, SLOT(textChanged(QString)));
    showOverlayed = new QCheckBox(QStringLiteral("Show Overlayed Properties"), frame);
    connect(showOverlayed, SIGNAL(stateChanged(int)), this, SLOT(showOverlayedChanged(int)));
    row->addWidget(search);
    row->addWidget(showOverlayed);
    layout->addLayout(row);

    list = new CorvelListView(frame, "DTSNodes");
    list->addColumn(QStringLiteral("name"));
    list->addColumn(QStringLiteral("value"));
    list->setFrameStyle(QFrame::Box | QFrame::Plain);
    list->setLineWidth(1);
    list->setContentsMargins(1, 1, 1, 1);
    list->setStyleFlags(0x800 | 0x200);
    list->setItemMargin(1);
    list->setRootIsDecorated(true);
    list->setAllColumnsShowFocus(true);
    list->setHScrollBarMode(Q3ScrollView::AlwaysOff);
    // A negative column turns sorting off, so the rows stay in the order in which parseTree
    // inserts them.
    list->setSorting(-1);
    // These connections are matched by text at run time: a slot renamed without changing the text
    // here still compiles but is no longer called.
    connect(list, SIGNAL(itemRenamed(Q3ListViewItem *, int)), this, SLOT(itemRenamed(Q3ListViewItem *, int)));
    connect(list, SIGNAL(contextMenuRequested(Q3ListViewItem *, QPoint, int)), this,
            SLOT(contextMenuRequested(Q3ListViewItem *, QPoint, int)));
    layout->addWidget(list);
    addButtons(Ok | DefaultButton, Cancel | EscapeButton);

    parseOverlays(overlayText);
    parseTree(compiledText);
    if (list->firstChild())
        list->setOpen(list->firstChild(), true);
}

// Joins the tokens with one space but puts none after an ampersand, so that a reference stays
// whole: the tokens of <&gpio 3> become < &gpio 3 >. The closing semicolon is taken and dropped,
// which leaves the tokenizer at the next statement. Text that ends early gives what was read so
// far.
QString DTSEditDialog::readValue(DeviceTreeTokenizer &tokens, QString token)
{
    QString value;
    for (; !token.isEmpty() && token != QLatin1String(";"); token = tokens.nextToken()) {
        if (!value.isEmpty() && !value.endsWith(QLatin1Char('&')))
            value += QLatin1Char(' ');
        value += token;
    }
    return value;
}

// From a block such as &uart0 { status = "okay"; }; setOverlay gets the label uart0, the name
// status and the value "okay" with its quotes. Tokens before an ampersand are skipped.
void DTSEditDialog::parseOverlays(const QString &text)
{
    DeviceTreeTokenizer tokens;
    tokens.tokenizeDeviceTree(text);
    for (QString token = tokens.nextToken(); !token.isEmpty(); token = tokens.nextToken()) {
        if (token != QLatin1String("&"))
            continue;
        QString label = tokens.nextToken();
        // A node without a label is addressed by its path: &{/soc/serial@4000}.
        if (label == QLatin1String("{"))
            for (token = tokens.nextToken(); !token.isEmpty(); token = tokens.nextToken()) {
                // The braces stay part of the label, giving {/soc/serial@4000}, the same form that
                // overlayLabel builds for a row without a label.
                label += token;
                if (token == QLatin1String("}"))
                    break;
            }
        if (tokens.nextToken() != QLatin1String("{"))
            continue;
        for (token = tokens.nextToken(); !token.isEmpty() && token != QLatin1String("}"); token = tokens.nextToken()) {
            const QString name = token;
            token = tokens.nextToken();
            // A flag has no equals sign: its token is already the semicolon, for which readValue
            // returns an empty value without taking another token.
            if (token == QLatin1String("="))
                token = tokens.nextToken();
            setOverlay(label, name, readValue(tokens, token));
        }
        // A block that was closed is followed by a semicolon, which is taken here.
        if (!token.isEmpty())
            tokens.nextToken();
    }
}

// Keeps the innermost open node in current: an opening brace adds a row and steps into it, a
// closing one steps back to the parent row.
void DTSEditDialog::parseTree(const QString &text)
{
    DeviceTreeTokenizer tokens;
    tokens.tokenizeDeviceTree(text);
    Q3ListViewItem *current = nullptr;
    for (QString token = tokens.nextToken(); !token.isEmpty(); token = tokens.nextToken()) {
        if (token == QLatin1String("/")) {
            const QString next = tokens.nextToken();
            if (next == QLatin1String("dts-v1")) {
                // Takes the second slash and the semicolon of /dts-v1/; so that neither is read as
                // a statement.
                tokens.nextToken();
                tokens.nextToken();
            } else if (next == QLatin1String("{")) {
                current = addNode(list, nullptr);
                current->setText(0, QStringLiteral("/"));
            }
            continue;
        }
        if (token == QLatin1String("}")) {
            current = current ? current->parent() : nullptr;
            tokens.nextToken();
            continue;
        }
        QString name = token;
        QString label;
        token = tokens.nextToken();
        // In uart0: serial@4000 { the first token looks like the name until the colon shows it to
        // be the label; the name is then collected afresh.
        if (token == QLatin1String(":")) {
            label = name;
            name.clear();
            token = tokens.nextToken();
        }
        // The tokenizer splits names at characters such as @, so the parts are put together again:
        // serial, @ and 4000 give serial@4000.
        for (; !token.isEmpty() && token != QLatin1String("{") && token != QLatin1String("=") &&
               token != QLatin1String(";");
             token = tokens.nextToken())
            name += token;
        if (token == QLatin1String("{")) {
            // A node outside the root still shows, on the top level.
            CorvelListViewItem *node = addNode(list, current);
            // A labelled node shows its label in the first column and its name in the second;
            // without a label the name comes first and the second column stays empty. overlayLabel
            // tells the two cases apart by that second column.
            node->setText(0, label.isEmpty() ? name : label);
            node->setText(1, label.isEmpty() ? QString() : name);
            current = node;
            continue;
        }
        // The value is read before the check for a row, because its tokens would otherwise be
        // taken for further statements.
        const QString value = token == QLatin1String("=") ? readValue(tokens, tokens.nextToken()) : QString();
        // A property outside every node has no row to go under.
        if (!current)
            continue;
        auto *parentRow = dynamic_cast<CorvelListViewItem *>(current);
        auto *property = new DTSListViewItem(current, parentRow ? parentRow->lastChild() : nullptr);
        property->setText(0, name);
        property->setText(1, value);
        property->setRenameEnabled(1, true);
        if (isOverlayed(overlayLabel(current), name))
            property->setBold(true);
    }
}

// For an unlabelled serial@4000 under soc the walk upwards gives /serial@4000, then
// /soc/serial@4000, and the braces are added last. The topmost row is left out, so its own address
// is {/}. A labelled row on the way adds its node name, not its label. The node must not be null.
QString DTSEditDialog::overlayLabel(Q3ListViewItem *node)
{
    if (!node->text(1).isEmpty())
        return node->text(0);
    QString path;
    for (Q3ListViewItem *each = node; each && each->parent(); each = each->parent())
        path = QLatin1Char('/') + (each->text(1).isEmpty() ? each->text(0) : each->text(1)) + path;
    return QLatin1Char('{') + (path.isEmpty() ? QStringLiteral("/") : path) + QLatin1Char('}');
}

// Each entry gets a block of its own, such as &uart0 { status = "okay"; }; even when several
// address the same node.
QString DTSEditDialog::overlayText() const
{
    QString text;
    for (const DTSOverlay &entry : overlays) {
        text += QLatin1Char('&') + entry.label + QStringLiteral(" { ") + entry.name;
        // A property without a value is written as DTS writes a flag.
        if (!entry.value.isEmpty())
            text += QStringLiteral(" = ") + entry.value;
        text += QStringLiteral("; };\n");
    }
    return text;
}

bool DTSEditDialog::isOverlayed(const QString &label, const QString &name) const
{
    for (const DTSOverlay &entry : overlays)
        if (entry.label == label && entry.name == name)
            return true;
    return false;
}

// Changes or removes a matching entry in place, so entries added through here stay unique by label
// and name, and a replaced value keeps its position in the written text.
void DTSEditDialog::setOverlay(const QString &label, const QString &name, const QString &value)
{
    for (int i = 0; i < overlays.size(); ++i) {
        if (overlays[i].label != label || overlays[i].name != name)
            continue;
        if (value.isEmpty())
            overlays.removeAt(i);
        else
            overlays[i].value = value;
        return;
    }
    overlays.append({label, name, value});
}

// Brings the typed text into the form of the old value, stores it as the overlay entry and shows
// the result in the row. Rows without a parent are passed over, as overlayLabel needs a node.
void DTSEditDialog::itemRenamed(Q3ListViewItem *item, int)
{
    auto *row = dynamic_cast<DTSListViewItem *>(item);
    if (!row || !row->parent())
        return;
    QString value = row->text(1).simplified();
    const QString &start = row->textBeforeRename;
    auto wrap = [&value](QChar open, QChar close) {
        if (!value.startsWith(open))
            value.prepend(open);
        // A lone quote counts as both the opening and the closing one, so the size check adds the
        // second: a quoted value that was emptied becomes two quotes, not an empty text.
        if (!value.endsWith(close) || value.size() == 1)
            value.append(close);
    };
    // The old value decides the form: when it was < 1 > and 2 is typed, <2> is stored.
    if (start.startsWith(QLatin1Char('<')) || start.endsWith(QLatin1Char('>')))
        wrap(QLatin1Char('<'), QLatin1Char('>'));
    else if (start.startsWith(QLatin1Char('"')) || start.endsWith(QLatin1Char('"')))
        wrap(QLatin1Char('"'), QLatin1Char('"'));
    row->setText(1, value);
    const QString label = overlayLabel(row->parent());
    setOverlay(label, row->text(0), value);
    // Asked afresh, since an emptied value that had neither brackets nor quotes may just have
    // taken its entry out of the list.
    row->setBold(isOverlayed(label, row->text(0)));
}

void DTSEditDialog::removeOverlay()
{
    auto *row = dynamic_cast<CorvelListViewItem *>(list->currentItem());
    if (!row || !row->parent())
        return;
    const QString label = overlayLabel(row->parent());
    // The search has to end once the row is deleted, because the comparison reads the row's name.
    for (int i = 0; i < overlays.size(); ++i) {
        if (overlays[i].label == label && overlays[i].name == row->text(0)) {
            overlays.removeAt(i);
            // Without the overlay the compiled text cannot tell the value: the row goes.
            delete row;
            return;
        }
    }
}

void DTSEditDialog::textChanged(const QString &text)
{
    showRowsContaining(list, text);
}

void DTSEditDialog::showOverlayedChanged(int on)
{
    // A check box reports 0 when unchecked and 2 when checked, hence the comparison with 0.
    showBoldRows(list, on != 0);
}

void DTSEditDialog::contextMenuRequested(Q3ListViewItem *item, const QPoint &position, int)
{
    auto *row = dynamic_cast<CorvelListViewItem *>(item);
    // Bold marks the overlaid properties, so other rows get no menu.
    if (!row || !row->isBold())
        return;
    CorvelPopupMenu menu(this, "DTSOverlayMenu");
    menu.addAction(QStringLiteral("Remove &Overlay"), this, SLOT(removeOverlay()));
    // The chosen action can delete the row, so the row must not be used after this call.
    execMenuForId(&menu, position);
}
