// The variable view without a debug session: rows kept and marked from one listing to the next,
// display formats, sorting, column widths, struct offsets, list specifications, data commands,
// the watch-only commands, the context menu and the property sheet.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <debugwindows/GlobalsVariableView.h>
#include <debugwindows/LocalsWindow.h>
#include <debugwindows/LocalsVariableView.h>
#include <debugwindows/VariableViewItem.h>
#include <debugwindows/WatchVariableView.h>

#include <base/xml/XMLElement.h>
#include <gui/actions/CorvelAction.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>
#include <settings/ColorSchemes.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

#include <QTest>
#include <QTimer>
#include <WindowScreenshot.h>

namespace {
// The width of four bytes matters as much as the value: it gives "4" in the size column, pads
// hexadecimal text to eight digits and binary text to 32.
ExpressionValue u32(uint64_t value)
{
    return ExpressionValue::makeUnsigned(value, 4);
}

// One listing pass as the locals and globals views run it, with the debugger's calls scripted.
void listingPass(VariableView &view, const std::function<void()> &listing)
{
    // Marks whatever the last pass left, members included. A row listed again is reused and loses
    // the mark; finishListing then removes the rows that still carry it. The cast needs each
    // top-level row to be a VariableViewItem, so a view holding plain list rows must not go
    // through here.
    for (Q3ListViewItem *row = view.firstChild(); row; row = row->nextSibling())
        static_cast<VariableViewItem *>(row)->markStaleRecursive();
    // Rows added by the listing go below the current parent, so it starts at the top level
    // whatever an earlier call left behind.
    view.setCurrentParent(nullptr);
    listing();
    view.finishListing();
}

// Searches the top level only, by the text of the first column, and gives the first match or null.
// The cast is unchecked, so the name must belong to a variable row.
VariableViewItem *row(Q3ListView &view, const QString &name)
{
    for (Q3ListViewItem *item = view.firstChild(); item; item = item->nextSibling())
        if (item->text(0) == name)
            return static_cast<VariableViewItem *>(item);
    return nullptr;
}

// Looks at direct members only, not deeper ones. The parent must not be null.
VariableViewItem *child(Q3ListViewItem *parent, const QString &name)
{
    for (Q3ListViewItem *item = parent->firstChild(); item; item = item->nextSibling())
        if (item->text(0) == name)
            return static_cast<VariableViewItem *>(item);
    return nullptr;
}
} // namespace

// Fixes the display mode to decimal and the colours to known values, so that tests can compare
// exact texts and colours. Tests that need another mode set it themselves.
class VariableViewTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        setSetting("Environment/Debugger/Default Variable Display Mode", "Decimal");
        ColorScheme scheme;
        // Three different colours, so a cell's colour alone tells whether it is drawn as a plain
        // value, a changed value or an address.
        scheme.entries[ColorScheme::Value].color = QColor(1, 2, 3);
        scheme.entries[ColorScheme::ValueChanged].color = QColor(200, 0, 0);
        scheme.entries[ColorScheme::Address].color = QColor(0, 0, 200);
        ColorSchemes::instance().setCurrentScheme(scheme);
    }
    // "s" with the members a and b, and "i".
    void listStructAndInt(VariableView &view, uint64_t a, uint64_t i)
    {
        // What is added between beginStruct and endStruct becomes a member of "s". Only a and i
        // vary between calls; b is always 2. The address of b lies 4 above that of "s", which the
        // offset test relies on.
        view.beginStruct("s", "s", ExpressionValue(), "struct S", "0x20000000", 8);
        view.addValue("a", "s.a", u32(a), "unsigned", "0x20000000");
        view.addValue("b", "s.b", u32(2), "unsigned", "0x20000004");
        // Closes the structure so that "i" lands at the top level again and not below "s".
        view.endStruct(0);
        view.addValue("i", "i", u32(i), "unsigned", "0x20000010");
    }
};

