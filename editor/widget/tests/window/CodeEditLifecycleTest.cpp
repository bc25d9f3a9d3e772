// The editor as the IDE sees it: its interfaces, read-only states, the modified state by undo
// position, printing pages, the status and location texts, and leaving the open-editor registry.
#include "CodeEditWidgetSupport.h"

#include <binary/BinaryEdit.h>
#include <documents/CodeEditDocument.h>

#include <QDomDocument>
#include <QImage>
#include <QPainter>

TEST_F(CodeEditWidgetTest, EditorsAreEditsAndLeaveTheOpenEditorRegistryWhenDestroyed)
{
    QList<Edit *> removed;
    // The hook is static and its lambda refers to the local list, so it is cleared again before
    // the test returns.
    Edit::removeFromOpenEditors = [&](Edit *e) { removed.append(e); };
    Edit *text = edit.get();
    EXPECT_NE(dynamic_cast<PrintInterface *>(text), nullptr);
    EXPECT_NE(dynamic_cast<SpotlightInterface *>(text), nullptr);
    EXPECT_NE(dynamic_cast<URLInterface *>(text), nullptr);
    EXPECT_NE(dynamic_cast<LanguageServer::TextDocumentInterface *>(text), nullptr);
    auto *binary = new BinaryEdit(nullptr, {}, Path());
    Edit *binaryEdit = binary;
    // The order of destruction is the order expected in the list below. From here on the two
    // pointers serve just as addresses to compare.
    edit.reset();
    delete binary;
    Edit::removeFromOpenEditors = nullptr;
    EXPECT_EQ(removed, (QList<Edit *>{text, binaryEdit}));
    EXPECT_FALSE(CodeEdit::editors().contains(static_cast<CodeEdit *>(text)));
}

TEST_F(CodeEditWidgetTest, LockedReadOnlyChangesOnlyWhenForcedAndCanEditFollowsTheSetting)
{
    edit->setReadOnly(Edit::LockedReadOnly, true);
    edit->setReadOnly(Edit::Editable, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(edit->canEdit());
    edit->refreshReadOnlyState();
    EXPECT_EQ(edit->readOnly, Edit::LockedReadOnly) << "a file's permission does not unlock it";
    edit->setReadOnly(Edit::Editable, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(edit->canEdit());
    edit->setReadOnly(Edit::FileNotWritable, false);
    EXPECT_TRUE(edit->isReadOnly());
    // The editor is still read-only as FileNotWritable, and there editReadOnly alone decides
    // whether it can be edited. Under the lock above canEdit() was false.
    for (bool allowed : {true, false}) {
        edit->editReadOnly = allowed;
        EXPECT_EQ(edit->canEdit(), allowed);
    }
}

TEST_F(CodeEditWidgetTest, ModifiedFollowsTheUndoPositionOfTheLastSave)
{
    EXPECT_FALSE(edit->isModified());
    int asked = 0;
    const auto keep = Edit::askToSave;
    // Counts the questions and answers 1, the "&No" of the check near the end. The 1 that
    // maybeSave() returns for an unmodified editor is a result of its own, as asked is still 0.
    Edit::askToSave = [&](const QString &, const QString &) { return ++asked, 1; };
    EXPECT_EQ(edit->maybeSave(), 1) << "an unmodified editor asks nothing";
    EXPECT_EQ(asked, 0);

    // The pair makes the insertion one undo step, so the single undo() below is enough to get back
    // to the unmodified text.
    edit->beginEdit();
    edit->insertTextAtCaret("a");
    edit->endEdit();
    EXPECT_TRUE(edit->isModified());
    edit->undo();
    EXPECT_FALSE(edit->isModified());
    edit->redo();
    EXPECT_TRUE(edit->isModified());
    edit->markSaved();
    EXPECT_FALSE(edit->isModified());
    // Undo, then another edit: the step saved is gone, so the text differs from the saved one.
    edit->undo();
    edit->beginEdit();
    edit->insertTextAtCaret("b");
    edit->endEdit();
    // The save came after one step. Undoing it and inserting "b" gives one step again but another
    // text, so comparing the number of steps alone would not be enough.
    EXPECT_TRUE(edit->isModified());
    EXPECT_EQ(edit->maybeSave(), 0) << "\"&No\" goes on without saving";
    EXPECT_EQ(asked, 1);
    Edit::askToSave = keep;
}

TEST_F(CodeEditWidgetTest, StatusTextLocationAndPrintedPages)
{
    setNumberedLines(25);
    edit->setCaret({4, 2});
    EXPECT_EQ(edit->caretPositionText(), "Ln 5 Col 3");
    edit->selectRange({3, 2}, {5, 0}, true);
    EXPECT_EQ(edit->caretPositionText(), "Lns 2 Chs 10") << "a selection shows its size";
    edit->setCaret({4, 2});
    const Bookmark location = edit->historyBookmark();
    EXPECT_EQ(location.line(), 5) << "the history counts lines from 1";
    EXPECT_EQ(location.column(), -1);
    EXPECT_EQ(edit->lineCount(), 25);

    QImage probe(1, 1, QImage::Format_RGB32);
    // The font is measured on an image of the same kind as the page, so both have the same
    // resolution. At least one pixel keeps the page from having no height.
    const int spacing = qMax(1, QFontMetrics(edit->printFont, &probe).lineSpacing());
    QImage page(400, 10 * spacing, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PrintContext context;
    context.painter = &painter;
    context.device = &page;
    context.deviceLeft = 0;
    // Right and bottom name the last pixel inside the page, hence 399 for a width of 400.
    context.deviceRight = 399;
    context.deviceTop = 0;
    context.deviceBottom = 10 * spacing - 1;
    edit->prepare(context);
    edit->setPageLayout(context);
    EXPECT_EQ(edit->linesPerPage(), 10);
    // The page is ten line spacings high, so 25 lines take pages of 10, 10 and 5.
    EXPECT_EQ(edit->pageCount(), 3);
    // Pages count from 0, so 2 is the last one.
    edit->printPage(2);
    painter.end();
    bool inked = false;
    for (int x = 0; x < 100 && !inked; ++x)
        for (int y = 0; y < spacing && !inked; ++y)
            inked = page.pixelColor(x, y) != Qt::white;
    EXPECT_TRUE(inked) << "the last page starts with line 20";
}

TEST_F(CodeEditWidgetTest, RestoringIgnoresAnActiveViewOutsideTheViews)
{
    QDomDocument document;
    QDomElement element = document.createElement("Editor");
    // The editor has one view, with index 0. An index of 2 must neither move the current view nor
    // create the views it would need.
    element.setAttribute("activeView", "2");
    edit->restoreSession(document, element, QString());
    EXPECT_EQ(edit->currentViewIndex(), 0);
    EXPECT_EQ(edit->view(1), nullptr);
}
