// The device-tree overlay editor: the tree it shows, editing values into overlay entries, search,
// removing entries, and the overlay file that dtc compiles and fdtoverlay applies to the base tree.
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <ModalSteps.h>
#include <WindowScreenshot.h>

#include <projectexplorer/DTSEditDialog.h>
#include <projectexplorer/ProjectWindow.h>

#include <gui/lists/CorvelListView.h>
#include <gui/lists/DTSListViewItem.h>
#include <project/StandardProjectSystem.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

namespace {

// Runs a small board tree through dtc and opens DTSEditDialog on the compiled text together with
// various overlay texts. The dialog parses the overlay into entries, edits and removals change
// those entries, and overlayText() writes them out again, so several tests feed that output to a
// second dialog. The last two tests go through ProjectWindow::editDTSFile with real files, where
// the modal step has to be queued before the call that opens the dialog. The tools dtc and
// fdtoverlay are started by bare name and must be on the search path.
const char kBase[] = R"(/dts-v1/;
/ {
	#address-cells = <1>;
	#size-cells = <1>;
	model = "board";
	soc {
		#address-cells = <1>;
		#size-cells = <1>;
		uart0: serial@40002000 {
			compatible = "vendor,uart";
			reg = <0x40002000 0x1000>;
			current-speed = <9600>;
			status = "disabled";
		};
		gpio0: gpio@50000000 {
			gpio-controller;
			#gpio-cells = <2>;
		};
		timer@60000000 {
			status = "okay";
		};
	};
};
)";

// Runs a device-tree tool; its error output when it fails.
QString run(const QString &program, const QStringList &arguments)
{
    // Callers compare the result with an empty QString, so a failing tool's own message appears in
    // the assertion output.
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started; standard error is
    // empty then and errorString() gives the reason.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + ": " + QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
    return QString();
}

// Looks at direct children only and returns the first match. A null parent gives null, so lookups
// can be chained and a missing level shows up as null at the end.
Q3ListViewItem *childNamed(Q3ListViewItem *parent, const QString &text)
{
    for (Q3ListViewItem *item = parent ? parent->firstChild() : nullptr; item; item = item->nextSibling())
        if (item->text(0) == text)
            return item;
    return nullptr;
}

// Edits column 1 of the property row in place as a user does, ending with Return.
void editValue(CorvelListView *list, Q3ListViewItem *row, const QString &text)
{
    // The in-place editor exists only after startRename, which is why the box is looked up by its
    // object name afterwards.
    row->startRename(1);
    auto *box = list->findChild<QLineEdit *>(QStringLiteral("qt_renamebox"));
    ASSERT_NE(box, nullptr);
    // A null text means "press Return without typing"; an empty but non-null string would clear
    // the box instead.
    if (!text.isNull())
        box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
    // The finished edit's box goes before the next edit looks for one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives each test the base tree as dtc prints it, not as kBase spells it: the cell value <9600>
// arrives as <0x2580>, for example. The tests open their dialogs on this text and keep their files
// in the temporary folder.
class DTSEditDialogTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeTestFile(dir, "base.dts", kBase);
        // The -@ option makes dtc add the __symbols__ node, which maps labels such as uart0 to
        // their paths. A fatal failure here keeps the test body from running without a compiled
        // tree.
        ASSERT_EQ(run("dtc", {"-@", "-I", "dts", "-O", "dts", "-o", dir.filePath("compiled.dts"),
                              dir.filePath("base.dts")}),
                  QString());
        QFile file(dir.filePath("compiled.dts"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        compiled = QString::fromLatin1(file.readAll());
    }

    // The path starts below the root row, so "soc/uart0" takes two steps from "/" and an empty
    // path gives the root itself. A labelled node is found by its label, any other by its full
    // name with the unit address, as in timer@60000000.
    Q3ListViewItem *node(DTSEditDialog &dialog, const QString &path)
    {
        Q3ListViewItem *item = dialog.listView()->firstChild();
        for (const QString &part : path.split('/', Qt::SkipEmptyParts))
            item = childNamed(item, part);
        return item;
    }

    QTemporaryDir dir;
    QString compiled;
};

} // namespace

