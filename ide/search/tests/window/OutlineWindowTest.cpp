// The outline window: the structure of documentation markup, XML and device trees, the symbols
// clangd reports grouped as the settings say, the item at the caret, and moving the editor to a
// clicked item.
#include "NavigationWindowFixture.h"

#include <search/OutlineListViewItem.h>
#include <search/OutlineWindow.h>

#include <gui/find/DatasheetPane.h>
#include <gui/icons/IconCatalogue.h>
#include <web/HTMLView.h>
#include <web/HelpView.h>
#include <web/tests/window/WebPageActions.h>

#include <QPainter>
#include <QStackedWidget>

#include <WindowScreenshot.h>

namespace {

// Each test gets a fresh outline beside the editors of the window. A test hands it a path, or an
// editor and then a path, and reads the result back through the tree. The base fixture supplies
// the window, the temporary folder and the helpers that open files, change settings and start
// clangd.
class OutlineWindowTest : public NavigationWindowTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first, because the constructor on the next line is given its
        // window.
        NavigationWindowTest::SetUp();
        outline = new OutlineWindow("Code O&utline", QIcon(), "OutlineWindow", window.get(), "$ide_outline_window");
        showWindow();
        outline->resize(300, 400);
        // The outline has to be visible before a test asks it for anything: a hidden one empties
        // its tree and forgets its path instead of building a structure, as the test of following
        // the editor shows.
        outline->show();
    }

    QTreeWidgetItem *top(int index) const { return outline->outlineTree()->topLevelItem(index); }
    // XML and symbol items keep their name in a member, since their rows are painted rather than
    // shown as column text; other items are read by the text of column 0. A null item fails both
    // casts and gives an empty string, so a missing row shows up as a wrong name and not as a
    // crash.
    static QString name(QTreeWidgetItem *item)
    {
        if (auto *xml = dynamic_cast<XMLOutlineListViewItem *>(item))
            return xml->name;
        if (auto *symbol = dynamic_cast<LanguageServerOutlineListViewItem *>(item))
            return symbol->name;
        return item ? item->text(0) : QString();
    }
    // Lines count from 0, and -1 stands for an item that has no line of its own, such as an XML
    // attribute. The item must be an OutlineListViewItem, because the cast's result is used
    // directly.
    static int line(QTreeWidgetItem *item) { return dynamic_cast<OutlineListViewItem *>(item)->line(); }
    // The names of the item's children, in order.
    static QStringList children(QTreeWidgetItem *item)
    {
        QStringList names;
        for (int index = 0; index < item->childCount(); ++index)
            names << name(item->child(index));
        return names;
    }
    // Waits for the answer to the pending document-symbol request.
    bool answered() const
    {
        // A pending id of -1 means that no request is waiting. The wait runs the event loop, so
        // the server's answer can arrive meanwhile, and it returns at once when nothing is
        // pending. After 60 seconds without an answer the result is false, which callers turn into
        // a failed assertion.
        return QTest::qWaitFor([this] { return outline->pendingRequestId() == -1; }, 60000);
    }

    OutlineWindow *outline = nullptr;
};

TEST_F(OutlineWindowTest, DocumentationPagesNestAndCarryTheirHeadings)
{
    const Path path(writeTestFile(dir, "guide.dg",
                                  "\\split\n\\title Intro\n\\section Scope\n\\contents down\n\\split\n\\title Detail\n"
                                  "\\contents up\n\\task Check\n\\contents up\n\\subsection Last\n"));
    // With true as the second argument the outline is built even when the path is the one already
    // shown. With false the same path is left alone.
    outline->updateOutline(path, true);
    ASSERT_EQ(outline->outlineTree()->topLevelItemCount(), 1);
    QTreeWidgetItem *intro = top(0);
    EXPECT_EQ(intro->text(0), "Intro");
    EXPECT_EQ(line(intro), 1) << "a page records the line after its marker";
    // The unmatched "\contents up" changes nothing: the last subsection is still Intro's.
    EXPECT_EQ(children(intro), (QStringList{"Scope", "Detail", "Check", "Last"}));
    EXPECT_EQ((QList<int>{line(intro->child(0)), line(intro->child(1)), line(intro->child(2))}), (QList<int>{2, 5, 7}));
    EXPECT_EQ(dynamic_cast<DocGenOutlineListViewItem2 *>(intro->child(2))->kind, DocGenOutlineListViewItem2::Task);

    // A closed document reads in the default encoding, as the search windows read it.
    setSetting("Text Editor/Default Codec", "ISO-8859-1");
    // The byte e9 is an e with an acute accent in ISO-8859-1, but followed by a carriage return it
    // is not valid UTF-8. The title therefore comes out right only if the codec setting was used,
    // and only if the carriage return is not taken into the title.
    outline->updateOutline(Path(writeTestFile(dir, "cafe.dg", QByteArray("\\split\r\n\\title Caf\xe9\r\n"))), true);
    ASSERT_EQ(outline->outlineTree()->topLevelItemCount(), 1);
    EXPECT_EQ(top(0)->text(0), "Caf\u00e9");
}

