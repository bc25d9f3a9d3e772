// The quick-fix pop-up: which code actions of which diagnostics it lists, with or without their
// positions, where it stands, what activating a fix does to the document, and its context menu.
#include "PopupTestSupport.h"

#include <buffer/CodeEditLine.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <lsp/LanguageServerUri.h>
#include <popups/CodeEditCodeActionListWidget.h>
#include <popups/CodeEditCodeActionListWidgetItem.h>
#include <popups/CodeEditCodeActionPopup.h>
#include <popups/CodeEditToolTip.h>
#include <view/CodeEditView.h>

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using P = CodeEditBufferPosition;

// Every test gets 24 lines such as 'int v3 = x', each without its semicolon, so a fix that appends
// text shows at once in the line it changed.
class CodeEditCodeActionPopupTest : public CodeEditWidgetTest
{
protected:
    void SetUp() override
    {
        CodeEditWidgetTest::SetUp();
        QStringList lines;
        for (int i = 0; i < 24; ++i)
            lines << QStringLiteral("    int v%1 = x").arg(i);
        edit->setLines(lines);
        // actions() turns this path into the URI its edits name, so it must be set before a
        // diagnostic is built.
        edit->setPath(Path(dir.filePath("fixes.c")), false);
    }
    void TearDown() override
    {
        // The pop-up is one shared instance that outlives a test; hidden and cleared here, it
        // brings no rows into the next one.
        if (CodeEditCodeActionPopup *popup = CodeEditCodeActionPopup::instance()) {
            popup->hide();
            popup->clear();
        }
        CodeEditWidgetTest::TearDown();
    }

    // The code actions of a diagnostic: two fixes that end the line, and a refactoring.
    QString actions(int line, const QString &ending) const
    {
        // Read from the member before the next statement declares a local of the same name, which
        // hides it from there on, even in its own initialiser; hence this->edit below.
        const QString uri = LanguageServer::fileNameToUri(edit->path());
        const QString edit = QStringLiteral(R"({"changes":{"%1":[{"range":{"start":{"line":%2,"character":%3},)"
                                            R"("end":{"line":%2,"character":%3}},"newText":"%4"}]}})")
                                 .arg(uri)
                                 .arg(line)
                                 .arg(this->edit->lines.lineText(line).size());
        // One arg() call with three values fills the places in a single pass, so a percent sign in
        // an inserted edit is not taken for a place to fill. With ';' the titles become Add ';'
        // and Add ';;'.
        return QStringLiteral(R"([{"kind":"quickfix","title":"Add '%1'","edit":%2},)"
                              R"({"kind":"quickfix","title":"Add '%1%1'","edit":%3},)"
                              R"({"kind":"refactor","title":"Extract","edit":%2}])")
            .arg(ending, edit.arg(ending), edit.arg(ending + ending));
    }
    // Adds a diagnostic to those set before.
    void diagnose(int line, int column, const QString &codeActions)
    {
        // The line is the key, so a second diagnostic on the same line takes the place of the
        // first.
        diagnostics[line] = {column, codeActions};
        QMap<int, QList<CodeEditLineAnnotation *>> byLine;
        for (auto it = diagnostics.cbegin(); it != diagnostics.cend(); ++it)
            byLine[it.key()] << new CodeEditLineDiagnosticAnnotation(it->first, 3, "expected ';'", 0, it->second);
        edit->lines.lines.setAnnotations(CodeEditLineAnnotation::Diagnostic, byLine);
    }
    QStringList titles() const
    {
        QStringList list;
        CodeEditCodeActionListWidget *actionList = CodeEditCodeActionPopup::instance()->actionList();
        for (int i = 0; i < actionList->count(); ++i)
            list << actionList->item(i)->text();
        return list;
    }
    // The entries of the pop-up's context menu, read while it runs.
    QStringList contextMenuEntries()
    {
        QStringList entries;
        // Queued before the event is sent, because the menu keeps sendEvent() from returning until
        // it closes; the timer fires inside the menu's own event loop, and closing the menu there
        // ends that loop.
        QTimer::singleShot(0, [&entries] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            menu->close();
        });
        CodeEditCodeActionPopup *popup = CodeEditCodeActionPopup::instance();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), popup->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(popup, &event);
        return entries;
    }

    QTemporaryDir dir;
    QMap<int, QPair<int, QString>> diagnostics;
    ScopedWorkspaceEdits edits;
};

