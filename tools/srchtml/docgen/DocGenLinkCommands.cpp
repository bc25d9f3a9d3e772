// Links to pages and addresses, pictures, and the program's menus, keys, tips and settings.
#include "DocGen.h"

#include "DocGenPathGuard.h"
#include "EnvironmentPropertyValue.h"
#include "EnvironmentSettings.h"
#include "FileSystemOperations.h"
#include "IconCatalogue.h"
#include "PropertyClass.h"
#include "PropertyValue.h"
#include "PropertyValueList.h"
#include "TextTransforms.h"

#include <QFileInfo>
#include <QImage>
#include <cstdio>

// Writes links, pictures and the names of menus, keys, tips and settings into body as inline HTML.
// Each handler reads its argument from the call's cursor and most look it up: page titles in
// pageTitles, keys and tips in schemeTable, properties in the current environment settings. When a
// lookup finds nothing, the page shows the bare name or a visible error text, and processing goes
// on. Link texts depend on pageTitles, which processMarkupFile fills before the markup is
// processed.
void DocGen::addLinkCommands(CommandTable &table)
{
    for (const char *name : {"xref", "ref", "titleref"})
        table.insert(QLatin1String(name), &DocGen::writeLink);
    table.insert(QStringLiteral("img"), &DocGen::writeImage);
    table.insert(QStringLiteral("icon"), &DocGen::writeIcon);
    table.insert(QStringLiteral("screen"), &DocGen::writeScreen);
    table.insert(QStringLiteral("menu"), &DocGen::writeMenu);
    for (const char *name : {"choose", "Choose", "choosing", "Choosing"})
        table.insert(QLatin1String(name), &DocGen::writeChoose);
    table.insert(QStringLiteral("key"), &DocGen::writeKey);
    table.insert(QStringLiteral("tip"), &DocGen::writeTip);
    table.insert(QStringLiteral("ui"), &DocGen::writeUiTerm);
    table.insert(QStringLiteral("property"), &DocGen::writeProperty);
    table.insert(QStringLiteral("envpage"), &DocGen::writeEnvironmentPage);
}

// The first word is the target and the rest is the link text. With a page "setup" titled "Setting
// Up", the argument "setup#ports" gives a link to setup.htm#ports that reads "Setting Up".
void DocGen::writeLink(DocGenCall &call)
{
    setBlockMode(Paragraph);
    const QString argument = readWordArgument(call.cursor).simplified();
    QString target = argument.section(QLatin1Char(' '), 0, 0);
    QString text = argument.section(QLatin1Char(' '), 1);
    QString anchor;
    const int hash = target.indexOf(QLatin1Char('#'));
    // The anchor is cut off, with its "#", so that the title lookup and the suffix tests see the
    // bare page name; it is put back when the href is written.
    if (hash >= 0) {
        anchor = target.mid(hash);
        target.truncate(hash);
    }
    if (text.isEmpty() && pageTitles.contains(target)) {
        text = pageTitles.value(target);
        if (!target.endsWith(QLatin1String(".htm")))
            target += QLatin1String(".htm");
    }
    // A colon marks a full address, which gets no suffix. For a page without a title the text is
    // taken before ".htm" is added, so the reader sees the name alone.
    if (!target.contains(QLatin1Char(':')) && !target.endsWith(QLatin1String(".htm"))) {
        if (text.isEmpty())
            text = target;
        target += QLatin1String(".htm");
    }
    if (text.isEmpty())
        text = target;
    const bool big = call.command == QLatin1String("titleref");
    if (big)
        body += QLatin1String("<big>");
    body += QLatin1String("<a href=\"") + QTx::escapeXML(target) + anchor + QLatin1Char('"');
    if (target.startsWith(QLatin1String("http:")))
        body += QLatin1String(" target=\"_blank\"");
    body += QLatin1Char('>') + QTx::escapeXML(text) + QLatin1String("</a>");
    if (big)
        body += QLatin1String("</big><br/>");
}

// A picture name without a suffix in its file-name part gets ".png".
static QString withPictureSuffix(const QString &name)
{
    // Only the last part of the path is tested, so a dot in a directory does not count:
    // "v1.2/main" becomes "v1.2/main.png", and "main.gif" stays as it is.
    return QFileInfo(name).fileName().contains(QLatin1Char('.')) ? name : name + QLatin1String(".png");
}

void DocGen::writeImage(DocGenCall &call)
{
    setBlockMode(Paragraph);
    body += QStringLiteral("<img src=\"%1\" />").arg(withPictureSuffix(readWordArgument(call.cursor)));
}

void DocGen::writeIcon(DocGenCall &call)
{
    setBlockMode(Paragraph);
    const QString name = readWordArgument(call.cursor);
    const QString file = name + QLatin1String(".png");
    const QImage picture = iconImage(name);
    // The icon is saved only if it was found and the path guard accepts its file name. The
    // directory is made first, because QImage::save does not create one. The img element is
    // written in either case.
    if (!picture.isNull() && DocGenPathGuard::admit(file)) {
        QTx::makeDirectory(outputDirectory + QLatin1String("/images"));
        picture.save(outputDirectory + QLatin1String("/images/") + file, "PNG");
    }
    body += QStringLiteral("<img src=\"images/%1\" />").arg(file);
}