TEST_F(OutlineWindowTest, XmlElementsShowAttributesAndTextAndFollowTheCaret)
{
    // Sixty characters are few enough that one such text leaves room for more, while two of them
    // pass the limit on an element's collected text. That lets one element show both sides of the
    // limit.
    const QByteArray longText(60, 'x');
    CodeEdit *edit = open("page.xml", "<root>\n<a x=\"1\" y=\"2\">hello\nworld</a>\n\n<!-- a\n note -->\n<b><c>" + longText +
                                          "</c><d>" + longText + "</d><e>zzz</e></b>\n</root>\n");
    ASSERT_NE(edit, nullptr);
    outline->updateOutline(edit->filePath(), true);
    ASSERT_EQ(outline->outlineTree()->topLevelItemCount(), 1);
    QTreeWidgetItem *root = top(0);
    EXPECT_EQ(children(root), (QStringList{"a", "", "b"})) << "blank text between elements is left out";
    auto *a = dynamic_cast<XMLOutlineListViewItem *>(root->child(0));
    // An element's details are its attributes as written, followed by the text inside it. The line
    // break between "hello" and "world" has become a single blank.
    EXPECT_EQ(a->details, " x=\"1\" y=\"2\" hello world");
    // The attributes come first as named children and the text follows as a child without a name,
    // which makes the text child number 2. The caret check below relies on that index.
    EXPECT_EQ(children(a), (QStringList{"x", "y", ""}));
    EXPECT_EQ(dynamic_cast<XMLOutlineListViewItem *>(a->child(0))->details, "=1");
    EXPECT_EQ(line(a->child(0)), -1);
    auto *comment = dynamic_cast<XMLOutlineListViewItem *>(root->child(1));
    EXPECT_EQ(comment->kind, XMLOutlineListViewItem::Comment);
    // The comment's own line break and the blanks around it are reduced in the same way, so " a",
    // a new line and " note " read "a note".
    EXPECT_EQ(comment->details, "a note");
    auto *b = dynamic_cast<XMLOutlineListViewItem *>(root->child(2));
    // The empty text between adjacent tags adds its blank as every text node does.
    EXPECT_EQ(b->details, "  " + longText + "  " + longText) << "the text stops after the limit is passed";
    // The two blanks in front come from the line break after the root's tag and from the blank
    // that a's text brings itself. The two behind come from the whitespace on either side of the
    // comment, whose own words do not take part.
    EXPECT_TRUE(dynamic_cast<XMLOutlineListViewItem *>(root)->details.startsWith("  hello world  "))
        << "each text node crossed adds its blank, an empty one too";

    // The caret on the blank line below a selects the last item above it, a's text; on b's line, b.
    edit->gotoLine(4, 1);
    outline->syncStructure();
    EXPECT_EQ(outline->outlineTree()->currentItem(), a->child(2));
    edit->gotoLine(7, 1);
    // The end of editing leads to the same selection as a direct call of syncStructure, so both
    // entry points are tried, each from a different caret position.
    outline->editingFinished();
    EXPECT_EQ(outline->outlineTree()->currentItem(), b);

    // A click on an element moves the editor to its line; on an attribute, nowhere.
    outline->itemClicked(a, 0);
    EXPECT_EQ(edit->caretPosition().line, 1);
    edit->gotoLine(7, 1);
    outline->itemClicked(a->child(0), 0);
    EXPECT_EQ(edit->caretPosition().line, 6);
    saveWindowScreenshot(outline);
}