TEST_F(DTSEditDialogTest, TheTreeShowsNodesByLabelAndOverlaidPropertiesBold)
{
    // Four statements give three entries, because current-speed is set twice for uart0: entry 0 is
    // current-speed, 1 is status and 2 is interrupts-extended.
    DTSEditDialog dialog(window.get(), compiled,
                         "&uart0 { current-speed = <115200>; };\n&uart0 { status = \"okay\"; };\n"
                         "&uart0 { current-speed = < 57600 >; };\n&gpio0 { interrupts-extended = <&gpio0 1>; };\n");
    ASSERT_EQ(dialog.overlays.size(), 3);
    EXPECT_EQ(dialog.overlays[0].label, "uart0");
    EXPECT_EQ(dialog.overlays[0].value, "< 57600 >") << "the last value, at the first place";
    EXPECT_EQ(dialog.overlays[2].value, "< &gpio0 1 >") << "no blank after a reference's &";

    Q3ListViewItem *root = dialog.listView()->firstChild();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "/");
    EXPECT_TRUE(root->isOpen());
    Q3ListViewItem *uart = node(dialog, "soc/uart0");
    ASSERT_NE(uart, nullptr);
    EXPECT_EQ(uart->text(1), "serial@40002000");
    ASSERT_NE(node(dialog, "soc/timer@60000000"), nullptr);
    EXPECT_TRUE(node(dialog, "soc/timer@60000000")->text(1).isEmpty());
    auto *speed = dynamic_cast<DTSListViewItem *>(childNamed(uart, "current-speed"));
    ASSERT_NE(speed, nullptr);
    // The row keeps the compiled value, 9600 written as 0x2580, although the overlay entry holds
    // 57600; the overlay shows only in the bold type.
    EXPECT_EQ(speed->text(1), "< 0x2580 >");
    EXPECT_TRUE(speed->isBold());
    EXPECT_TRUE(speed->renameEnabled(1));
    EXPECT_FALSE(dynamic_cast<DTSListViewItem *>(childNamed(uart, "compatible"))->isBold());
    EXPECT_EQ(dynamic_cast<DTSListViewItem *>(childNamed(uart, "compatible"))->text(1), "\"vendor,uart\"");
    // A property without a value still gets a row of its own.
    EXPECT_NE(childNamed(node(dialog, "soc/gpio0"), "gpio-controller"), nullptr);
    EXPECT_EQ(childNamed(root, "#address-cells")->text(1), "< 0x01 >");
    EXPECT_EQ(dialog.listView()->contentsMargins(), QMargins(1, 1, 1, 1));
    dialog.show();
    saveWindowScreenshot(&dialog);
}

TEST_F(DTSEditDialogTest, EditingAValueMakesAnOverlayEntryInTheValuesForm)
{
    DTSEditDialog dialog(window.get(), compiled, QString());
    dialog.show();
    QApplication::processEvents();
    CorvelListView *list = dialog.listView();
    Q3ListViewItem *uart = node(dialog, "soc/uart0");
    list->expandAll();
    // The old value decides the form of the new one: current-speed held cells, so the bare 115200
    // becomes <115200>.
    editValue(list, childNamed(uart, "current-speed"), "115200");
    // The old status was a string, so the typed text loses its outer blanks and gains quotes:
    // "okay".
    editValue(list, childNamed(uart, "status"), "  okay ");
    editValue(list, childNamed(uart, "compatible"), QString());
    Q3ListViewItem *timer = node(dialog, "soc/timer@60000000");
    // The timer node has no label, so its entry names the node by path, as &{/soc/timer@60000000};
    // the root becomes &{/} in the same way.
    editValue(list, childNamed(timer, "status"), "disabled");
    editValue(list, childNamed(dialog.listView()->firstChild(), "model"), "x");
    EXPECT_EQ(childNamed(uart, "current-speed")->text(1), "<115200>");
    EXPECT_TRUE(dynamic_cast<DTSListViewItem *>(childNamed(uart, "compatible"))->isBold())
        << "Return without a change still records the value";
    // Entries come out in the order in which the properties were first edited, not in tree order.
    EXPECT_EQ(dialog.overlayText(), "&uart0 { current-speed = <115200>; };\n"
                                    "&uart0 { status = \"okay\"; };\n"
                                    "&uart0 { compatible = \"vendor,uart\"; };\n"
                                    "&{/soc/timer@60000000} { status = \"disabled\"; };\n"
                                    "&{/} { model = \"x\"; };\n");
    saveWindowScreenshot(&dialog);

    // The file it makes is read back into the same entries, value tokens one blank apart.
    DTSEditDialog again(window.get(), compiled, dialog.overlayText());
    ASSERT_EQ(again.overlays.size(), 5);
    EXPECT_EQ(again.overlays[0].value, "< 115200 >");
    // The label is stored without the leading &, but the braces of a path reference stay part of
    // it.
    EXPECT_EQ(again.overlays[3].label, "{/soc/timer@60000000}");
    EXPECT_EQ(again.overlays[4].value, "\"x\"");
    EXPECT_TRUE(dynamic_cast<DTSListViewItem *>(childNamed(node(again, "soc/timer@60000000"), "status"))->isBold());
}