// Runs the passes (1, 5), (1, 5) and (7, 5), so the second changes nothing and the third changes
// only a. The row pointers taken after the first pass are used throughout, which works only
// because rows are updated in place instead of being rebuilt.
TEST_F(VariableViewTest, RowsAreKeptAcrossListingsAndChangesAreMarkedUpToTheTop)
{
    LocalsVariableView view(nullptr);
    listingPass(view, [&] { listStructAndInt(view, 1, 5); });
    ASSERT_EQ(view.childCount(), 2);
    VariableViewItem *s = row(view, "s"), *i = row(view, "i");
    VariableViewItem *a = child(s, "a");
    ASSERT_TRUE(s && i && a);
    EXPECT_EQ(a->text(VariableView::ValueColumn), "1");
    EXPECT_EQ(a->text(VariableView::SizeColumn), "4");
    EXPECT_EQ(i->text(VariableView::TypeColumn), "unsigned");

    listingPass(view, [&] { listStructAndInt(view, 1, 5); });
    EXPECT_EQ(row(view, "s"), s) << "the same rows are reused";
    EXPECT_EQ(child(s, "a"), a);
    EXPECT_EQ(a->state, VariableViewItem::Unchanged);
    EXPECT_EQ(a->columnTextColor(VariableView::ValueColumn), QColor(1, 2, 3));

    listingPass(view, [&] { listStructAndInt(view, 7, 5); });
    EXPECT_EQ(a->state, VariableViewItem::Changed);
    EXPECT_EQ(a->text(VariableView::ValueColumn), "7");
    // The old value is kept as a typed value, not as text, so it compares equal to u32(1) whatever
    // the display format.
    EXPECT_EQ(a->previousValue, u32(1));
    EXPECT_EQ(a->columnTextColor(VariableView::ValueColumn), QColor(200, 0, 0));
    EXPECT_EQ(s->columnTextColor(VariableView::ValueColumn), QColor(1, 2, 3))
        << "a structure row without a value text keeps the plain colour";
    EXPECT_EQ(i->state, VariableViewItem::Unchanged);

    // A variable no longer listed goes; so do all rows when a listing fails at once.
    listingPass(view, [&] { view.addValue("i", "i", u32(5), "unsigned", "0x20000010"); });
    // The last pass listed only "i", so "s" stayed stale and went with its members. From here s
    // and a no longer belong to the view, and only i may be used.
    EXPECT_EQ(view.childCount(), 1);
    EXPECT_EQ(row(view, "i"), i);
}

// addValue hands back the row; an array row shows the byte size the debugger gives. An array of
// unknown size (0) drops the elements it no longer has when it closes, while the rows after it
// stay until the pass ends, so a variable listed after it keeps its row and its changed marking.
TEST_F(VariableViewTest, ArraysTakeTheGivenSizeAndAnUnsizedOnePrunesOnlyItsOwnElements)
{
    LocalsVariableView view(nullptr);
    // The first parameter sets how many elements "v" gets, the second the value of "last". "v" has
    // the unknown size 0. "w" has no elements listed but a size of 12, so its size text can only
    // come from the size given, not from counting elements.
    auto listing = [&](int elements, uint64_t last) {
        view.beginArray("v", "v", ExpressionValue(), "int[]", "0x20000000", 0);
        for (int e = 0; e < elements; ++e)
            view.addValue(QStringLiteral("[%1]").arg(e), QStringLiteral("v[%1]").arg(e), u32(e), "int", "");
        view.endArray(0);
        view.beginArray("w", "w", ExpressionValue(), "int[3]", "0x20000020", 12);
        view.endArray(0);
        return view.addValue("last", "last", u32(last), "unsigned", "0x20000040");
    };
    void *handle = nullptr;
    // First pass: three elements and last = 1. The second lists one element and last = 2, so "[1]"
    // and "[2]" must go while "last" keeps its row and remembers 1.
    listingPass(view, [&] { handle = listing(3, 1); });
    VariableViewItem *v = row(view, "v"), *last = row(view, "last");
    ASSERT_TRUE(v && last);
    // The handle is an untyped pointer to the row itself, so it can be compared directly with the
    // row found by name.
    EXPECT_EQ(handle, last);
    EXPECT_EQ(row(view, "w")->text(VariableView::SizeColumn), "12");
    EXPECT_EQ(v->childCount(), 3);

    listingPass(view, [&] { listing(1, 2); });
    EXPECT_EQ(v->childCount(), 1) << "the elements no longer listed are gone";
    EXPECT_EQ(row(view, "last"), last) << "a later row is not re-created";
    EXPECT_EQ(last->state, VariableViewItem::Changed);
    EXPECT_EQ(last->previousValue, u32(1));
}

// The lengths of the digit runs of a formatted number after its prefix.
static QList<int> digitGroups(const QString &text, int prefix)
{
    // Starts with one open run. A letter or digit lengthens it and any other character opens a new
    // one, so the test does not depend on which separator is used. For example "12 345" with
    // prefix 0 gives {2, 3}. Letters count because hexadecimal digits include them. Empty text
    // gives {0}.
    QList<int> groups{0};
    for (QChar c : text.mid(prefix)) {
        if (c.isLetterOrNumber())
            ++groups.last();
        else
            groups.append(0);
    }
    return groups;
}