TEST_F(OutlineWindowTest, ItemsDrawTheirNameInColourAndTheirDetailsWhileCollapsed)
{
    CodeEdit *edit = open("draw.xml", "<root id=\"main\">some text here</root>\n");
    ASSERT_NE(edit, nullptr);
    outline->updateOutline(edit->filePath(), true);
    QTreeWidget *tree = outline->outlineTree();
    QTreeWidgetItem *root = top(0);
    ASSERT_NE(root, nullptr);
    // Pixels of a colour in the row, or in the text's width right of the name (the column line at
    // the row's end is no text).
    const auto count = [&](QTreeWidgetItem *item, const std::function<bool(QColor)> &wanted, int fromX = 0) {
        QApplication::processEvents();
        const QImage image = tree->viewport()->grab().toImage();
        const QRect row = tree->visualItemRect(item);
        int found = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = qMax(row.left(), fromX); x <= qMin(row.right(), fromX ? fromX + 150 : row.right()); ++x)
                found += wanted(QColor(image.pixel(x, y)));
        return found;
    };
    // The limits are loose because the smoothing of glyph edges mixes the text's colour with the
    // background. Dark also asks for red and green to be close together, so the strong red of a
    // name does not count as detail text.
    const auto red = [](QColor c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
    const auto green = [](QColor c) { return c.green() > 90 && c.red() < 60 && c.blue() < 60; };
    const auto dark = [](QColor c) { return c.lightness() < 100 && qAbs(c.red() - c.green()) < 30; };
    // The extra 20 pixels make room for the icon and the blank in front of the name, so that no
    // part of the name is counted as details.
    const int afterName = tree->visualItemRect(root).left() + tree->fontMetrics().horizontalAdvance("root") + 20;

    root->setExpanded(false);
    EXPECT_GT(count(root, red), 0) << "the element's name is red";
    EXPECT_GT(count(root, dark, afterName), 0) << "collapsed, its attributes and text follow";
    root->setExpanded(true);
    EXPECT_EQ(count(root, dark, afterName), 0) << "expanded, its children show them";
    EXPECT_GT(count(root->child(0), green), 0) << "an attribute's name is green";
    tree->setCurrentItem(root);
    // The fill is one flat colour, so it is compared exactly, unlike the text colours above.
    const QColor highlight = tree->palette().color(QPalette::Highlight);
    EXPECT_GT(count(root, [&](QColor c) { return c == highlight; }), 0) << "a selected row is filled";
    EXPECT_GT(count(root, red), 0) << "and keeps its name's colour";
    saveWindowScreenshot(outline);
}

class OutlinePaintingTest : public OutlineWindowTest
{
};