// The first word names the picture and the rest is its alternative text: "main Main window" gives
// main.png with the alt text "Main window". Without further words the alt attribute is left out.
void DocGen::writeScreen(DocGenCall &call)
{
    setBlockMode(Paragraph);
    const QString argument = readWordArgument(call.cursor).simplified();
    const QString file = withPictureSuffix(argument.section(QLatin1Char(' '), 0, 0));
    const QString alternative = argument.section(QLatin1Char(' '), 1);
    if (alternative.isEmpty())
        body += QStringLiteral("<img class=\"screen\" src=\"%1\" />").arg(file);
    else
        body += QStringLiteral("<img class=\"screen\" src=\"%1\" alt=\"%2\"/>").arg(file, alternative);
}

void DocGen::writeMenu(DocGenCall &call)
{
    setBlockMode(Paragraph);
    const QString argument = readWordArgument(call.cursor);
    QString path = argument;
    // An argument with ">" is already a full menu path and is shown as written. Any other is
    // looked up, and if that fails a message goes to stderr and the argument itself is shown.
    if (!argument.contains(QLatin1Char('>'))) {
        path = menuPath(argument);
        if (path.isEmpty()) {
            fprintf(stderr, "\\menu Can't find %s\n", argument.toLocal8Bit().constData());
            path = argument;
        }
    }
    body += QLatin1String("<b>") + QTx::escapeXML(path) + QLatin1String("</b>");
}

void DocGen::writeChoose(DocGenCall &call)
{
    const QString &menuPhrase = call.command;
    // The key wording follows the case and form of the command: "choose" gives "press" and
    // "Choosing" gives "Pressing".
    QString keyPhrase = menuPhrase.startsWith(QLatin1Char('C')) ? QStringLiteral("Press") : QStringLiteral("press");
    if (menuPhrase.endsWith(QLatin1String("ing")))
        keyPhrase = keyPhrase + QLatin1String("ing");
    body += chooseText(readWordArgument(call.cursor), menuPhrase, keyPhrase);
}

void DocGen::writeKey(DocGenCall &call)
{
    setBlockMode(Paragraph);
    const QString name = readWordArgument(call.cursor);
    // A missing entry and an empty one both give an empty string, and the name is then shown
    // instead.
    const QString key = schemeTable.value(name + QLatin1String(".key"));
    // A scheme entry is decoded XML text, so it is escaped to show as written; the name is the author's.
    body += QLatin1String("<b>") + (key.isEmpty() ? name : QTx::escapeXML(key)) + QLatin1String("</b>");
}

void DocGen::writeTip(DocGenCall &call)
{
    setBlockMode(Paragraph);
    const QString name = readWordArgument(call.cursor);
    const QString tip = schemeTable.value(name + QLatin1String(".tip"));
    // A missing tip shows up in the page itself, with its name, instead of stopping the run.
    body += tip.isEmpty() ? QLatin1String("<b>***ERROR NO TIP*** ") + name + QLatin1String("</b>") : QTx::escapeXML(tip);
}

void DocGen::writeUiTerm(DocGenCall &call)
{
    setBlockMode(Paragraph);
    body += QLatin1String("<b>") + QTx::escapeXML(readWordArgument(call.cursor)) + QLatin1String("</b>");
}

void DocGen::writeProperty(DocGenCall &call)
{
    const QString name = readWordArgument(call.cursor);
    EnvironmentSettings *settings = EnvironmentSettings::current();
    // Without current settings every property counts as unknown and is written in red.
    EnvironmentPropertyValue *value = settings ? settings->findValue(name) : nullptr;
    if (value)
        body += QLatin1String("<b>") + QTx::escapeXML(value->propertyClass()->shortDescription()) + QLatin1String("</b>");
    else
        body += QLatin1String("<font color=\"red\">Unknown property ") + QTx::escapeXML(name) + QLatin1String("</font>");
}

void DocGen::writeEnvironmentPage(DocGenCall &call)
{
    const QString page = readWordArgument(call.cursor);
    body += QLatin1String("<table bgcolor=\"#f0f0f0\" width=\"100%\" cellpadding=\"2\" cellspacing=\"0\" border=\"0\" cols=\"200pt 200pt\">\n"
                          "<tr><td valign=\"center\" bgcolor=\"#cccccc\"><b>Property</b></td> <td valign=\"center\" bgcolor=\"#cccccc\"><b>Description</b></td></tr>\n");
    EnvironmentSettings *settings = EnvironmentSettings::current();
    // The null pointer covers both missing settings and a page that is not found; the table then
    // has its header row only.
    if (const PropertyValueList *values = settings ? settings->pageValues(page) : nullptr) {
        for (const PropertyValue *value : *values) {
            const PropertyClass *type = value->propertyClass();
            // Passing the four strings in one call replaces the markers in a single pass, so a
            // "%1" inside a description is left alone.
            body += QStringLiteral("<tr><td>%1<small><tt>%2</tt>&nbsp;&ndash;&nbsp;%3</small></td><td>%4</td></tr>\n")
                        .arg(type->shortDescription(), type->name(), QString::number(type->type()), type->longDescription());
        }
    }
    body += QLatin1String("</table>");
}