TEST_F(VariableViewTest, DigitSeparatorsGroupByTheFormatsBase)
{
    // Formats 2, 10 and 16 are the base itself, while 11 is unsigned decimal and 1 is a character.
    // Decimal groups by three, so 1234567 gives {1, 3, 3}; hexadecimal and binary group by four.
    // The binary case is padded to the full 32 bits, hence eight groups even for 0x1ff. The prefix
    // is 2 where two leading characters stand before the digits.
    struct Case {
        int format;
        uint64_t value;
        int prefix;
        QList<int> groups;
    } cases[] = {
        {16, 0x12345678, 2, {4, 4}},
        {10, 1234567, 0, {1, 3, 3}},
        {11, 1234567, 0, {1, 3, 3}},
        {2, 0x1ff, 2, {4, 4, 4, 4, 4, 4, 4, 4}},
        {1, 65, 0, {1}},
    };
    for (const Case &c : cases) {
        const QString text = VariableView::formatValue(u32(c.value), c.format, true);
        EXPECT_EQ(digitGroups(text, c.prefix), c.groups) << c.format << " " << text.toStdString();
    }
    // With separators off, the eight digits after the prefix form one unbroken run.
    EXPECT_EQ(digitGroups(VariableView::formatValue(u32(0x12345678), 16, false), 2), QList<int>{8});
    EXPECT_EQ(VariableView::formatValue(u32(65), 1, false), "A");
    // Format 11 reads the same four bytes without a sign, so -1 becomes 2^32 - 1.
    EXPECT_EQ(VariableView::formatValue(ExpressionValue::makeSigned(-1, 4), 11, false), "4294967295");
}

TEST_F(VariableViewTest, TheDefaultFormatFollowsTheSettingAndFloatsShowInDecimal)
{
    struct Case {
        const char *mode;
        int format;
    } modes[] = {{"Hexadecimal", 16}, {"Decimal", 10}, {"Binary", 2}, {"Unsigned Decimal", 11}, {"ASCII", 1}, {"Octal", 8}};
    // The last mode set stays in force for the rest of the test. Octal must therefore remain the
    // last entry, as the check of format 8 for "n" below depends on it.
    for (const Case &c : modes) {
        setSetting("Environment/Debugger/Default Variable Display Mode", c.mode);
        EXPECT_EQ(VariableView::defaultDisplayFormat(), c.format) << c.mode;
    }
    setSetting("Environment/Debugger/Floating Point Format Display", "%.2f");
    const ExpressionValue half = ExpressionValue::makeFloating(8, 0.5);
    // Format -1 means that the value follows the default. The default is octal at this point, yet
    // a float is written with the floating point setting: 0.5 with "%.2f" gives "0.50".
    EXPECT_EQ(VariableView::formatValue(half, -1, false), "0.50");

    LocalsVariableView view(nullptr);
    listingPass(view, [&] {
        view.addValue("f", "f", half, "double", "0x20000000");
        view.addValue("n", "n", u32(9), "unsigned", "0x20000008");
    });
    // updateActions sets the menu entries for the row it is given, so it has to run before each
    // look at an entry's state.
    view.updateActions(row(view, "f"));
    EXPECT_TRUE(view.formatAction(10)->isOn()) << "a float that follows the default shows as decimal";
    view.updateActions(row(view, "n"));
    EXPECT_TRUE(view.formatAction(8)->isOn());
    EXPECT_TRUE(view.formatAction(16)->isEnabled());
    // With no row there is nothing to format, so the format entries are disabled.
    view.updateActions(nullptr);
    EXPECT_FALSE(view.formatAction(16)->isEnabled());
}

TEST_F(VariableViewTest, AFormatChosenForAStructureReachesItsMembersAndTheDefaultResetsBelowTheTop)
{
    LocalsVariableView view(nullptr);
    listingPass(view, [&] { listStructAndInt(view, 255, 5); });
    VariableViewItem *s = row(view, "s");
    // The format entry acts on the selected row, so "s" has to be selected before the entry is
    // switched on.
    view.setCurrentItem(s);
    view.setSelected(s, true);
    view.formatAction(16)->setOn(true);
    // The format was chosen on "s" but reaches its member: 255 in four bytes is padded to eight
    // hexadecimal digits.
    EXPECT_EQ(child(s, "a")->text(VariableView::ValueColumn), "0x000000ff");
    // A member listed later takes its structure's format.
    listingPass(view, [&] {
        listStructAndInt(view, 255, 5);
    });
    // Adds a member outside a listing pass, so nothing is marked stale or removed. The new row has
    // no format of its own and takes 16 from its parent. The parent is reset afterwards so that
    // later rows do not end up in "s".
    view.setCurrentParent(s);
    view.addValue("c", "s.c", u32(16), "unsigned", "0x20000008");
    view.setCurrentParent(nullptr);
    EXPECT_EQ(child(s, "c")->text(VariableView::ValueColumn), "0x00000010");

    // A row with its own format keeps it when the default changes; one below a top row that
    // follows the default is set back.
    VariableViewItem *i = row(view, "i");
    view.setFormatRecursive(i, 2);
    // Set directly on the row, not recursively, so member a still carries format 16 below a top
    // row that follows the default. That is the state the change of setting has to clean up.
    s->format = -1;
    setSetting("Environment/Debugger/Default Variable Display Mode", "Octal");
    EXPECT_EQ(i->format, 2);
    EXPECT_EQ(child(s, "a")->format, -1);
    // 255 is 0377 in octal. Only the end is compared, so padding in front of the digits does not
    // matter.
    EXPECT_TRUE(child(s, "a")->text(VariableView::ValueColumn).endsWith("0377"));
}