// Each row drawn on its own: the icon its kind or tag chooses, the name after it, the details
// dimmed for comments and attributes and for a symbol's detail.
TEST_F(OutlinePaintingTest, ItemsChooseTheirIconByKindAndTagAndDimWhatTheKindDims)
{
    // The delegate of the column is called directly on a small image. The tree's indentation,
    // branch lines and scrolling play no part then, and x = 0 is the left edge of the row's
    // contents.
    QTreeWidget *tree = outline->outlineTree();
    tree->clear();
    QAbstractItemDelegate *delegate = tree->itemDelegateForColumn(0);
    ASSERT_NE(delegate, nullptr);
    const QRect area(0, 0, 300, 20);
    // The image starts out white, so untouched pixels have a lightness of 255. The option carries
    // only the area, font and palette, and its state keeps its default value. Whether a row is
    // selected can therefore not be learnt from the option, which matters for the last case of the
    // test.
    const auto draw = [&](QTreeWidgetItem *item) {
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(tree->font());
        QStyleOptionViewItem option;
        option.rect = area;
        option.font = tree->font();
        option.palette = tree->palette();
        // The index is looked up by the item's place at the top of the tree. An item must
        // therefore have been created with the tree as its parent before it can be drawn.
        delegate->paint(&painter, option, tree->model()->index(tree->indexOfTopLevelItem(item), 0));
        return image;
    };
    // The tree owns the items made here and below and deletes them with itself, so nothing is
    // freed in the test. Every call adds another row, which does no harm because each is drawn
    // alone.
    const auto xml = [&](int kind, const QString &name, const QString &details) {
        auto *item = new XMLOutlineListViewItem(tree);
        item->kind = kind;
        item->name = name;
        item->details = details;
        return draw(item);
    };
    const auto symbol = [&](int kind, const QString &name, const QString &detail) {
        auto *item = new LanguageServerOutlineListViewItem(tree);
        item->setSymbol(kind, name, detail);
        return draw(item);
    };
    // The darkest pixel in a run of columns; 255 when nothing is drawn there.
    const auto darkest = [](const QImage &image, int from, int to) {
        int least = 255;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                least = qMin(least, QColor(image.pixel(x, y)).lightness());
        return least;
    };
    // The text alone, as the row would draw it at its left edge.
    const auto text = [&](const QString &shown, const QColor &colour) {
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(tree->font());
        painter.setPen(colour);
        painter.drawText(area, 0, shown);
        return image;
    };
    // Empty when the two images agree, else the first pixel where they differ by more than the
    // smoothing of a glyph drawn at another place may change.
    const auto difference = [](const QImage &drawn, const QImage &expected) {
        const auto apart = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) > 24 || qAbs(qGreen(a) - qGreen(b)) > 24 || qAbs(qBlue(a) - qBlue(b)) > 24;
        };
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (apart(drawn.pixel(x, y), expected.pixel(x, y)))
                    return QString("(%1, %2): %3 instead of %4")
                        .arg(x).arg(y).arg(QColor(drawn.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
        return QString();
    };
    const int icon = 16;
    // Only the first 16 columns are compared, so the different names behind the icon cannot make
    // two equal icons look different.
    const auto iconOf = [&](const QImage &image) { return image.copy(0, 0, icon, area.height()); };

    // The tag "zz" has no icon of its own and so gives the one for unknown elements. "H1" must
    // look the same and "h1" must not, which shows that upper and lower case are kept apart.
    const QImage generic = iconOf(xml(XMLOutlineListViewItem::Element, "zz", QString()));
    EXPECT_EQ(iconOf(xml(XMLOutlineListViewItem::Element, "H1", QString())), generic) << "tags compare exactly";
    EXPECT_NE(iconOf(xml(XMLOutlineListViewItem::Element, "h1", QString())), generic);
    EXPECT_NE(iconOf(xml(XMLOutlineListViewItem::Element, "table", QString())), generic);
    EXPECT_EQ(difference(xml(XMLOutlineListViewItem::Attribute, "ab", QString()), text("ab", QColor(0, 128, 0))), "")
        << "an attribute has no icon: its green name starts at the edge";

    const QImage comment = xml(XMLOutlineListViewItem::Comment, QString(), "note note");
    EXPECT_LT(darkest(comment, 0, icon), 255) << "the comment icon";
    EXPECT_GT(darkest(comment, icon, area.width()), 90) << "no name, only its dimmed details";
    const QImage element = xml(XMLOutlineListViewItem::Element, "p", "some text");
    // The measured text includes the blank between icon and name. The dark pixels found behind
    // this point belong to the details and not to the name itself.
    const int afterName = icon + tree->fontMetrics().horizontalAdvance(" p");
    EXPECT_LT(darkest(element, afterName, area.width()), 60) << "an element's details are not dimmed";

    // A module or type parameter has no icon, so its name starts where the icon would stand; an
    // empty detail draws nothing after the name.
    const QImage plain = text("abc", Qt::black);
    // The whole row is compared here, so an icon, a stray blank or a leftover detail anywhere in
    // it would be reported.
    EXPECT_EQ(difference(symbol(2, "abc", QString()), plain), "");
    EXPECT_EQ(difference(symbol(26, "abc", QString()), plain), "");
    const QImage function = symbol(12, "abc", "int (void)");
    // The name is cut out of the row at its expected place and compared with the same width from
    // the left edge of the plain text. A name that is shifted sideways fails this check, even
    // though its glyphs are right.
    const int nameAt = icon + tree->fontMetrics().horizontalAdvance(' ');
    const int nameWidth = tree->fontMetrics().horizontalAdvance("abc");
    EXPECT_EQ(difference(function.copy(nameAt, 0, nameWidth, area.height()), plain.copy(0, 0, nameWidth, area.height())),
              "")
        << "a function's name follows its icon and a blank";
    EXPECT_LT(darkest(function, 0, icon), 255) << "the icon";
    const int detailAt = nameAt + tree->fontMetrics().horizontalAdvance("abc ");
    EXPECT_LT(darkest(function, icon, detailAt), 60);
    EXPECT_GT(darkest(function, detailAt, area.width()), 90) << "the detail is dimmed";

    // A selected row lies on the highlight, its name in bold.
    auto *chosen = new LanguageServerOutlineListViewItem(tree);
    // The kind without an icon is used again, so the expected picture needs nothing but the
    // background and the name.
    chosen->setSymbol(2, "abc", QString());
    chosen->setSelected(true);
    QImage highlighted(area.size(), QImage::Format_RGB32);
    // The whole image is filled with the highlight, while the row under test starts on white. The
    // delegate has to paint its full area, or the uncovered part is reported as a difference.
    highlighted.fill(tree->palette().color(QPalette::Highlight));
    {
        QPainter painter(&highlighted);
        QFont bold = tree->font();
        // In QFont's scale 75 is bold. The pen is not set, so the expected name is in the
        // painter's default black.
        bold.setWeight(75);
        painter.setFont(bold);
        painter.drawText(area, 0, "abc");
    }
    EXPECT_EQ(difference(draw(chosen), highlighted), "");
    saveWindowScreenshot(outline);
}

