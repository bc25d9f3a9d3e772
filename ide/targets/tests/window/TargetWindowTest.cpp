// The targets window over the ARM window's target kinds: the definitions kept in the settings and
// merged from the installation's default file, import and export, copy and paste, renaming and
// deleting, favourites, the context menu and the commands as a target connects and disconnects.
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <arm/ARMHalvaneWindow.h>
#include <projectexplorer/ProjectWindow.h>
#include <properties/PropertiesWindow.h>
#include <properties/PropertiesWindowPropertyListView.h>
#include <targets/TargetInterfaceListViewItem.h>
#include <targets/TargetWindow.h>
#include <target/core/TargetInterfaceFactory.h>

#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <settings/GUIStringTable.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/dialogs/SimplePropertiesDialog.h>
#include <settings/PropertyValueList.h>
#include <settings/PropertyClass.h>
#include <target/core/TargetInterface.h>

#include <QDomDocument>
#include <QMenu>

#include <FileDialogAnswer.h>
#include <ModalSteps.h>
#include <QtPrinters.h>

namespace {
// The default set the scratch installation ships: a favourite, a target without a name, a class
// no factory knows and a probe of another host.
const char kDefaults[] = R"(<!DOCTYPE Halvane_Target_Definition_File>
<objects>
  <ARMSimulatorTargetInterface name="ARM Simulator" favorite="Yes"/>
  <ARMGdbServerTargetInterface/>
  <NoSuchTargetInterface name="Ghost"/>
  <ARMGenericTargetInterface name="Foreign" host="WINDOWS" DLLFileName="x"/>
</objects>
)";

QStringList menuTexts(QMenu *menu, bool enabledOnly = false)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && (!enabledOnly || action->isEnabled()))
            texts << action->text();
    return texts;
}

// Enters the name into the next file dialog and accepts it; `then` runs after, for what follows.
void chooseFile(const QString &name, std::function<void()> then = {})
{
    closeWhenShown([name, then](QWidget *shown) {
        auto *chooser = qobject_cast<QFileDialog *>(shown);
        ASSERT_NE(chooser, nullptr);
        enterFileName(chooser, name);
        if (then)
            then();
        QMetaObject::invokeMethod(chooser, "accept");
    });
}

PropertyValue *propertyNamed(TargetInterface *target, const QString &name)
{
    std::vector<PropertyValue *> values;
    target->properties(values);
    for (PropertyValue *value : values)
        if (value->propertyClass() && value->propertyClass()->name() == name)
            return value;
    return nullptr;
}
} // namespace

class TargetWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window.reset();
        // The installation with a default file of the test's own: the rest is the real one. Its
        // folder is found from the program's own, so that one holds links, not a link.
        const QDir real(QStringLiteral(QUENMARK_INSTALL_DIR));
        for (const QString &entry : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != QLatin1String("targets") && entry != QLatin1String("bin"))
                QFile::link(real.filePath(entry), install.filePath(entry));
        QDir().mkpath(install.filePath("bin"));
        const QDir realBin(real.filePath("bin"));
        for (const QString &entry : realBin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QFile::link(realBin.filePath(entry), install.filePath("bin/" + entry));
        QDir().mkpath(install.filePath("targets"));
        writeTestFile(install, "targets/targets.xml", kDefaults);
        QTx::setInstallDirectories(install.filePath("bin/halvane"), 1);
        // The user's list is kept across tests of one program like any setting the options never show.
        setSetting("Target/Targets", QString());
        setSetting("Target/Initialised Targets", QString());
        // The simulator's memory and libraries, as start-up names them.
        macros.setMacro("CorvelDir", QUENMARK_INSTALL_DIR, QString());
        arm = std::make_unique<ARMHalvaneWindow>(&macros, QString(), true);
        // The actions' texts and the tool strip come from the GUI definition.
        ASSERT_TRUE(GUIBuilder::loadGuiFile(strings, nullptr, QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
        StringProvider::setGlobal(&strings);
        targets = new TargetWindow(QStringLiteral("&Targets"), QIcon(), "TargetsWindow", arm.get(),
                                   "$ide_targets_window");
        targetWindow = targets;
    }

    void TearDown() override
    {
        if (arm && arm->connectedTargetInterface())
            arm->connectTargetInterface(nullptr, false, nullptr, QString());
        arm.reset();
        StringProvider::setGlobal(nullptr);
        QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
        MainWindowTest::TearDown();
    }

    QStringList names() const
    {
        QStringList shown;
        for (TargetInterfaceListViewItem *item : targets->items())
            shown << item->text(0) + (item->isFavorite() ? "*" : "");
        return shown;
    }

    TargetInterfaceListViewItem *row(const QString &name) const
    {
        for (TargetInterfaceListViewItem *item : targets->items())
            if (item->text(0) == name)
                return item;
        return nullptr;
    }

    QString stored(const char *key) { return settings.builtinValue(QLatin1String(key))->value(); }

    int kindIndex(const char *className)
    {
        const auto &kinds = arm->targetInterfaceFactory()->kinds();
        for (size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i].className == QLatin1String(className))
                return int(i);
        return -1;
    }

    TargetInterfaceListViewItem *rowOfClass(const char *className) const
    {
        for (TargetInterfaceListViewItem *item : targets->items())
            if (item->className() == QLatin1String(className))
                return item;
        return nullptr;
    }

    QTemporaryDir install;
    GUIStringTable strings;
    std::unique_ptr<ARMHalvaneWindow> arm;
    TargetWindow *targets = nullptr;
};