TEST_F(VariableViewTest, TheDisplayEntriesFollowThePointerOrArrayRow)
{
    WatchVariableView view(nullptr);
    // Finds an entry by its full text, with the ampersand that marks the shortcut key. It gives
    // null when there is none, which the loop below rules out before states() dereferences the
    // entries.
    const auto entry = [&](const char *text) -> QAction * {
        for (QAction *action : view.contextMenu()->actions())
            if (action->text() == QLatin1String(text))
                return action;
        return nullptr;
    };
    const char *const displays[] = {"&String", "A&rray", "Va&lue", "L&ist"};
    for (const char *text : displays)
        ASSERT_NE(entry(text), nullptr) << text;
    // Updates the entries for the row and packs them into two characters each, in the order
    // String, Array, Value, List: "e" for enabled, then "C" for checked. So "e-e-eC--" means that
    // String, Array and Value are enabled, Value is checked, and List is disabled and unchecked.
    const auto states = [&](VariableViewItem *row) {
        view.updateActions(row);
        QString shown;
        for (const char *text : displays)
            shown += QString(entry(text)->isEnabled() ? "e" : "-") + (entry(text)->isChecked() ? "C" : "-");
        return shown;
    };
    auto *pointer = new VariableViewItem(&view, nullptr, {}, {}, 0, "p", "p", {}, -1);
    pointer->isPointer = true;
    // The mode is still untouched here. Below, mode 1 checks Value and mode 2 checks Array.
    EXPECT_EQ(states(pointer), "e-e-e---") << "no session: no lists; a plain pointer shows no display";
    pointer->mode = 1;
    EXPECT_EQ(states(pointer), "e-e-eC--");
    pointer->mode = 2;
    EXPECT_EQ(states(pointer), "e-eCe---");
    // The mode stays 2, but with a list field set only List is checked. It is checked while
    // disabled, since lists cannot be chosen without a session.
    pointer->setListField("next");
    EXPECT_EQ(states(pointer), "e-e-e--C") << "a list wins over the mode it keeps";

    auto *array = new VariableViewItem(&view, pointer, {}, {}, 0, "buf", "buf", {}, -1);
    array->isArray = true;
    array->mode = 3;
    EXPECT_EQ(states(array), "--eC----") << "an array listed as a string still shows as an array";
    // This expects the states of the array row just before it, so it has to follow that call
    // directly.
    EXPECT_EQ(states(nullptr), "--eC----") << "no row: only the formats change, the displays keep their states";
    EXPECT_FALSE(view.formatAction(16)->isEnabled());
}

TEST_F(VariableViewTest, AWatchThatFailsShowsTheErrorAndIsUnchangedWhenTheTextIsTheSame)
{
    // Without a debug session every watch fails with an empty message.
    WatchVariableView view(nullptr);
    // The two rows differ in their value text. This one is empty, equal to the empty error
    // message, and the next holds "was 5". So the same failure leaves the text of one alone and
    // changes the other.
    auto *same = new VariableViewItem(&view, nullptr, {}, {}, 0, "a", "a", {}, -1);
    auto *other = new VariableViewItem(&view, same, {}, {}, 0, "b", "b", "was 5", -1);
    for (VariableViewItem *row : {same, other}) {
        // Both rows start in the changed colour and with an editable value, so the checks below
        // show what rebuild did and not what the rows began with.
        row->setColumnTextColor(VariableView::ValueColumn, QColor(200, 0, 0));
        row->setRenameEnabled(VariableView::ValueColumn, true);
    }
    view.rebuild(nullptr);
    EXPECT_EQ(same->columnTextColor(VariableView::ValueColumn), QColor(1, 2, 3)) << "the same text: drawn unchanged";
    EXPECT_EQ(other->text(VariableView::ValueColumn), "");
    // "was 5" gave way to the empty message, so this row is drawn as changed although its state is
    // NotEvaluated, like that of the other row.
    EXPECT_EQ(other->columnTextColor(VariableView::ValueColumn), QColor(200, 0, 0));
    for (VariableViewItem *row : {same, other}) {
        EXPECT_EQ(row->state, VariableViewItem::NotEvaluated);
        // A watch without a value offers nothing to edit, so the value cell can no longer be
        // renamed.
        EXPECT_FALSE(row->renameEnabled(VariableView::ValueColumn));
    }
}