TEST_F(OutlineWindowTest, PreviewIsTheHtmlPageOrTheDatasheetOfAMemoryMap)
{
    CodeEdit *page = open("page.html", "<html><body><h1>Title</h1><!-- note --></body></html>\n");
    CodeEdit *map = open("chip.xml", "<Processor><!-- dropped --><Memory name=\"flash\"/>\n"
                                     "<Register name=\"STAT\" size=\"1\"/>\n<Register name=\"CTRL\" size=\"4\">"
                                     "<BitField name=\"EN\" start=\"0\" size=\"1\"/></Register></Processor>\n");
    ASSERT_TRUE(page && map);
    auto *preview = outline->findChild<HelpView *>();
    ASSERT_TRUE(preview);
    // The update is passed in as the action that starts the load, because the next lines read the
    // text of the rendered page and need it to have arrived.
    ASSERT_TRUE(loadAndWait(preview->htmlView(), [&] { outline->updateOutline(page->filePath(), true); }));
    EXPECT_EQ(outline->preview(), preview);
    EXPECT_EQ(pageText(preview->htmlView()).trimmed(), "Title") << "the page itself, rendered";
    EXPECT_EQ(children(top(0)->child(0)), (QStringList{"h1", ""})) << "a page keeps its comments";
    outline->viewPreviewToggled(true);
    EXPECT_EQ(outline->findChild<QStackedWidget *>()->currentWidget(), outline->preview());
    outline->updateOutline(map->filePath(), true);
    // The preview depends on the document: a help view for the page, a datasheet for the memory
    // map. The cast fails if the outline still offers the view of the previous document.
    auto *datasheet = dynamic_cast<DatasheetPane *>(outline->preview());
    ASSERT_TRUE(datasheet);
    EXPECT_EQ(children(top(0)), (QStringList{"Memory", "Register", "Register"})) << "a memory map drops them";
    // The datasheet draws the map's registers, in the order of their lines.
    QStringList registers;
    for (const RegisterDiagramRow &entry : datasheet->entries)
        registers << entry.name;
    EXPECT_EQ(registers, (QStringList{"STAT", "CTRL"}));
    // The field starts at bit 0 and is one bit wide, so its name belongs at index 0 of the
    // register drawn last.
    EXPECT_EQ(datasheet->entries.back().bitNames[0], "EN");
    EXPECT_GT(datasheet->contentsHeight(), datasheet->entries.back().top);
    // The pane stays in use after the switch, and only its entries are dropped. That is why the
    // pointer taken above can still be read here.
    outline->updateOutline(page->filePath(), true);
    EXPECT_TRUE(datasheet->entries.empty()) << "another document clears the datasheet";
    outline->updateOutline(map->filePath(), true);
    outline->viewStructureToggled(true);
    EXPECT_EQ(outline->findChild<QStackedWidget *>()->currentWidget(), outline->outlineTree());
}

