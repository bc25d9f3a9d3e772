// Build marks in the margin and the diagnostic pop-up.
#include "CodeEdit.h"
#include "EditorSettingValue.h"

#include <buttons/CorvelToolButton.h>
#include <frames/WidgetStrip.h>
#include <labels/TextIconLabel.h>
#include <log/BuildLog.h>
#include <log/BuildLogItem.h>
#include <paint/FillStyle.h>

#include <QBoxLayout>
#include <QFileInfo>

#include <algorithm>
#include <climits>

// Build marks and the diagnostic pop-up -----------------------------------------------------------------

namespace {
// Shared by all editors and not owned here: nothing in this code deletes the log, so it has to
// stay alive while it is set. Null means there are no build marks.
const BuildLog *sharedBuildLog = nullptr;
}

void CodeEditProgramWide::setBuildLog(const BuildLog *log)
{
    sharedBuildLog = log;
}

void CodeEdit::updateBuildAnnotations()
{
    updateBuildMarks();
}

void CodeEdit::updateBuildMarks()
{
    showDiagnosticPopup();
    // The marks the log asks for first, so that lines whose marks stay the same cause no repaint.
    QVector<quint32> wanted(lines.lineCount(), 0u);
    // Without a log or a file name the wanted marks stay 0, and the loop below then takes old
    // marks off the lines.
    if (sharedBuildLog && !fileName.isEmpty()) {
        const QString path = QFileInfo(fileName).absoluteFilePath();
        for (const BuildLogItem *item : sharedBuildLog->locations()) {
            const Bookmark mark = item->bookmark();
            if (mark.line() <= 0 || mark.line() > wanted.size() || QFileInfo(mark.url()).absoluteFilePath() != path)
                continue;
            const int kind = item->kind();
            // Marks are combined, not replaced: a line with a warning and an error carries both
            // bits. Kinds below 2 add nothing.
            wanted[mark.line() - 1] |= kind == 3   ? quint32(CodeEditLine::WarningMark)
                                     : kind > 3  ? quint32(CodeEditLine::ErrorMark)
                                     : kind == 2 ? quint32(CodeEditLine::NoteMark)
                                                 : 0u;
        }
    }
    bool changed = false;
    int index = 0;
    for (CodeEditLine *line = lines.firstLine(); line; line = lines.nextLine(), ++index) {
        // Only the build bits are exchanged; the other flags of the line, such as its bookmark,
        // pass through unchanged.
        const quint32 flags = (line->flags & ~quint32(CodeEditLine::BuildMarks)) | wanted.value(index);
        changed = changed || flags != line->flags;
        line->flags = flags;
    }
    if (changed) {
        repaintViewScrollBars();
        requestRepaint();
    }
}

void CodeEdit::showDiagnosticPopup(const BuildLogItem *message)
{
    if (shownDiagnosticPopup) {
        shownDiagnosticPopup->close();
        shownDiagnosticPopup->deleteLater();
        // Reset before the early return below, so a call that only closes the pop-up leaves no
        // pointer to it.
        shownDiagnosticPopup = nullptr;
    }
    // A null message just closes the old pop-up. Kinds below 2 show none, in line with the margin,
    // where they get no mark.
    if (!message || !editorBoolSetting("Text Editor/Enable Popup Diagnostics", true) || message->kind() < 2)
        return;
    auto *strip = new WidgetStrip(nullptr, "DiagnosticPopup", Qt::ToolTip | Qt::FramelessWindowHint);
    strip->setAttribute(Qt::WA_DeleteOnClose);
    // The pop-up must not take the keyboard from the editor while the user types.
    strip->setAttribute(Qt::WA_ShowWithoutActivating);
    strip->setMargin(3);
    strip->setFrameStyle(QFrame::Box | QFrame::Plain);
    strip->setLineWidth(1);
    strip->rowLayout()->setSpacing(3);
    QString text = message->messageText();
    QString badge;
    if (text.endsWith(QLatin1Char(']'))) {
        // A bracketed ending becomes the badge. In "unused x [-Wfoo]" the bracket opens at 9, so
        // the badge is "-Wfoo" and the text is cut to 8 characters, "unused x", which drops the
        // space as well. A message that begins with its only bracket is kept whole.
        const int open = text.lastIndexOf(QLatin1Char('['), text.size() - 2);
        if (open >= 1) {
            badge = text.mid(open + 1, text.size() - open - 2);
            text = text.left(open - 1);
        }
    }
    const int kind = message->kind();
    auto *label = new TextIconLabel(strip, "DiagnosticPopupLabel");
    label->setText(0, text);
    label->setBold(0, editorBoolSetting("Text Editor/Bold Popup Diagnostics", false));
    label->setIconSpacing(3);
    // The icon follows the same split of kinds as the margin marks: 2, 3 and everything above 3.
    label->setIcon(0, gutterPixmap(kind == 2 ? 10 : kind == 3 ? 9 : 8));
    strip->addWidget(label);
    if (!badge.isEmpty()) {
        QFont small = strip->font();
        // The badge is set a tenth smaller than the message: a 10 point font gives 9 points.
        small.setPointSizeF(small.pointSizeF() * 0.9);
        auto *button = new CorvelToolButton(FillStyle(33), FillStyle(33), badge, small, strip);
        button->setObjectName(QStringLiteral("tool-no-background"));
        button->setAutoRaise(true);
        button->setToolTip(QString());
        strip->addWidget(button);
    }
    const CodeEditViewPosition at = bufferToViewPosition(caretPosition());
    const QPoint caretPoint(int(viewPositionX(at, nullptr)), rowY(at.row));
    // The strip has no parent, so it is placed in screen coordinates: 20 pixels right of the caret
    // and 32 above the top of its row.
    strip->move(mapToGlobal(caretPoint) + QPoint(20, -32));
    strip->setFocusPolicy(Qt::NoFocus);
    strip->show();
    shownDiagnosticPopup = strip;
    setFocus(Qt::OtherFocusReason);
}