TEST_F(CodeEditCodeActionPopupTest, TheCaretsDiagnosticOffersItsFixesAndActivatingOneAppliesIt)
{
    diagnose(3, 12, actions(3, ";"));
    diagnose(9, 4, actions(9, ";"));
    edit->setCaretPosition({3, 13});
    edit->quickFix();
    CodeEditCodeActionPopup *popup = CodeEditCodeActionPopup::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->isActiveWindow()) << "a new pop-up takes the keys";
    EXPECT_EQ(popup->pos(), edit->globalPointBelow({3, 13}));
    EXPECT_EQ(popup->headerLabel()->text(), "<b>Quick Fixes</b>");
    EXPECT_EQ(titles(), QStringList({"Add ';'", "Add ';;'"})) << "a refactoring is no quick fix";
    EXPECT_EQ(popup->actionList()->currentRow(), 0);
    saveScreenshot(edit.get(), popup);

    popup->actionList()->setCurrentRow(1);
    QTest::keyClick(popup->actionList(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->actionList()->count(), 0);
    EXPECT_EQ(edit->lines.lineText(3), "    int v3 = x;;");
    EXPECT_EQ(edit->lines.lineText(9), "    int v9 = x") << "only the chosen fix applies";
}

TEST_F(CodeEditCodeActionPopupTest, ThePopupBelongsToTheMainWindowAlsoForAnEditorInAFloatingWindow)
{
    // An instance left by an earlier test would keep its old parent; deleted, it is made again by
    // quickFix() below, with the parent that mainWindow gives.
    delete CodeEditCodeActionPopup::instance();
    QWidget main;
    CodeEditCodeActionPopup::mainWindow = [&main] { return &main; };
    auto floating = std::make_unique<QWidget>();
    edit->setParent(floating.get());
    floating->show();
    diagnose(3, 12, actions(3, ";"));
    edit->setCaretPosition({3, 13});
    edit->quickFix();
    QPointer<CodeEditCodeActionPopup> popup = CodeEditCodeActionPopup::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parentWidget(), &main);
    popup->hide();
    // The fixture owns the editor, and a widget deletes its children, so the editor must leave the
    // floating window before that goes.
    edit->setParent(nullptr);
    floating.reset();
    EXPECT_NE(popup, nullptr) << "closing the floating window leaves the pop-up";
    // The function refers to the local widget, so it is taken back before the test ends.
    CodeEditCodeActionPopup::mainWindow = nullptr;
    delete popup;
}

TEST_F(CodeEditCodeActionPopupTest, AwayFromDiagnosticsTheWholeDocumentsFixesCarryTheirPositions)
{
    diagnose(3, 12, actions(3, ";"));
    diagnose(9, 0, actions(9, "!"));
    edit->setCaretPosition({5, 2});
    edit->quickFix();
    EXPECT_EQ(titles(), QStringList({"Add ';' (column: 13 line: 4)", "Add ';;' (column: 13 line: 4)",
                                     "Add '!' (column: 1 line: 10)", "Add '!!' (column: 1 line: 10)"}));
    EXPECT_EQ(CodeEditCodeActionPopup::instance()->pos(), edit->globalPointBelow({5, 2}));

    // A selection offers the fixes inside it, below its end.
    diagnose(20, 4, actions(20, "*"));
    edit->selectRange({8, 0}, {12, 3}, true);
    edit->quickFix();
    EXPECT_EQ(titles(), QStringList({"Add '!' (column: 1 line: 10)", "Add '!!' (column: 1 line: 10)"}));
    EXPECT_EQ(CodeEditCodeActionPopup::instance()->pos(), edit->globalPointBelow({12, 3}));

    // The given position wins over the selection that is still set.
    edit->quickFix(P(20, 5));
    EXPECT_EQ(titles(), QStringList({"Add '*'", "Add '**'"})) << "a position's fixes carry no positions";
}