TEST_F(OutlineWindowTest, DeviceTreeBlocksBecomeElements)
{
    const Path path(writeTestFile(dir, "board.dts",
                                  "/dts-v1/;\n/ {\n    model = \"board\";\n    cpus {\n        cpu0: cpu@0 {\n        };\n"
                                  "    };\n};\n"));
    outline->updateOutline(path, true);
    ASSERT_EQ(outline->outlineTree()->topLevelItemCount(), 1);
    QTreeWidgetItem *root = top(0);
    EXPECT_EQ(name(root), "/");
    EXPECT_EQ(line(root), 1);
    EXPECT_EQ(children(root), (QStringList{"model", "cpus"}));
    EXPECT_EQ(dynamic_cast<XMLOutlineListViewItem *>(root->child(0))->details, "=\"board\"");
    QTreeWidgetItem *cpus = root->child(1);
    EXPECT_EQ(line(cpus), 3);
    EXPECT_EQ(children(cpus), QStringList{"cpu0:"}) << "a label names the block";

    // An assignment's name runs to the first blank, or to the ";" that ends a line without one.
    const struct {
        const char *line;
        const char *name;
        const char *details;
    } cases[] = {
        {"reg=<1>;", "reg=<1>", "=<1>"},
        {"status = \"okay\";", "status", "=\"okay\""},
        {"clocks=<&rcc 3>;", "clocks=<&rcc", "=<&rcc 3>"},
    };
    for (const auto &c : cases) {
        // The same file is rewritten for each case, so its path does not change. The true makes
        // the outline read it again; with false the first case's items would stay.
        outline->updateOutline(Path(writeTestFile(dir, "one.dtsi", QByteArray("/ {\n") + c.line + "\n};\n")), true);
        ASSERT_EQ(outline->outlineTree()->topLevelItemCount(), 1) << c.line;
        ASSERT_EQ(children(top(0)), QStringList{c.name}) << c.line;
        EXPECT_EQ(dynamic_cast<XMLOutlineListViewItem *>(top(0)->child(0))->details, c.details) << c.line;
    }
}

TEST_F(OutlineWindowTest, DeviceTreeNestingIsBoundedAsXmlIs)
{
    // Far more blocks are nested than the outline keeps. Each one has its own closing line, and
    // "tail" follows at the outer level once all of them are closed.
    QByteArray text;
    for (int level = 0; level < 200000; ++level)
        text += "n" + QByteArray::number(level) + " {\n";
    for (int level = 0; level < 200000; ++level)
        text += "};\n";
    text += "tail {\n};\n";
    outline->updateOutline(Path(writeTestFile(dir, "deep.dts", text)), true);
    ASSERT_EQ(outline->outlineTree()->topLevelItemCount(), 1);
    // If the blocks below the depth limit were skipped without counting their braces, a closing
    // brace would end the wrong block and "tail" would not come out as the top item.
    EXPECT_EQ(name(top(0)), "tail") << "the blocks' braces still pair up";
    // Without "tail" the nested chain itself is at the top. The walk below follows first children
    // in a loop and counts the top item as well, so 1000 is the number of levels kept.
    outline->updateOutline(Path(writeTestFile(dir, "deep.dtsi", text.left(text.indexOf("tail")))), true);
    int depth = 0;
    for (QTreeWidgetItem *item = top(0); item; item = item->childCount() ? item->child(0) : nullptr)
        ++depth;
    EXPECT_EQ(depth, 1000);
}

