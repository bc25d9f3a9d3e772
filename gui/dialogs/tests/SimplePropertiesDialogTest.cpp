// The simple properties dialog: "All" lists every property, named pages appear only when the
// properties fall on more than one page, and then in the order the list first names them.
#include <gui/dialogs/EnvironmentPropertyOptionsWidget.h>
#include <gui/dialogs/PropertyListView.h>
#include <gui/dialogs/SimplePropertiesDialog.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3WidgetStack.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValueList.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// Properties on the given pages ("" for none), owned by the fixture.
struct Properties {
    // Declared first, so it exists before any value is made and outlasts them all.
    MemoryEnvironmentStore store;
    // The values are built on pointers to these classes, so the classes stand before them and are
    // destroyed after them.
    std::vector<std::unique_ptr<PropertyClass>> classes;
    std::vector<std::unique_ptr<EnvironmentPropertyValue>> values;
    // Holds plain pointers to the values above. The dialog is given the address of this list, so
    // the Properties object has to be declared before the dialog and outlive it.
    PropertyValueList list{0};

    explicit Properties(const QStringList &pages)
    {
        for (const QString &page : pages) {
            // Numbered by the classes made so far, "Environment/Probe 0", then "Environment/Probe
            // 1", so properties on the same page still have different names.
            const QString name = QStringLiteral("Environment/Probe %1").arg(classes.size());
            classes.push_back(std::make_unique<PropertyClass>(name, PropertyType::Boolean, page, QStringLiteral("General"),
                                                              QStringLiteral("Probe"), QString(), QStringLiteral("Yes"), 0));
            values.push_back(std::make_unique<EnvironmentPropertyValue>(classes.back().get(), 1));
            list.append(values.back().get());
        }
    }
};

// Gives the button texts in order and checks the page behind each one. A button's text is also the
// object name of its page in the stack. If that page is missing, or filters on another name, the
// entry gets a question mark: an "All" page filtering on "Target" comes back as "?All" and fails
// the comparison with the name in sight.
QStringList pageNames(const SimplePropertiesDialog &dialog)
{
    QStringList names;
    for (auto *button : dialog.pageButtonFrame()->findChildren<QAbstractButton *>()) {
        const QString name = button->text();
        // Each page filters on its own name; "All" on none.
        auto *page = qobject_cast<EnvironmentPropertyOptionsWidget *>(
            dialog.pageStack()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly));
        names << (page && page->page() == (name == QLatin1String("All") ? QString() : name) ? name : QStringLiteral("?") + name);
    }
    return names;
}

// The page that lists every property, or null when no direct child of the stack has that name and
// type. Callers check it before use.
EnvironmentPropertyOptionsWidget *allPage(const SimplePropertiesDialog &dialog)
{
    return qobject_cast<EnvironmentPropertyOptionsWidget *>(
        dialog.pageStack()->findChild<QWidget *>(QStringLiteral("All"), Qt::FindDirectChildrenOnly));
}

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds one for a paint event and nothing for others.
        paints += event->type() == QEvent::Paint;
        // Lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

} // namespace

TEST(SimplePropertiesDialog, NamedPagesOnlyWhenThePropertiesSpreadOverThem)
{
    // An empty page name counts when deciding whether the properties spread, but gets no button:
    // "Target" with "" shows "All" and "Target", while two empty names show "All" alone. A
    // repeated page is listed once, where it first appears, so "Loader" stays ahead of "Target".
    struct Case {
        QStringList pages;
        QStringList shown;
    } cases[] = {
        {{"Target", "Target"}, {"All"}},
        {{"", ""}, {"All"}},
        {{"Target", ""}, {"All", "Target"}},
        {{"Loader", "Target", "Loader"}, {"All", "Loader", "Target"}},
    };
    for (const Case &c : cases) {
        Properties properties(c.pages);
        SimplePropertiesDialog dialog(QStringLiteral("Probe Properties"), nullptr, &properties.list);
        const std::string what = c.pages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(pageNames(dialog), c.shown) << what;
        EXPECT_EQ(dialog.currentPageName(), QStringLiteral("All")) << what;
        EXPECT_EQ(dialog.pageCount(), c.shown.size()) << what;
        // The dialog is never shown here, so isVisible() would be false in every case. isHidden()
        // tells whether the frame itself was hidden, which it is when "All" is the only page.
        EXPECT_EQ(dialog.pageButtonFrame()->isHidden(), c.shown.size() == 1) << what;
    }
}

TEST(SimplePropertiesDialog, RepaintingThePagesPaintsTheShownList)
{
    Properties properties({"Target", "Loader"});
    SimplePropertiesDialog dialog(QStringLiteral("Probe Properties"), nullptr, &properties.list);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Lets the paints of the first showing pass before the counter is installed.
    QApplication::processEvents();
    EnvironmentPropertyOptionsWidget *shown = allPage(dialog);
    ASSERT_NE(shown, nullptr);
    PaintCounter counter;
    // The list draws its rows on the viewport, so the paints arrive there and not at the view.
    shown->propertyView()->viewport()->installEventFilter(&counter);
    QApplication::processEvents();
    // Shows that nothing paints by itself, so the count below comes from repaintPages().
    EXPECT_EQ(counter.paints, 0);
    dialog.repaintPages();
    QApplication::processEvents();
    // At least one, because how many paint events a repaint arrives in is not fixed.
    EXPECT_GE(counter.paints, 1);
}

// At its default size (a width and its golden-ratio height) the rows would show three or four: the
// first showing grows the dialog, within the screen, until every row is in sight.
TEST(SimplePropertiesDialog, TheFirstShowingAtTheDefaultSizeShowsEveryRow)
{
    QStringList pages;
    // Eight rows are more than the default height shows, so the dialog has to grow to pass.
    for (int row = 0; row < 8; ++row)
        pages << QStringLiteral("Target");
    Properties properties(pages);
    SimplePropertiesDialog dialog(QStringLiteral("Probe Properties"), nullptr, &properties.list);
    // Taken before the showing: only the height may grow, and the width must be the same
    // afterwards.
    const int width = dialog.width();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();
    EnvironmentPropertyOptionsWidget *shown = allPage(dialog);
    ASSERT_NE(shown, nullptr);
    PropertyListView *view = shown->propertyView();
    EXPECT_LE(view->contentsHeight(), view->visibleHeight()) << dialog.width() << " x " << dialog.height();
    EXPECT_EQ(dialog.width(), width);
    EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.geometry()));
}