TEST_F(VariableViewTest, RowsSortNumericallyByNameAndThePlaceholderStaysLast)
{
    WatchVariableView view(nullptr);
    // The placeholder is a row with an empty name. Each later row names the one it is inserted
    // after, so the creation order is placeholder, 10, 9, beta, alpha.
    auto *placeholder = new VariableViewItem(&view, nullptr, {}, {}, 0, {}, {}, {}, -1);
    auto *ten = new VariableViewItem(&view, placeholder, {}, {}, 0, "10", "a[10]", {}, -1);
    auto *nine = new VariableViewItem(&view, ten, {}, {}, 0, "9", "a[9]", {}, -1);
    auto *beta = new VariableViewItem(&view, nine, {}, {}, 0, "beta", "beta", {}, -1);
    auto *alpha = new VariableViewItem(&view, beta, {}, {}, 0, "alpha", "alpha", {}, -1);
    for (bool ascending : {true, false}) {
        // A descending sort turns the result of compare round. The placeholder therefore reports 1
        // when ascending and -1 when descending, which keeps it at the end both ways. The second
        // check asks the same with the operands swapped, as a sort may call either way.
        EXPECT_EQ(placeholder->compare(beta, 0, ascending), ascending ? 1 : -1);
        EXPECT_EQ(beta->compare(placeholder, 0, ascending), ascending ? -1 : 1);
    }
    // As text "10" would come before "9"; compared as numbers, 9 comes first.
    for (int column : {0, 1, 4})
        EXPECT_LT(nine->compare(ten, column, true), 0) << column;
    // beta was created before alpha, so this column orders them opposite to the name column
    // checked next.
    EXPECT_LT(beta->compare(alpha, VariableView::OrdinalColumn, true), 0) << "the creation order";
    EXPECT_GT(beta->compare(alpha, 0, true), 0);
}

TEST_F(VariableViewTest, AHeaderClickSortsAnUnsortedViewOnce)
{
    GlobalsVariableView view(nullptr);
    // beta is listed first, so alpha can reach the top only through a sort.
    listingPass(view, [&] {
        view.addValue("beta", "beta", u32(1), "unsigned", "0x20000004");
        view.addValue("alpha", "alpha", u32(2), "unsigned", "0x20000000");
    });
    // The view is shown first because the click is sent to a position inside the laid-out header.
    showAndWait(view, QSize(400, 200));
    const auto clickHeader = [&](int section) {
        Q3Header *header = view.header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 4, header->height() / 2));
    };
    clickHeader(VariableView::ExpressionColumn);
    EXPECT_EQ(view.sortColumn(), VariableView::ExpressionColumn);
    EXPECT_EQ(view.firstChild()->text(0), "alpha") << "by name, ascending";
    // The view is sorted by now, so a click on another section changes neither the sort column nor
    // the order.
    clickHeader(VariableView::ValueColumn);
    EXPECT_EQ(view.sortColumn(), VariableView::ExpressionColumn) << "a sorted view keeps its order";
    EXPECT_EQ(view.firstChild()->text(0), "alpha");
}

TEST_F(VariableViewTest, AClickShowsTheValueWithoutSeparatorsAndKeepsAnErrorText)
{
    setSetting("Environment/LocalsWindow/Show Digit Separator", "Yes");
    // This local window hides the fixture's member of the same name, which is why the parent is
    // reached through this->window.
    LocalsWindow window("&Locals", QIcon(), "LocalsWindow", this->window.get(), "$ide_locals_window");
    VariableView &view = *window.view();
    listingPass(view, [&] { view.addValue("n", "n", u32(1234567), "unsigned", "0x20000000"); });
    VariableViewItem *n = row(view, "n");
    // Makes sure that separators are really shown first; otherwise the check after the click would
    // prove nothing.
    ASSERT_NE(n->text(VariableView::ValueColumn), "1234567");
    view.clickedItem(n, QPoint(), VariableView::ExpressionColumn);
    EXPECT_EQ(n->text(VariableView::ValueColumn), "1234567") << "whichever cell is clicked";

    // This row has only an error text and no value behind it. A click that formatted the value
    // again would wipe out the message.
    auto *failed = new VariableViewItem(&view, n, {}, {}, 0, "w", "w", "No symbol \"w\"", -1);
    view.clickedItem(failed, QPoint(), VariableView::ValueColumn);
    EXPECT_EQ(failed->text(VariableView::ValueColumn), "No symbol \"w\"");
}

// Adds nothing to the set-up. The separate suite name lets the picture test be selected or left
// out on its own.
class VariableViewIconsTest : public VariableViewTest
{
};

TEST_F(VariableViewIconsTest, EachDisplayActionHasItsPictureAndValueSharesListsOne)
{
    WatchVariableView view(nullptr);
    const std::pair<int, const char *> formats[] = {{2, "ViewBase2"},   {8, "ViewBase8"},   {10, "ViewSigned"},
                                                    {16, "ViewBase16"}, {11, "ViewBase10"}, {1, "ViewCharacter"}};
    for (const auto &[format, icon] : formats) {
        // A null icon has the cache key 0, so two missing pictures would compare as equal. This
        // check keeps the next one meaningful.
        EXPECT_FALSE(catalogueIcon(icon).isNull()) << icon;
        EXPECT_EQ(view.formatAction(format)->iconSet().cacheKey(), catalogueIcon(icon).cacheKey()) << format;
    }
    const std::pair<const char *, const char *> displays[] = {{"VariableShowAsString", "VariableString"},
                                                              {"VariableShowAsArray", "VariableArray"},
                                                              {"VariableShowAsValue", "VariablePointerTarget"},
                                                              {"VariableShowAsList", "VariablePointerTarget"}};
    for (const auto &[name, icon] : displays) {
        // The display actions are found by object name and not by menu text, so renaming the
        // objects breaks this lookup.
        auto *action = view.findChild<CorvelAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(catalogueIcon(icon).isNull()) << icon;
        EXPECT_EQ(action->iconSet().cacheKey(), catalogueIcon(icon).cacheKey()) << name;
    }
}