TEST_F(DTSEditDialogTest, OverlayEntriesAreSetReplacedAndRemoved)
{
    DTSEditDialog dialog(window.get(), compiled, "&uart0 { status = \"okay\"; };\n&gpio0 { flagged; };\n");
    EXPECT_TRUE(dialog.isOverlayed("gpio0", "flagged"));
    EXPECT_FALSE(dialog.isOverlayed("GPIO0", "flagged"));
    EXPECT_EQ(dialog.overlayText(), "&uart0 { status = \"okay\"; };\n&gpio0 { flagged; };\n");
    // A null value removes an entry that exists, whereas the same call a little further down adds
    // one that does not.
    dialog.setOverlay("uart0", "status", QString());
    EXPECT_FALSE(dialog.isOverlayed("uart0", "status"));
    dialog.setOverlay("uart0", "extra", QString());
    EXPECT_TRUE(dialog.isOverlayed("uart0", "extra")) << "a new entry is kept even without a value";

    // A file that sets one property twice keeps one entry, with the last value in the first place.
    DTSEditDialog twice(window.get(), compiled, "&uart0 { status = \"okay\"; };\n&gpio0 { flagged; };\n"
                                                "&uart0 { status = \"disabled\"; };\n");
    ASSERT_EQ(twice.overlays.size(), 2);
    EXPECT_EQ(twice.overlays[0].label + ' ' + twice.overlays[0].name + ' ' + twice.overlays[0].value,
              "uart0 status \"disabled\"");

    // The removed status is set again and now comes last, after gpio0's flagged and the valueless
    // extra, so the next dialog also has to read entries without values.
    dialog.setOverlay("uart0", "status", "\"okay\"");
    DTSEditDialog shown(window.get(), compiled, dialog.overlayText());
    Q3ListViewItem *status = childNamed(node(shown, "soc/uart0"), "status");
    ASSERT_TRUE(dynamic_cast<DTSListViewItem *>(status)->isBold());
    // removeOverlay() works on the current row, so the selection picks what it acts on.
    shown.listView()->setCurrentItem(childNamed(node(shown, "soc/uart0"), "compatible"));
    shown.removeOverlay();
    EXPECT_NE(childNamed(node(shown, "soc/uart0"), "compatible"), nullptr) << "no entry, nothing removed";
    // Only an overlaid row offers to remove its entry.
    QStringList entries;
    // The watch that reads and closes the popup is set up before the menu is requested, and the
    // list is cleared first so that a row without a menu yields an empty list.
    auto menuOn = [&](Q3ListViewItem *row) {
        entries.clear();
        closeWhenShown([&entries](QWidget *popup) {
            for (QAction *entry : popup->actions())
                entries.append(entry->text());
        });
        shown.contextMenuRequested(row, QPoint(10, 10), 0);
        QApplication::processEvents();
        return entries;
    };
    EXPECT_EQ(menuOn(status), QStringList({"Remove &Overlay"}));
    // Watches still pending are dropped, so nothing waits to close a popup when the row without an
    // overlay entry is asked for its menu.
    for (QTimer *watch : pendingWatches())
        delete watch;
    pendingWatches().clear();
    shown.contextMenuRequested(childNamed(node(shown, "soc/uart0"), "compatible"), QPoint(10, 10), 0);
    shown.listView()->setCurrentItem(status);
    shown.removeOverlay();
    EXPECT_FALSE(shown.isOverlayed("uart0", "status"));
    EXPECT_EQ(childNamed(node(shown, "soc/uart0"), "status"), nullptr);
}

