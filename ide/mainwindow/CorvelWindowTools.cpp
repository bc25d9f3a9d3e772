// Tools, file comparison and instance messages: the user's tools file, the text and binary
// comparisons, and the files a second start of the IDE hands over.
#include "CorvelWindow.h"

#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/core/SystemMacros.h>
#include <base/loadfile/BinaryLoadFile.h>
#include <editor/widget/CodeEdit.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/packages/PackageSystem.h>
#include <settings/FileType.h>
#include <ide/tools/BinaryEditorTool.h>
#include <ide/tools/CodeEditorTool.h>
#include <ide/tools/CodeFormatterTool.h>
#include <ide/tools/DefaultBrowserTool.h>
#include <ide/tools/DiffDocument.h>
#include <ide/tools/DisassemblerTool.h>
#include <ide/tools/ExternalEditorTool.h>
#include <ide/tools/PreprocessorTool.h>
#include <ide/tools/ShowDefinesTool.h>
#include <ide/tools/SyntaxCheckerTool.h>
#include <ide/tools/VerifyDiffDialog.h>

#include <QFileDialog>
#include <QFileInfo>

#include <functional>

// An empty result means the user cancelled, and binaryCompare relies on that. A replacement
// function must keep to the same rule.
std::function<QString(QWidget *parent)> CorvelWindowToolLists::askOpenFileName = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QString());
};

// The text passes through two levels of escaping. A doubled backslash here is a single one in the
// file, and the ampersand and quote entities become plain characters only when the XML is read.
QString CorvelWindowToolLists::defaultToolsText()
{
    return QStringLiteral(
        "<tools>\n"
        "\n"
        "  <!-- PC-lint - https://pclintplus.com/ -->\n"
        "\n"
        "  <if host_os=\"win\">\n"
        "    <item name=\"Tool.PClint\">\n"
        "      <menu>&amp;PC-lint (Unit Check)</menu>\n"
        "      <text>PC-lint (Unit Check)</text>\n"
        "      <tip>Run a PC-lint unit checkout on the selected file or folder</tip>\n"
        "      <key>Ctrl+L, Ctrl+P</key>\n"
        "      <match>*.c;*.cpp</match>\n"
        "      <message>Linting</message>\n"
        "      <commands>\n"
        "        &quot;$(LINTDIR)/lint-nt&quot; -v -incvar(__Zuvik_ARM) -i$(LINTDIR)/lnt co-gcc.lnt $(DEFINES) "
        "$(INCLUDES) -D__GNUC__ -u -b +macros +macros -w2 -e537 +fie +ffn -width(0,4) -hF1 "
        "&quot;-format=%f:%l:%C:\\s%t:\\s%m [-e%n]&quot; &quot;$(InputPath)&quot;\n"
        "      </commands>\n"
        "    </item>\n"
        "  </if>\n"
        "\n"
        "</tools>\n");
}

void CorvelWindow::openToolsDotXML()
{
    const QString path = systemMacros()->replaceMacros(MacroMap(), QStringLiteral("$(CorvelUserDir)/tools.xml"), true, true);
    // An existing file is only opened, so the user's own tools are never overwritten with the
    // default text.
    if (QFileInfo::exists(path)) {
        openFile(Path(path), 0);
        return;
    }
    CodeEdit *edit = createCodeEdit();
    // The path has to be set before save(), which takes no file name of its own.
    edit->setFilePath(Path(path), true);
    edit->setText(defaultToolsText());
    edit->save();
    addEditorWindow(edit, nullptr);
    focusWindow(edit);
    updateEditInfo(edit);
}

void CorvelWindow::createTools()
{
    // A name without an icon gives an empty pixmap, so a gap in the catalogue does not stop the
    // tool from being made.
    const auto icon = [](const char *name) {
        const QIcon *known = iconPixmap(QLatin1String(name));
        return known ? known->pixmap(16) : QPixmap();
    };
    // The order here is the order in the Open With menu, because offerTools walks the list from
    // front to back. The formatter and the syntax checker are looked up by type, so moving them
    // does not affect those lookups.
    tools = {new DisassemblerTool(icon("ViewBase16"), this, "Tool.Disassembler"),
             new CodeEditorTool(icon("Page"), this, "Tool.CodeEditor"),
             new BinaryEditorTool(icon("BinaryEditTextHex"), this, "Tool.BinaryEditor"),
             new ExternalEditorTool(icon("FileOpen"), this, "Tool.ExternalEditor"),
             new DefaultBrowserTool(icon("Browser"), this, "Tool.SystemWebBrowser"),
             new PreprocessorTool(QPixmap(), this, "Tool.Preprocessor"),
             new ShowDefinesTool(QPixmap(), this, "Tool.ShowDefines"),
             new SyntaxCheckerTool(QPixmap(), this, "Tool.SyntaxChecker"),
             new CodeFormatterTool(QPixmap(), this, "Tool.CodeFormatter")};
}

namespace {
// Empties the menu, gives each tool its input and adds the tools that are then enabled, in order.
void offerTools(CorvelPopupMenu *menu, std::initializer_list<const QList<Tool *> *> lists,
                const std::function<void(Tool *)> &setInput)
{
    menu->clear();
    for (const QList<Tool *> *list : lists)
        for (Tool *tool : *list) {
            // The input comes before the isEnabled() test, since the test is meant to answer for
            // this input and not for the one of the previous opening. A tool that is not enabled
            // is left out of the menu altogether.
            setInput(tool);
            if (tool->isEnabled())
                tool->addTo(menu);
        }
}
}