TEST_F(TargetWindowTest, TheDefaultTargetsAreMergedOnceAndTheListIsKeptInTheSettings)
{
    targets->load();
    // Favourites first, then by name; an unnamed element keeps the factory's name for its class.
    EXPECT_EQ(names(), (QStringList{"ARM Simulator*", "GDB Server"}));
    EXPECT_EQ(stored("Target/Initialised Targets"),
              "ARM Simulator;ARMGdbServerTargetInterface;Ghost;Foreign");

    // The user deletes a default target and renames another: neither comes back.
    targets->listView()->setCurrentItem(row("GDB Server"));
    QString asked;
    answer("&Yes", &asked);
    targets->del();
    EXPECT_EQ(asked, "Are you sure you want to delete GDB Server?|");
    row("ARM Simulator")->setText(0, "My Simulator");
    targets->itemRenamed(row("My Simulator"), 0);
    targets->load();
    EXPECT_EQ(names(), (QStringList{"My Simulator*"}));

    // A default added to the installation later is merged at the next load, once.
    writeTestFile(install, "targets/targets.xml",
                  QByteArray(kDefaults).replace("</objects>", "  <ARMSimulatorTargetInterface name=\"Second\"/>\n"
                                                              "</objects>"));
    targets->load();
    targets->load();
    EXPECT_EQ(names(), (QStringList{"My Simulator*", "Second"}));

    // Restoring the defaults forgets the user's list and the record of merged targets.
    answer("&Yes", &asked);
    targets->restoreDefaultTargets();
    EXPECT_EQ(names(), (QStringList{"ARM Simulator*", "GDB Server", "Second"}));
}

