/*
 * Builds the dialog, turns the dump into report text and mails that text on request. The work
 * starts from dumpPath: reportText joins the system description, the user's words and the result
 * of dumpSections, and sendReportClicked mails the text and removes the dump once the server has
 * accepted it. The text is put together at the click, so it holds the description as it stands at
 * that moment. Both buttons end the dialog with result 0, so the result does not tell sending from
 * declining.
 */
#include "CrashSend.h"

#include "CrashReportText.h"

#include <minidump/StackReport.h>
#include <symbols/SymbolArchive.h>

#include <gui/dialogs/MessageBoxShield.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/labels/CorvelLabel.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/paint/FillStyle.h>

#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const int CriticalShield = 3;

// An empty body gives no section at all, not even its heading. Otherwise the heading is underlined
// to its own length, so "Log" stands over three dashes, and the leading line break sets the
// section off from the text before it.
QString section(const QString &heading, const QString &body)
{
    return body.isEmpty() ? QString()
                          : QLatin1Char('\n') + heading + QLatin1Char('\n') + QString(heading.size(), QLatin1Char('-'))
                                + QLatin1Char('\n') + body;
}

} // namespace

CrashSend::CrashSend(const QString &dumpPath, QWidget *parent)
    : CorvelDialog(parent, nullptr, true, nullptr, QSize(-1, -1)), dumpPath(dumpPath)
{
    setCaption(QStringLiteral("Crash Reporter"));
    setHeader(QStringLiteral("We're Sorry"));
    headerLabel()->setFillStyle(FillStyle(48));
    headerLabel()->setIcon(messageBoxShield(CriticalShield));

    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(10);
    const QString name = QString::fromLatin1(corvelBrandingName());
    auto *text = new CorvelLabel(
        QStringLiteral("<p>") + name
            + QStringLiteral(" has encountered a problem and needs to close.</p><p>If you are not using the latest "
                             "release, please consider upgrading as the problem may already<br/>have been fixed.</p>"
                             "<p>Clicking <b>Send Error Report</b> will send us details of the crash in order to help "
                             "us fix the problem<br/>in future releases.</p><p>If possible, please describe below the "
                             "steps required to reproduce the crash:</p>"),
        mainFrame(), nullptr);
    // The stretch of 100 against the editor's 0 gives spare height to this text, while the editor
    // keeps its fixed height.
    layout->addWidget(text, 100);
    description = new QTextEdit(mainFrame());
    description->setFixedHeight(100);
    layout->addWidget(description, 0);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // The expanding spacer takes up the free width and so pushes both buttons to the end of the
    // row.
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    send = new QPushButton(QStringLiteral("&Send Error Report"), mainFrame());
    dontSend = new QPushButton(QStringLiteral("&Don't Send"), mainFrame());
    buttons->addWidget(send);
    buttons->addWidget(dontSend);
    layout->addLayout(buttons);
    connect(send, &QPushButton::clicked, this, &CrashSend::sendReportClicked);
    connect(dontSend, &QPushButton::clicked, this, &CrashSend::closeClicked);
}

// A missing dump, a missing symbol file and an HException from the processing all become lines of
// the Errors section, so there is a report to send in each of these cases.
QString CrashSend::dumpSections(bool &dumpExisted) const
{
    QString crashInfo, errors, log;
    dumpExisted = QFileInfo::exists(dumpPath);
    if (dumpExisted) {
        crashInfo = QStringLiteral("ID: ") + QFileInfo(dumpPath).baseName() + QStringLiteral("\n\n");
        try {
            SymbolArchive archive;
            const QString path = QTx::installDirectory() + QStringLiteral("/bin/symbols.sym");
            // Without the symbol file the dump is still processed, with an archive that was never
            // opened.
            if (QFileInfo::exists(path))
                archive.open(path);
            else
                errors += path + QStringLiteral(" not found\n");
            processDump(dumpPath, &archive, crashInfo, log, errors);
        } catch (const HException &e) {
            errors += QStringLiteral("Report Generation Error: ") + QString::fromStdString(e.message)
                      + QLatin1Char('\n');
        }
    } else {
        errors += QStringLiteral("Dump file '") + dumpPath + QStringLiteral("' does not exist\n");
    }
    return section(QStringLiteral("Crash Info"), crashInfo) + section(QStringLiteral("Errors"), errors)
           + section(QStringLiteral("Log"), log);
}

QString CrashSend::reportText(bool &dumpExisted) const
{
    QString text = systemReportText() + QStringLiteral("Dump File Path: ") + dumpPath + QLatin1Char('\n');
    const QString userText = description->toPlainText();
    if (!userText.isEmpty())
        text += QStringLiteral("\nDescription\n-----------\n") + userText + QLatin1Char('\n');
    return text + dumpSections(dumpExisted);
}

void CrashSend::sendReportClicked()
{
    bool dumpExisted = false;
    const QString text = reportText(dumpExisted);
    try {
        // The dump goes only after an accepted mail, and only if it was there when the report was
        // made; after a failed sending it stays on disk.
        if (sendCrashReport(text, reportMailPort, reportServer()) && dumpExisted)
            QTx::removeFile(dumpPath);
    } catch (const HException &) {
    }
    // Reached after success, refusal and HException alike, so the dialog closes in each case.
    done(0);
}

void CrashSend::closeClicked()
{
    done(0);
}