// Remembers the element as the target and resets the location, as the other overload does the
// reverse. At most one of the two is therefore in force, which openWithMenuAboutToShow relies on.
// A null element makes the next opening fall back to the empty location.
void CorvelWindow::fillOpenWithMenu(ProjectElement *element)
{
    contextElement = element;
    contextLocation = Bookmark();
    const QString configuration = buildConfiguration();
    offerTools(openWithMenu, {&tools, &externalTools},
               [&](Tool *tool) { tool->setElement(element, configuration); });
}

// Clearing contextElement matters here: if an old element stayed, the next opening would choose it
// over this location.
void CorvelWindow::fillOpenWithMenu(const Bookmark &location)
{
    contextElement = nullptr;
    contextLocation = location;
    offerTools(openWithMenu, {&tools, &externalTools}, [&](Tool *tool) { tool->setBookmark(location); });
}

// Refills the menu for the remembered target, so that tools are tested again at each opening. The
// location is passed as a copy because the callee takes a reference and assigns it to
// contextLocation, the very field it would otherwise refer to.
void CorvelWindow::openWithMenuAboutToShow()
{
    // The target is what the project explorer or an editor made current last.
    if (contextElement)
        fillOpenWithMenu(contextElement);
    else
        fillOpenWithMenu(Bookmark(contextLocation));
}

// Appends to whatever the menu already holds. Unlike offerTools, it neither clears the menu nor
// sets an input nor leaves out disabled entries.
void CorvelWindow::fillSearchWithMenu(QWidget *menu)
{
    for (Tool *provider : searchProviders)
        provider->addTo(menu);
}

bool CorvelWindow::hasWebSearchActions() const
{
    return hasSearchProviders();
}

void CorvelWindow::addWebSearchActions(QMenu *menu) const
{
    for (Tool *provider : searchProviders)
        provider->addTo(menu);
}

// Gives the log of the first formatter in the built-in list, or null when there is none, as before
// createTools has run. Callers must allow for null.
BuildLog *CorvelWindow::codeFormatterLog()
{
    for (Tool *tool : tools)
        if (auto *formatter = qobject_cast<CodeFormatterTool *>(tool))
            return formatter->outputLog();
    return nullptr;
}

// Only the built-in list is searched, not the tools from the tools files. Each checker gets its
// element and the current build configuration before activate(), because activate() itself takes
// no target.
void CorvelWindow::runSyntaxCheckers(ProjectElement *element)
{
    for (Tool *tool : tools)
        if (auto *checker = qobject_cast<SyntaxCheckerTool *>(tool)) {
            checker->setElement(element, buildConfiguration());
            checker->activate();
        }
}

void CorvelWindow::toolDiffClicked()
{
    auto *document = new DiffDocument(this, nullptr, Qt::WindowFlags(0x100000));
    // The document deletes itself when closed, so no pointer to it may be kept past that moment.
    document->setAttribute(Qt::WA_DeleteOnClose);
    if (const QIcon *icon = iconPixmap(QStringLiteral("SourceControlShowDifferences")))
        document->setWindowIcon(*icon);
    document->setWindowTitle(QStringLiteral("File Comparison"));
    addEditorWindow(document, nullptr);
    connect(document, &DiffDocument::message, this, &CorvelWindow::showMessage);
    // The status bar may be null, and connecting to a null receiver fails with a warning at run
    // time.
    if (corvelStatusBar)
        connect(document, &DiffDocument::note, corvelStatusBar, &CorvelStatusBar::note);
}

void CorvelWindow::binaryCompare()
{
    const QString first = askOpenFileName(this);
    // Cancelling either question ends the command before any file is loaded.
    if (first.isEmpty())
        return;
    const QString second = askOpenFileName(this);
    if (second.isEmpty())
        return;
    // Either load throws with the file's name; the first image is freed by its owner then.
    std::unique_ptr<BinaryLoadFile> left(new BinaryLoadFile(first.toLocal8Bit().constData()));
    // The converted name lives only until the end of this statement, so the pointer handed to the
    // constructor is not valid after it.
    std::unique_ptr<BinaryLoadFile> right(new BinaryLoadFile(second.toLocal8Bit().constData()));
    const LoadFileSections &rightSections = right->sections();
    const LoadFileSections &leftSections = left->sections();
    // Declared after both loaders, so it is destroyed before them, and exec() returns only once
    // the dialog is closed. The images behind the two section lists therefore outlast the dialog
    // that shows them.
    VerifyDiffDialog dialog(QFileInfo(first).fileName(), leftSections, QFileInfo(second).fileName(), rightSections, 8,
                            this);
    dialog.exec();
}

// Takes the message as a file path and chooses by its suffix: a solution is opened, a package
// installed, and another file opened only if its type is an editable one. Anything else is
// ignored.
void CorvelWindow::handleMessage(const QString &message)
{
    const QFileInfo file(message);
    const QString suffix = QString::fromLatin1(file.completeSuffix().toLatin1());
    // Case does not count, so "Board.DUZ" is treated as a solution just like "Board.duz".
    auto is = [&suffix](const char *wanted) { return suffix.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0; };
    if (is("duz") || is("olnProject")) {
        openSolution(message, true);
    } else if (is("duq") || is("olnPackage")) {
        QString name = file.baseName();
        PackageSystem::instance().installPackageFile(message, name, true, false, false, false, nullptr);
    } else if (FileType *type = fileTypes().findFileType(Path(message), false)) {
        // The tests run from left to right, so the file is opened only for an editable type, and
        // the log line is written only after a successful opening with bit value 4 set in logMask.
        // A mask of 6 logs, a mask of 3 does not.
        if (type->kind() == FileType::Edit && openFile(Path(message), 0) && (logMask & 4))
            logMessage(nullptr, 1, "Opened %s for another start", message.toUtf8().constData());
    }
    // Reached after every branch, so a message that opened nothing still brings the window to the
    // front.
    raiseAndFocus();
}