TEST_F(TargetWindowTest, PropertyValuesAreWrittenEscapedTwiceAndReadBack)
{
    targets->load();
    targets->newTarget(kindIndex("GenericFT2232TargetInterface"));
    TargetInterfaceListViewItem *probe = rowOfClass("GenericFT2232TargetInterface");
    ASSERT_NE(probe, nullptr);
    PropertyValue *pid = propertyNamed(probe->target(), "usbPid");
    ASSERT_NE(pid, nullptr);
    pid->setValue("0x1<2&3");
    targets->save();

    const QString text = stored("Target/Targets");
    EXPECT_TRUE(text.contains("usbPid=\"0x1&amp;lt;2&amp;amp;3\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("name=\"ARM Simulator\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("favorite=\"Yes\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("favorite=\"No\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("DOCTYPE"));
    // Only values other than the default are written.
    EXPECT_FALSE(text.contains("usbVid")) << text.toStdString();

    // Loading makes new targets from the stored text.
    const QString name = probe->text(0);
    TargetInterface *before = probe->target();
    targets->load();
    TargetInterfaceListViewItem *reread = row(name);
    ASSERT_NE(reread, nullptr);
    EXPECT_NE(reread->target(), before);
    ASSERT_NE(propertyNamed(reread->target(), "usbPid"), nullptr);
    EXPECT_EQ(propertyNamed(reread->target(), "usbPid")->value(), "0x1<2&3");
}

TEST_F(TargetWindowTest, TheSelectedTargetShowsInThePropertiesWindowAndItsDialog)
{
    propertiesWindow = new PropertiesWindow(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow",
                                            arm.get(), "$ide_properties_window");
    targets->load();
    targets->newTarget(kindIndex("GenericFT2232TargetInterface"));
    TargetInterfaceListViewItem *probe = rowOfClass("GenericFT2232TargetInterface");
    ASSERT_NE(probe, nullptr);
    targets->listView()->setCurrentItem(probe);
    targets->targetSelectionChanged();
    EXPECT_TRUE(targets->action(TargetWindow::TargetProperties)->isEnabled());
    ASSERT_EQ(propertiesWindow->ownerKey(), "target-properties");
    EXPECT_EQ(propertiesWindow->propertyView()->columnText(0), "Target Properties");

    // An edit in the properties window reaches the target and is saved at once.
    PropertyValue *shownPid = nullptr;
    for (PropertyValue *value : *propertiesWindow->shownList())
        if (value->propertyClass()->name() == "usbPid")
            shownPid = value;
    ASSERT_NE(shownPid, nullptr);
    shownPid->setPropertyValue("0x6011");
    EXPECT_EQ(propertyNamed(probe->target(), "usbPid")->value(), "0x6011");
    EXPECT_TRUE(stored("Target/Targets").contains("usbPid=\"0x6011\"")) << stored("Target/Targets").toStdString();

    QString caption;
    ModalSteps steps({[&](QWidget *dialog) {
        caption = dialog->windowTitle();
        EXPECT_NE(qobject_cast<SimplePropertiesDialog *>(dialog), nullptr);
        static_cast<QDialog *>(dialog)->reject();
    }});
    targets->action(TargetWindow::TargetProperties)->activate();
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(caption, "Target Properties");
    delete propertiesWindow;
}

TEST_F(TargetWindowTest, UnreadableDefinitionsAreReportedAndTheStoredTextIsKept)
{
    settings.builtinValue("Target/Targets")->setValue("<objects><broken");
    try {
        targets->load();
        ADD_FAILURE() << "no exception";
    } catch (const HException &e) {
        const QString message = QString::fromStdString(e.message);
        EXPECT_TRUE(message.contains(" file:<objects><broken line: ")) << e.message;
    }
    EXPECT_TRUE(targets->items().isEmpty());
    EXPECT_EQ(stored("Target/Targets"), "<objects><broken");
    EXPECT_FALSE(targets->isLoadingDefinitions());
}

TEST_F(TargetWindowTest, ExportAndImportKeepEveryTargetAndDuplicateNames)
{
    targets->load();
    const QString file = install.filePath("exported.xml");
    targets->exportDefinitionsTo(file);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(exported.readAll().startsWith("<!DOCTYPE Halvane_Target_Definition_File>"));

    // Importing replaces the list; the same file twice adds every target twice.
    chooseFile(file);
    targets->importTargetDefinitions();
    targets->importDefinitionsFrom(file);
    EXPECT_EQ(names(), (QStringList{"ARM Simulator*", "ARM Simulator*", "GDB Server", "GDB Server"}));
    // "yes" is not "Yes".
    writeTestFile(install, "lower.xml",
                  "<!DOCTYPE Halvane_Target_Definition_File><objects>"
                  "<ARMSimulatorTargetInterface name=\"Lower\" favorite=\"yes\"/></objects>");
    targets->importDefinitionsFrom(install.filePath("lower.xml"));
    EXPECT_FALSE(row("Lower")->isFavorite());
    // A file of another document type is refused with the reason.
    writeTestFile(install, "other.xml", "<!DOCTYPE Other><objects/>");
    EXPECT_THROW(targets->importDefinitionsFrom(install.filePath("other.xml")), HException);

    // Answering No to the overwrite question writes nothing.
    writeTestFile(install, "exported.xml", "kept");
    QString asked;
    chooseFile(file, [&asked] { answer("&No", &asked); });
    targets->exportTargetDefinitions();
    EXPECT_EQ(asked, "Are you sure you want to overwrite the existing file?|");
    QFile again(file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "kept");
}

TEST_F(TargetWindowTest, PastingCopiesTheCopiedTargetsCurrentValuesUnderANewName)
{
    targets->load();
    targets->newTarget(kindIndex("GenericFT2232TargetInterface"));
    TargetInterfaceListViewItem *original = rowOfClass("GenericFT2232TargetInterface");
    ASSERT_NE(original, nullptr);
    const QString name = original->text(0);
    propertyNamed(original->target(), "usbPid")->setValue("0x1111");
    targets->listView()->setCurrentItem(original);
    targets->copy();
    // The clipboard holds the target's own values: a change after the copy is pasted too.
    propertyNamed(original->target(), "usbPid")->setValue("0x2222");
    targets->paste();
    TargetInterfaceListViewItem *pasted = row("Copy Of " + name);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->target()->targetName(), "Copy Of " + name);
    EXPECT_EQ(propertyNamed(pasted->target(), "usbPid")->value(), "0x2222");
    EXPECT_TRUE(stored("Target/Targets").contains("Copy Of " + name));
}

TEST_F(TargetWindowTest, TheCommandsAndTheContextMenuFollowTheConnection)
{
    // Without targets the menu offers new targets, a paste with nothing copied and the admin menu.
    std::unique_ptr<CorvelPopupMenu> empty(targets->contextMenuFor(nullptr));
    EXPECT_EQ(menuTexts(empty.get()), (QStringList{"&New Target Interface", "&Paste", "&Admin"}));
    EXPECT_EQ(menuTexts(empty.get(), true), (QStringList{"&New Target Interface", "&Admin"}));

    targets->load();
    TargetInterfaceListViewItem *simulator = row("ARM Simulator");
    targets->listView()->setCurrentItem(simulator);
    targets->targetSelectionChanged();
    EXPECT_TRUE(targets->action(TargetWindow::TargetConnectSelected)->isEnabled());
    EXPECT_EQ(targets->action(TargetWindow::TargetConnectSelected)->menuText(), "&Connect ARM Simulator");
    EXPECT_FALSE(targets->action(TargetWindow::TargetDisconnectConnected)->isEnabled());

    // Without a project the simulator has no memory to simulate: the failure is shown, nothing connects.
    QString failure;
    answer("OK", &failure);
    targets->connectSelectedTargetInterface();
    EXPECT_EQ(failure, "Memory Simulation Filename project property not set|");
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_EQ(simulator->adornmentText(0, 0), "");

    // The example's active project names the memory: the simulator connects for it.
    QTemporaryDir example;
    copyExampleTo(example.path());
    new ProjectWindow(arm.get());
    arm->openSolution(example.filePath("hello.duz"), true);
    arm->setActiveProject("Hello");
    failure.clear();
    answer("OK", &failure);
    targets->connectSelectedTargetInterface();
    EXPECT_EQ(failure, "") << failure.toStdString();
    ASSERT_EQ(arm->connectedTargetInterface(), simulator->target());
    EXPECT_EQ(simulator->adornmentText(0, 0), "Connected");
    EXPECT_FALSE(targets->action(TargetWindow::TargetConnectSelected)->isEnabled());
    EXPECT_TRUE(targets->action(TargetWindow::TargetDisconnectConnected)->isEnabled());
    EXPECT_EQ(targets->action(TargetWindow::TargetDisconnectConnected)->menuText(), "&Disconnect ARM Simulator");
    std::unique_ptr<CorvelPopupMenu> menu(targets->contextMenuFor(simulator));
    const QStringList enabled = menuTexts(menu.get(), true);
    EXPECT_FALSE(enabled.contains("De&lete"));
    EXPECT_FALSE(enabled.contains("Rena&me"));
    EXPECT_TRUE(enabled.contains("&Copy"));
    EXPECT_TRUE(menuTexts(menu.get()).contains("Forget &Favorite"));
    EXPECT_EQ(targets->findTarget("ARM Simulator"), simulator->target());

    targets->disconnectConnectedTargetInterface();
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(simulator->target()->connected());
    EXPECT_TRUE(targets->action(TargetWindow::TargetConnectSelected)->isEnabled());

    // Forgetting the favourite moves the row into name order.
    targets->toggleFavorite();
    EXPECT_EQ(names(), (QStringList{"ARM Simulator", "GDB Server"}));
}

TEST_F(TargetWindowTest, DockSiteAndSessionAttributes)
{
    EXPECT_EQ(targets->defaultDockSite("Standard"), "*DockRightMiddle");
    EXPECT_EQ(targets->defaultDockSite("Debug"), "DockRightMiddle");
    QDomDocument document;
    QDomElement element = document.createElement("TargetWindow");
    element.setAttribute("programFileName", "/tmp/app.hex");
    targets->restoreSession(document, element, QString());
    QDomElement saved = document.createElement("TargetWindow");
    targets->saveSession(document, saved, QString());
    EXPECT_EQ(saved.attribute("programFileName"), "/tmp/app.hex");
    EXPECT_TRUE(saved.hasAttribute("programAction"));
}