TEST_F(DTSEditDialogTest, SearchAndTheOverlaidViewOpenOnlyTheirRows)
{
    DTSEditDialog dialog(window.get(), compiled, "&gpio0 { gpio-controller; };\n");
    Q3ListViewItem *soc = node(dialog, "soc");
    // Only current-speed matches, so the branch down to uart0 opens and its sibling gpio0 stays
    // closed.
    dialog.textChanged("speed");
    EXPECT_TRUE(soc->isOpen());
    EXPECT_TRUE(node(dialog, "soc/uart0")->isOpen());
    EXPECT_FALSE(node(dialog, "soc/gpio0")->isOpen());
    dialog.textChanged("nothing like it");
    // Without a match even the root row closes.
    EXPECT_FALSE(dialog.listView()->firstChild()->isOpen());
    dialog.textChanged("SPEED");
    EXPECT_FALSE(soc->isOpen()) << "the search is case-sensitive";
    // An empty search brings back the initial view, with the root open and the nodes below it
    // closed.
    dialog.textChanged(QString());
    EXPECT_TRUE(dialog.listView()->firstChild()->isOpen());
    EXPECT_FALSE(soc->isOpen());

    // The only overlay entry belongs to gpio0, so this view opens that node and leaves uart0
    // closed.
    dialog.showOverlayedBox()->setChecked(true);
    EXPECT_TRUE(node(dialog, "soc/gpio0")->isOpen());
    EXPECT_FALSE(node(dialog, "soc/uart0")->isOpen());
    dialog.showOverlayedBox()->setChecked(false);
    EXPECT_FALSE(node(dialog, "soc/gpio0")->isOpen());
}