TEST_F(CodeEditCodeActionPopupTest, WithoutFixesThePopupSaysSoAndBadActionTextListsNothing)
{
    diagnose(3, 12, QString());
    edit->setCaretPosition({3, 13});
    edit->quickFix();
    CodeEditCodeActionPopup *popup = CodeEditCodeActionPopup::instance();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->headerLabel()->text(), "<b>No code actions available</b>");
    EXPECT_TRUE(popup->actionList()->isHidden());
    saveScreenshot(edit.get(), popup);

    // The first text breaks off before its JSON is complete; the second is complete, but an object
    // where an array is needed.
    popup->addCodeActions(0, 0, "[{\"kind\":\"quickfix\"", false);
    popup->addCodeActions(0, 0, "{\"kind\":\"quickfix\",\"title\":\"not in an array\"}", false);
    EXPECT_EQ(popup->actionList()->count(), 0);

    // A row without an action applies nothing, and the pop-up still closes and empties.
    new QListWidgetItem("plain", popup->actionList());
    popup->applyCodeAction(popup->actionList()->item(0));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->actionList()->count(), 0);
    EXPECT_EQ(edit->lines.lineText(3), "    int v3 = x");
}

TEST_F(CodeEditCodeActionPopupTest, TheContextMenuOffersApplyingOnlyWithACurrentFix)
{
    diagnose(3, 12, actions(3, ";"));
    edit->setCaretPosition({3, 13});
    edit->quickFix();
    EXPECT_EQ(contextMenuEntries(), QStringList({"&Apply Fix", "-", "&Close"}));
    // quickFix() had made the first row current; without one the menu also drops its separator.
    CodeEditCodeActionPopup::instance()->actionList()->setCurrentRow(-1);
    EXPECT_EQ(contextMenuEntries(), QStringList({"&Close"}));

    CodeEditCodeActionPopup::instance()->applyCurrentCodeAction();
    EXPECT_TRUE(CodeEditCodeActionPopup::instance()->isVisible()) << "no current fix: nothing happens";
    EXPECT_EQ(titles().size(), 2);
}

TEST_F(CodeEditCodeActionPopupTest, TheQuickFixLinkOfADiagnosticTipOpensTheFixesThere)
{
    diagnose(9, 4, actions(9, ";"));
    edit->showAnnotationToolTip({9, 5}, QPoint(), edit->view(0));
    CodeEditToolTip *tip = CodeEditToolTip::instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->text().contains("<a href='quickfix'>")) << tip->text().toStdString();
    saveScreenshot(edit.get(), tip);

    QString other;
    // Records what reaches the shared handler, to tell the links the editor handles itself from
    // those it passes on. The lambda refers to a local, so the handler is reset at the end.
    CorvelToolTip::linkHandler = [&other](const QString &link) { other = link; };
    tip->linkActivated("quickfix");
    EXPECT_FALSE(tip->isVisible());
    EXPECT_TRUE(other.isEmpty()) << "the editor's own link";
    CodeEditCodeActionPopup *popup = CodeEditCodeActionPopup::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), edit->globalPointBelow({9, 5}));
    EXPECT_EQ(titles(), QStringList({"Add ';'", "Add ';;'"}));

    // The first link hid the tip, so it is shown again for the second.
    edit->showAnnotationToolTip({9, 5}, QPoint(), edit->view(0));
    tip->linkActivated("https://x.org/");
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(other, "https://x.org/") << "other links go to the main window";
    CorvelToolTip::linkHandler = nullptr;
}

} // namespace