TEST_F(VariableViewTest, ColumnWidthsShareTheFreeWidthAndFollowTheWindowSettings)
{
    WatchVariableView view(nullptr);
    const int u = view.characterWidth();
    view.resize(400, 200);
    view.updateColumnWidths(0, 0, 0);
    // The three widths passed above are 0, so the whole view width is shared between the first two
    // columns.
    const int free = view.width();
    // The value column gets half, but at least 12 characters, and the name column gets the rest,
    // but at least 10. With a character width of 8 and a width of 400, that is 200 and 200.
    EXPECT_EQ(view.columnWidth(1), std::max(free / 2, 12 * u));
    EXPECT_EQ(view.columnWidth(0), std::max(free - view.columnWidth(1), 10 * u));
    view.resize(100, 200);
    // At width 100 and 8 pixels a character, half is 50, below the minimum of 96, and the
    // remaining 4 are below 80. The columns then take 176 pixels, more than the view has.
    view.updateColumnWidths(0, 0, 0);
    EXPECT_EQ(view.columnWidth(1), 12 * u) << "the minimums win";
    EXPECT_EQ(view.columnWidth(0), 10 * u);
    // The third width goes to the type column, in pixels. updateColumn below takes its width in
    // characters instead.
    view.updateColumnWidths(10 * u, 7 * u, 15 * u);
    EXPECT_EQ(view.columnWidth(VariableView::TypeColumn), 15 * u);
    view.updateColumn(VariableView::TypeColumn, 15, nullptr);
    EXPECT_EQ(view.columnWidth(VariableView::TypeColumn), 0) << "a column whose setting is off";
}

TEST_F(VariableViewTest, TheWindowsSettingsChooseOffsetsAndColumns)
{
    setSetting("Environment/LocalsWindow/Show Struct Offsets", "Yes");
    setSetting("Environment/LocalsWindow/Show Type Column", "Yes");
    LocalsWindow window("&Locals", QIcon(), "LocalsWindow", this->window.get(), "$ide_locals_window");
    VariableView &view = *window.view();
    listingPass(view, [&] { listStructAndInt(view, 1, 5); });
    VariableViewItem *s = row(view, "s");
    // The offset is the member's address less that of its structure: 0x20000004 - 0x20000000 = 4.
    // A top-level row has no structure to measure from and keeps its full address.
    EXPECT_EQ(child(s, "b")->text(VariableView::AddressColumn), "+0x4");
    EXPECT_EQ(child(s, "a")->text(VariableView::AddressColumn), "+0x0");
    EXPECT_EQ(row(view, "i")->text(VariableView::AddressColumn), "0x20000010");
    EXPECT_EQ(row(view, "i")->columnTextColor(VariableView::AddressColumn), QColor(0, 0, 200));

    EXPECT_EQ(view.columnWidth(VariableView::TypeColumn), 15 * view.characterWidth());
    // Taken while the type column is still 15 characters wide. Hiding it must hand that width to
    // the first two columns without a further call from the test.
    const int before = view.columnWidth(0) + view.columnWidth(1);
    setSetting("Environment/LocalsWindow/Show Type Column", "No");
    EXPECT_EQ(view.columnWidth(VariableView::TypeColumn), 0);
    EXPECT_GT(view.columnWidth(0) + view.columnWidth(1), before) << "the free width is shared out at once";
}

TEST_F(VariableViewTest, AListSpecificationFollowsTheNamedField)
{
    WatchVariableView view(nullptr);
    auto *item = new VariableViewItem(&view, nullptr, {}, {}, 0, "head", "head", {}, -1);
    item->setListField("next");
    ASSERT_NE(item->listSpec, nullptr);
    EXPECT_EQ(QString::fromUtf8(item->listSpec->attribute("Head")), "*($(T)*)HEAD");
    EXPECT_EQ(QString::fromUtf8(item->listSpec->attribute("Data")), "*($(T))CURRENT");
    // Only the Next expression contains the field name, appended as a member access to the current
    // element.
    EXPECT_EQ(QString::fromUtf8(item->listSpec->attribute("Next")), "(*($(T))CURRENT).next");
    item->setListField(QString(2000, 'n'));
    // The full text would be 17 + 2000 = 2017 characters, so a long field name is cut to keep the
    // expression at 1023.
    EXPECT_EQ(QString::fromUtf8(item->listSpec->attribute("Next")).size(), 1023);
    // An empty field name removes the specification altogether, leaving a null pointer and not an
    // empty element.
    item->setListField(QString());
    EXPECT_EQ(item->listSpec, nullptr);
}

