#include "PackageSystemFixture.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/packages/PackageManagerPackagesWidget.h>
#include <gui/packages/PackageManagerTreeWidget.h>

#include <QMenu>
#include <WindowScreenshot.h>

namespace {

// Board needs Chip; Retired is deprecated and replaced by Board.
const QByteArray offered =
    "<list>"
    "<pkgtool name=\"Board\" title=\"Eval Board\" board_name=\"Eval\" keywords=\"evaluation\" description=\"An eval board\" replaces=\"Retired\">"
    "<vers><ver name=\"2.0\" dependencies=\"Chip\"><note>Faster start-up</note></ver>"
    "<ver name=\"1.0\" dependencies=\"Chip\"/></vers></pkgtool>"
    "<pkgtool name=\"Chip\" title=\"Chip Support\" type=\"cpu\" description=\"The chip\"><vers><ver name=\"1.0\"/>"
    "</vers></pkgtool>"
    "<pkgtool name=\"Lib\" title=\"Maths Library\" type=\"library\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "<pkgtool name=\"Retired\" title=\"Old Board\" deprecated=\"true\"><vers><ver name=\"1.0\"/></vers></pkgtool>"
    "</list>";

class PackagesPage : public PackageSystemFixture
{
protected:
    void SetUp() override
    {
        PackageSystemFixture::SetUp();
        describeInstalled("<package name=\"Chip\" title=\"Chip Support\" type=\"cpu\" version=\"1.0\"/>");
        offer(offered);
        system.selectVersions(false);
        page = std::make_unique<PackageManagerPackagesWidget>(nullptr);
        page->packageTree()->refresh();
    }
    void TearDown() override
    {
        page.reset();
        PackageSystemFixture::TearDown();
    }
    QString shown() const
    {
        QStringList names;
        for (QTreeWidgetItem *item : page->packageTree()->allPackageItems())
            if (!item->isHidden())
                names.append(PackageManagerTreeWidget::packageOf(item)->name);
        return names.join(' ');
    }

    std::unique_ptr<PackageManagerPackagesWidget> page;
};

TEST_F(PackagesPage, TheSearchTextFiltersByWordsOrByANamedValue)
{
    page->packageTree()->installItems({page->packageTree()->findPackageItem("Lib")});
    const struct {
        const char *text, *shown;
    } cases[] = {
        {"", "Board Chip Lib"},
        {"board eval", "Board"},
        {"EVALUATION", "Board"},
        {"status:inst", "Chip"},
        {"Status: Installed", ""},
        {"type:library", "Lib"},
        {"Action:Install", "Lib"},
        {"title:maths", "Lib"},
        {"Depends:Chip", "Board"},
        {"Depends:chip", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        page->searchBox()->lineEdit()->setText(c.text);
        EXPECT_EQ(shown(), c.shown);
    }
    page->searchBox()->lineEdit()->clear();
    page->optionMenuSelected(PackageManagerPackagesWidget::IncludeLegacy);
    EXPECT_EQ(shown(), "Board Chip Lib Retired");
    page->optionMenuSelected(PackageManagerPackagesWidget::IncludeLegacy);
    EXPECT_EQ(shown(), "Board Chip Lib");
    page->optionMenuSelected(PackageManagerTreeWidget::Installed);
    EXPECT_EQ(shown(), "Chip");
    QStringList checked;
    for (QAction *item : page->displayMenu()->actions())
        if (item->isChecked())
            checked.append(item->text());
    EXPECT_EQ(checked, QStringList{"Display Installed"});
}

TEST_F(PackagesPage, ThePanelDescribesOneSelectedPackageOrCountsThem)
{
    page->resize(640, 480);
    page->show();
    PackageManagerTreeWidget *tree = page->packageTree();
    tree->findPackageItem("Board")->setSelected(true);
    EXPECT_EQ(page->informationHtml(),
              "<table width=\"100%\"><thead><tr><td colspan=\"2\"><h3>Package Information</h3></td></tr></thead>"
              "<tr><td><p><b>Description</b></p></td><td>An eval board</td></tr>\n"
              "<tr><td><p><b>Latest Version</b></p></td><td>2.0</td></tr>\n"
              "<tr><td><p><b>Required Additional Packages</b></p></td><td>Chip Support</td></tr>\n</table>"
              "<table width=\"100%\" bgcolor=\"#f0f0f0\"><tr bgcolor=\"#cccccc\"><td colspan=\"2\"><h3>Release Notes</h3>"
              "</td></tr><tr bgcolor=\"#dedede\"><td><h4>2.0</h4></td><td align=\"right\"></td></tr><tr><td></td>"
              "<td>Faster start-up</td></tr></table>")
        << page->informationHtml().toStdString();
    saveWindowScreenshot(page.get(), "one");
    tree->findPackageItem("Chip")->setSelected(true);
    EXPECT_TRUE(page->informationHtml().endsWith(
        "<tr><td><p><b>Total Selected Packages</b></p></td><td>2</td></tr>\n"
        "<tr><td><p><b>Total Selected Packages Installed</b></p></td><td>1</td></tr>\n"
        "<tr><td><p><b>Total Selected Packages With Updates Available</b></p></td><td>0</td></tr>\n</table>"))
        << page->informationHtml().toStdString();
    saveWindowScreenshot(page.get(), "two");
}

} // namespace
