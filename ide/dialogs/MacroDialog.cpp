/*
 * Shows macros as "name=value" lines in a column of text boxes and writes one box back. The
 * constructor fills the boxes from three sources: the element's project system, an environment
 * setting and a macro table looked up through the element or the parent widgets. Closing with OK
 * runs accept(), which turns the global box's text into a list for that same environment setting;
 * the other boxes are read-only.
 */
#include "MacroDialog.h"

#include <mainwindow/CorvelWindow.h>
#include <base/core/MacroMaps.h>
#include <base/core/SystemMacros.h>
#include <gui/actions/GuiSettings.h>
#include <gui/frames/CorvelFrame.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QBoxLayout>
#include <QLabel>
#include <QTextEdit>

namespace {

// The constructor reads this setting and accept() stores it, so both must use the same key.
const char kGlobalMacrosKey[] = "Environment/Macros/Global Macros";

QString macroLine(const QString &name, const QString &value)
{
    return name + QLatin1Char('=') + value;
}

// The IDE's macro table: the element's, else the main window's the dialog sits over.
const SystemMacros *macroTable(QWidget *parent, ProjectElement *element)
{
    // The element's own table wins. Otherwise the parent chain is climbed to the nearest
    // CorvelWindow, and a null result leaves the system box empty.
    if (element && element->systemMacros)
        return element->systemMacros;
    for (QWidget *widget = parent; widget; widget = widget->parentWidget())
        if (auto *window = qobject_cast<CorvelWindow *>(widget))
            return window->systemMacros();
    return nullptr;
}

} // namespace

MacroDialog::MacroDialog(QWidget *parent, ProjectElement *element, const QString &configuration)
    : CorvelDialog(parent, "MacrosDialog", true, "Macros Dialog", 80,
                   Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setCaption(tr("Macros"));
    auto *header = new QHBoxLayout(headerFrame());
    header->setContentsMargins(10, 10, 10, 10);
    header->addWidget(
        new QLabel(element ? tr("Build, Global and System macros") : tr("Global and System macros"), headerFrame()));

    // addSection() fetches this layout back from mainFrame() and casts it to QVBoxLayout, so it
    // must be installed before the first section is added.
    auto *body = new QVBoxLayout(mainFrame());
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(0);

    // buildMacrosEdit stays null without an element, so users of that public member have to check
    // it.
    if (element) {
        buildMacrosEdit = addSection(tr("Build macros for ") + StandardProjectSystem::elementName(element) +
                                         QLatin1Char(':'),
                                     true);
        QString text;
        const MacroMap macros = element->projectSystem->getMacros(element, configuration);
        for (auto macro = macros.cbegin(); macro != macros.cend(); ++macro)
            text += macroLine(macro.key(), macro.value()) + QLatin1Char('\n');
        buildMacrosEdit->setPlainText(text);
        buildMacrosEdit->setReadOnly(true);
    }

    globalMacrosEdit = addSection(tr("Global macros:"), true);
    globalMacrosEdit->setAcceptRichText(false);
    // A missing setting shows as an empty box, and accept() then has nothing to store into.
    const EnvironmentPropertyValue *global = environmentSetting(QLatin1String(kGlobalMacrosKey));
    globalMacrosEdit->setPlainText(global ? global->stringListValue().join(QLatin1Char('\n')) : QString());

    systemMacrosEdit = addSection(tr("System macros:"), false);
    QStringList lines;
    if (const SystemMacros *macros = macroTable(parent, element))
        for (auto macro = macros->systemMacroMap.cbegin(); macro != macros->systemMacroMap.cend(); ++macro)
            lines.append(macroLine(macro.key().trimmed(), macro.value()));
    systemMacrosEdit->setPlainText(lines.join(QLatin1Char('\n')));
    systemMacrosEdit->setReadOnly(true);

    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
}

QTextEdit *MacroDialog::addSection(const QString &title, bool spacingAfter)
{
    auto *body = static_cast<QVBoxLayout *>(mainFrame()->layout());
    body->addWidget(new QLabel(title, mainFrame()), 0);
    body->addSpacing(3);
    auto *edit = new QTextEdit(mainFrame());
    edit->setFrameStyle(QFrame::Box | QFrame::Plain);
    edit->setLineWidth(1);
    // The equal stretch of 50 shares spare height evenly among the text boxes, while the titles
    // keep their own height.
    body->addWidget(edit, 50);
    if (spacingAfter)
        body->addSpacing(20);
    return edit;
}

void MacroDialog::accept()
{
    // A line holding ";" stands for several entries, as the setting's own list rules read it.
    const QString text = globalMacrosEdit->toPlainText();
    // Lines are joined with ";" before splitting: "A=1", an empty line and "B=2;C=3" become
    // "A=1;B=2;C=3", which is then taken apart as one list. An empty box leaves the list empty,
    // which clears the setting.
    QStringList entries;
    if (!text.isEmpty())
        entries = splitStringList(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(';')), false);
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(kGlobalMacrosKey)))
        value->setValue(entries);
    CorvelDialog::accept();
}