TEST_F(VariableViewTest, AToolTipRowIsARightAlignedBoldLabelBesideItsText)
{
    EXPECT_EQ(VariableView::tooltipRow("Size:", "4"), "<tr><td align=\"right\"><b>Size:</b></td><td>4</td></tr>");
}

TEST_F(VariableViewTest, DataCommandsBuildTheirExpressions)
{
    // The command only builds text and evaluates nothing, so no debug session is needed. Some
    // commands need the expression twice, as in "flags=~flags".
    struct Case {
        VariableView::DataCommand command;
        const char *expression;
    } cases[] = {
        {VariableView::SetToZero, "flags=0"}, {VariableView::SetToOne, "flags=1"},
        {VariableView::Increment, "flags++"}, {VariableView::Decrement, "flags--"},
        {VariableView::Invert, "flags=~flags"}, {VariableView::Negate, "flags=-flags"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VariableView::dataCommandExpression(c.command, "flags"), c.expression);
}

TEST_F(VariableViewTest, DeletingWatchesSelectsANeighbourAndKeepsOnePlaceholder)
{
    WatchVariableView view(nullptr);
    auto *first = new VariableViewItem(&view, nullptr, {}, {}, 0, "a", "a", {}, -1);
    auto *second = new VariableViewItem(&view, first, {}, {}, 0, "b", "b", {}, -1);
    auto *third = new VariableViewItem(&view, second, {}, {}, 0, "c", "c", {}, -1);
    // Adds the empty row at the end, so the view holds a, b, c and the placeholder.
    view.ensurePlaceholderRow();
    ASSERT_EQ(view.childCount(), 4);
    view.setCurrentItem(first);
    view.setSelected(first, true);
    // Removes a. No row is above it, so the selection moves down to b. From here first must not be
    // used.
    view.deleteWatch();
    EXPECT_EQ(view.selectedItem(), second) << "the first watch gives way to the row below";
    view.setSelected(third, true);
    // Removes c by way of del(). The row above it is b, so the selection goes there and not to the
    // placeholder below.
    view.del();
    EXPECT_EQ(view.selectedItem(), second) << "any other to the row above";
    // The placeholder cannot be deleted.
    Q3ListViewItem *placeholder = view.lastTopLevelRow();
    view.setSelected(placeholder, true);
    view.deleteWatch();
    // b and the placeholder remain: the attempt to delete the placeholder changed nothing.
    EXPECT_EQ(view.childCount(), 2);

    // Clearing the view still leaves one empty row whose name can be edited, so a new watch can be
    // typed in.
    view.deleteAllWatches();
    ASSERT_EQ(view.childCount(), 1);
    EXPECT_TRUE(view.firstChild()->text(0).isEmpty());
    EXPECT_TRUE(view.firstChild()->renameEnabled(0));

    // A view that is not a watch view deletes nothing.
    LocalsVariableView locals(nullptr);
    auto *local = new VariableViewItem(&locals, nullptr);
    local->setText(0, "x");
    locals.setSelected(local, true);
    locals.deleteWatch();
    locals.deleteAllWatches();
    EXPECT_EQ(locals.childCount(), 1);
}

TEST_F(VariableViewTest, ContextMenuOnlyOnVariableRowsWithShortcutsCleared)
{
    GlobalsVariableView view(nullptr);
    listingPass(view, [&] { view.addValue("counter", "counter", u32(42), "unsigned", "0x20000000"); });
    auto *variable = row(view, "counter");
    // A plain list row and not a VariableViewItem; this is how the view tells it from a variable.
    auto *other = new CorvelListViewItem(&view, variable, "<no symbols>");
    int watched = 0;
    QAction *first = view.contextMenu()->actions().value(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "&Binary");
    // Counts how often the entry is triggered. It must stay 0, as opening and closing the menu may
    // not run a command. The entry also brings the shortcut whose clearing is checked below.
    QAction *watch = view.contextMenu()->addAction("&Watch", [&] { ++watched; });
    watch->setShortcut(QKeySequence("Ctrl+W"));
    showAndWait(view, QSize(300, 200));

    bool shown = false;
    QTimer::singleShot(50, [&] { shown = QApplication::activePopupWidget() != nullptr; });
    view.contextMenuRequested(other, view.mapToGlobal(QPoint(10, 10)), 0);
    QApplication::processEvents();
    EXPECT_FALSE(shown) << "no menu for a row that is no variable";
    view.contextMenuRequested(nullptr, view.mapToGlobal(QPoint(10, 10)), 0);

    QAction *active = nullptr;
    bool clearedWhileOpen = false;
    view.setSelected(variable, true);
    // The menu runs its own event loop inside contextMenuRequested, so the look at it has to be
    // scheduled beforehand. The callback must also hide the menu, or the call below would not
    // return. The active entry and the shortcut are read before hiding, while the menu is still
    // open.
    QTimer::singleShot(50, [&] {
        QMenu *menu = view.contextMenu();
        active = menu->activeAction();
        clearedWhileOpen = watch->shortcut().isEmpty();
        saveWindowScreenshot(menu);
        menu->hide();
    });
    view.contextMenuRequested(variable, view.mapToGlobal(QPoint(10, 10)), 0);
    EXPECT_EQ(active, first) << "the first entry is pre-selected";
    EXPECT_TRUE(clearedWhileOpen);
    // The shortcut was empty while the menu was open, so the view has to remember it and put it
    // back afterwards.
    EXPECT_EQ(watch->shortcut(), QKeySequence("Ctrl+W")) << "the keys work again once the menu is closed";
    EXPECT_EQ(watched, 0);
}

TEST_F(VariableViewTest, TopLevelRowsAgeUntilTheyAreRemovedAndAChangeMakesThemYoung)
{
    WatchVariableView view(nullptr);
    listingPass(view, [&] { listStructAndInt(view, 1, 5); });
    // Both top rows now have age 1.
    view.ageTopLevelRows();
    EXPECT_EQ(row(view, "s")->age, 1u);
    EXPECT_EQ(child(row(view, "s"), "a")->age, 0u) << "members do not age";
    // A new value resets the age; an unchanged one does not.
    view.setCurrentParent(nullptr);
    // 6 differs from the 5 listed before, so the row counts as changed and its age returns to 0.
    view.addValue("i", "i", u32(6), "unsigned", "0x20000010");
    EXPECT_EQ(row(view, "i")->age, 0u);
    view.ageTopLevelRows();
    // The second ageing made "s" 2 and "i" 1. Rows whose age has reached the limit go, so 2
    // removes "s" and spares "i".
    view.removeRowsAged(2);
    EXPECT_EQ(row(view, "s"), nullptr);
    ASSERT_NE(row(view, "i"), nullptr);
    // Each age is at least 0, so this limit empties the top level.
    view.removeRowsAged(0);
    EXPECT_EQ(view.childCount(), 0);
}

TEST_F(VariableViewTest, PropertiesShowTheRowInTheSheetsOrderAndChangeNothing)
{
    GlobalsVariableView view(nullptr);
    listingPass(view, [&] { view.addValue("counter", "counter", u32(41), "unsigned", "0x20000000"); });
    // The second pass changes 41 to 42, which gives the row a previous value to show in the sheet.
    listingPass(view, [&] { view.addValue("counter", "counter", u32(42), "unsigned", "0x20000000"); });
    VariableViewItem *counter = row(view, "counter");
    // Set by hand because the listing calls used here carry no source position; the last two
    // properties come from these fields.
    counter->path = Path("/src/main.c");
    counter->line = 12;
    const QString shown = counter->text(VariableView::ValueColumn);

    QStringList texts;
    // The caller owns the list, so it has to outlive the loop over its values.
    const std::unique_ptr<PropertyValueList> values = VariableView::propertyValues(counter);
    // The group is cut to three letters to keep the expected text short. Joining the entries in
    // list order makes the comparison check their order as well as their content.
    for (PropertyValue *value : *values)
        texts << value->propertyClass()->group().left(3) + ":" + value->propertyClass()->shortDescription() + "=" +
                     value->propertyValue();
    EXPECT_EQ(texts.join(","), "Exp:(Name)=counter,Exp:Expression=counter,Exp:Type=unsigned,Exp:Address=0x20000000,"
                               "Exp:Size In Bytes=4,Exp:Value=42,Exp:Previous Value=41,Con:Filename=/src/main.c,"
                               "Con:Line number=12");

    // The last entry of the menu opens the sheet over the selected row.
    const QList<QAction *> entries = view.contextMenu()->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.last()->text(), "Pr&operties");
    EXPECT_TRUE(entries.at(entries.size() - 2)->isSeparator());
    QString caption, header;
    // Armed before the entry is triggered, because the sheet has to be read and closed while the
    // trigger call is still running.
    closeWhenShown([&](QWidget *dialog) {
        caption = dialog->windowTitle();
        header = static_cast<CorvelDialog *>(dialog)->headerLabel()->text();
    });
    view.setSelected(counter, true);
    entries.last()->trigger();
    EXPECT_EQ(caption, "Variable Properties");
    EXPECT_EQ(header, "Set variable properties");
    // Closing the sheet must leave the row's value text as it was before.
    EXPECT_EQ(counter->text(VariableView::ValueColumn), shown);

    // Without a row, nothing is shown.
    GlobalsVariableView empty(nullptr);
    bool opened = false;
    // The callback records any dialog that appears, so the flag staying false shows that
    // properties() returned without opening one.
    closeWhenShown([&](QWidget *) { opened = true; });
    empty.properties();
    EXPECT_FALSE(opened);
}