TEST_F(OutlineWindowTest, FollowsTheEditorOnlyWhenItsDocumentChanges)
{
    CodeEdit *edit = open("notes.dg", "\\split\n\\title One\n");
    ASSERT_NE(edit, nullptr);
    // The test makes this connection itself; the save further down is expected to reach the
    // outline through it.
    QObject::connect(edit, &CodeEdit::saved, outline, &OutlineWindow::editorSavedOrLoaded);
    outline->codeEditChanged(edit);
    ASSERT_EQ(outline->outlinedPath(), edit->filePath());
    ASSERT_EQ(top(0)->text(0), "One");
    // Neither of the next two calls may pick up the new text. The outline compares paths, not
    // contents, and the path is unchanged, so "One" stays until the save.
    edit->setText("\\split\n\\title Two\n");
    outline->updateOutline(edit->filePath(), false);
    outline->codeEditChanged(edit);
    EXPECT_EQ(top(0)->text(0), "One") << "the same document is not outlined again";
    ASSERT_TRUE(edit->save());
    EXPECT_EQ(top(0)->text(0), "Two") << "saving rebuilds it";

    // Hidden, the window forgets its document; shown again, the structure view rebuilds it.
    outline->hide();
    outline->updateOutline(edit->filePath(), false);
    EXPECT_EQ(outline->outlineTree()->topLevelItemCount(), 0);
    EXPECT_TRUE(outline->outlinedPath().isEmpty());
    outline->show();
    outline->codeEditChanged(edit);
    outline->viewStructureToggled(true);
    EXPECT_EQ(top(0)->text(0), "Two");
    // In contrast to hiding, this empties only the tree and still remembers which document it
    // belonged to.
    outline->clearOutline();
    EXPECT_EQ(outline->outlineTree()->topLevelItemCount(), 0);
    EXPECT_EQ(outline->outlinedPath(), edit->filePath());
}

TEST_F(OutlineWindowTest, ClangdSymbolsGroupByKindAndSelectTheInnermostAtTheCaret)
{
    // Both settings are in place before the outline asks for symbols, because they decide how the
    // answer is arranged and whether an item carries the function's arguments.
    setSetting("Windows/Outline/Group Top Level Items", "Yes");
    setSetting("Windows/Outline/Show Function Args", "Yes");
    LanguageServer::Server *server = startClangd();
    ASSERT_NE(server, nullptr);
    CodeEdit *edit = open("symbols.c", "int a;\nint b;\nvoid f(int x)\n{\n    (void)x;\n}\nint c;\n");
    ASSERT_NE(edit, nullptr);
    // The editor is joined to the server before the outline is updated, since the symbols of its
    // document come from there.
    serve(edit, server);

    outline->updateOutline(edit->filePath(), true);
    EXPECT_GE(outline->pendingRequestId(), 0);
    ASSERT_TRUE(answered());
    // Groups follow the order of the source and close when the kind changes: a and b, then f, then
    // c. The last variable therefore gets a second "Variables" group instead of joining the first.
    ASSERT_EQ(outline->outlineTree()->topLevelItemCount(), 3);
    EXPECT_EQ(name(top(0)), "Variables");
    EXPECT_EQ(children(top(0)), (QStringList{"a", "b"}));
    EXPECT_EQ(name(top(1)), "Functions");
    EXPECT_EQ(children(top(1)), QStringList{"f"});
    EXPECT_EQ(name(top(2)), "Variables") << "a symbol after another group starts a new one";
    auto *f = dynamic_cast<LanguageServerOutlineListViewItem *>(top(1)->child(0));
    EXPECT_EQ(f->detail, "void (int)");
    EXPECT_EQ(f->line(), 2);

    // Inside f's body the caret selects f; a group item leads to line 1.
    edit->gotoLine(5, 5);
    outline->syncStructure();
    EXPECT_EQ(outline->outlineTree()->currentItem(), f);
    outline->itemClicked(top(2), 0);
    EXPECT_EQ(edit->caretPosition().line, 0);

    // An answer to no pending request changes nothing.
    outline->resultReceived(QStringLiteral("textDocument/documentSymbol"), JSON::Value(), 12345);
    EXPECT_EQ(outline->outlineTree()->topLevelItemCount(), 3);

    // Without grouping the symbols stand at the top; without arguments they carry no detail.
    setSetting("Windows/Outline/Group Top Level Items", "No");
    setSetting("Windows/Outline/Show Function Args", "No");
    ASSERT_TRUE(answered());
    ASSERT_EQ(outline->outlineTree()->topLevelItemCount(), 4);
    // Ungrouped, the order is a, b, f, c, which puts f at index 2.
    EXPECT_EQ(name(top(2)), "f");
    EXPECT_TRUE(dynamic_cast<LanguageServerOutlineListViewItem *>(top(2))->detail.isEmpty());
    saveWindowScreenshot(outline);
}

} // namespace