TEST_F(DTSEditDialogTest, TheExplorerWritesAnOverlayThatDtcCompilesAndFdtoverlayApplies)
{
    auto *explorer = new ProjectWindow(window.get());
    writeTestFile(dir, "demo.duz",
                  "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Demo\" target=\"0\" version=\"2\" "
                  "dts_compiled_file_name=\"compiled.dts\" dts_overlay_file_name=\"app.overlay\" dts_folder=\"dts\">\n"
                  "  <configuration Name=\"Common\"/>\n  <project Name=\"App\"/>\n</solution>\n");
    // The entry is spaced unlike the dialog's own output on purpose: it must still be read, and it
    // is written back in the regular form with single blanks.
    writeTestFile(dir, "app.overlay", "// Brannoc Orlenna auto generated\n&uart0   {status=\"okay\";};\n");
    window->openSolution(dir.filePath("demo.duz"), false);
    ASSERT_EQ(explorer->dtsCompiledFileName, "compiled.dts");
    EXPECT_EQ(explorer->dtsFolder, "dts");

    // The steps are queued first because editDTSFile() does not return until the modal dialog is
    // closed; the accept at the end of the step lets it go on to write the file.
    ModalSteps steps({[](QWidget *shown) {
        auto *dialog = qobject_cast<DTSEditDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Device Tree");
        EXPECT_TRUE(dialog->isOverlayed("uart0", "status"));
        dialog->listView()->expandAll();
        Q3ListViewItem *soc = childNamed(dialog->listView()->firstChild(), "soc");
        editValue(dialog->listView(), childNamed(childNamed(soc, "uart0"), "current-speed"), "115200");
        editValue(dialog->listView(), childNamed(childNamed(soc, "timer@60000000"), "status"), "disabled");
        QMetaObject::invokeMethod(dialog, "accept");
    }});
    explorer->editDTSFile();
    QFile written(dir.filePath("app.overlay"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString overlay = QString::fromLatin1(written.readAll());
    // The entry already in the file stays first, and the two edits follow in the order they were
    // made.
    EXPECT_EQ(overlay, "// Brannoc Orlenna auto generated\n"
                       "&uart0 { status = \"okay\"; };\n"
                       "&uart0 { current-speed = <115200>; };\n"
                       "&{/soc/timer@60000000} { status = \"disabled\"; };\n");

    // As a plugin of its own, the overlay compiles and applies to the base tree.
    writeTestFile(dir, "plugin.dts", "/dts-v1/;\n/plugin/;\n" + overlay.toLatin1());
    // The base needs -@ here, since fdtoverlay looks up &uart0 in the base tree's __symbols__
    // node.
    ASSERT_EQ(run("dtc", {"-@", "-I", "dts", "-O", "dtb", "-o", dir.filePath("base.dtb"), dir.filePath("base.dts")}),
              QString());
    ASSERT_EQ(run("dtc", {"-@", "-I", "dts", "-O", "dtb", "-o", dir.filePath("plugin.dtbo"), dir.filePath("plugin.dts")}),
              QString());
    // Covers both ways of naming a target, uart0 by label and the timer by path.
    ASSERT_EQ(run("fdtoverlay", {"-i", dir.filePath("base.dtb"), "-o", dir.filePath("merged.dtb"),
                                 dir.filePath("plugin.dtbo")}),
              QString());
    QProcess decompile;
    // The merged tree is binary, so it is turned back into source text before it is searched.
    decompile.start("dtc", {"-I", "dtb", "-O", "dts", dir.filePath("merged.dtb")});
    ASSERT_TRUE(decompile.waitForFinished(30000));
    const QString merged = QString::fromLatin1(decompile.readAllStandardOutput());
    // dtc prints cells in hexadecimal: 0x1c200 is 115200.
    EXPECT_TRUE(merged.contains("current-speed = <0x1c200>;")) << merged.toStdString();
    // The overlay has disabled the timer, the one node that was "okay" in the base, so this match
    // can only come from uart0.
    EXPECT_TRUE(merged.contains("status = \"okay\";"));

    // Cancelling writes nothing.
    ModalSteps cancel({[](QWidget *shown) { QMetaObject::invokeMethod(shown, "reject"); }});
    // Puts the known text back, so the comparison after the rejected dialog has a fixed starting
    // point.
    writeTestFile(dir, "app.overlay", overlay.toLatin1());
    explorer->editDTSFile();
    QFile kept(dir.filePath("app.overlay"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(kept.readAll()), overlay);
}

TEST_F(DTSEditDialogTest, TheDeviceTreeNamesAreFileNamesAsWritten)
{
    auto *explorer = new ProjectWindow(window.get());
    // A macro-looking name is a file name like any other: "$(SolutionName).dts" is not "demo.dts".
    writeTestFile(dir, "demo.duz",
                  "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Demo\" target=\"0\" version=\"2\" "
                  "dts_compiled_file_name=\"$(SolutionName).dts\" dts_overlay_file_name=\"app.overlay\">\n"
                  "  <configuration Name=\"Common\"/>\n  <project Name=\"App\"/>\n</solution>\n");
    // The compiled tree is stored under the literal name and the folder has no demo.dts, so an
    // expanded name would find no file. The overlay file is missing as well, and the dialog has to
    // open all the same.
    writeTestFile(dir, "$(SolutionName).dts", compiled.toLatin1());
    window->openSolution(dir.filePath("demo.duz"), false);
    // Starts out false, so the test also fails when no dialog appears and the step never runs.
    bool shown = false;
    ModalSteps steps({[&shown](QWidget *dialog) {
        shown = qobject_cast<DTSEditDialog *>(dialog) != nullptr;
        QMetaObject::invokeMethod(dialog, "reject");
    }});
    explorer->editDTSFile();
    EXPECT_TRUE(shown);
}
