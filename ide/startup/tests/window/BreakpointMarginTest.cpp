// A breakpoint set by a click in the editor's margin of the assembled IDE, in the target IDE and in
// host mode: the breakpoints window lists it, the margin draws it, and a second click removes both.
#include "AssembledIdeFixture.h"

#include <debugwindows/BreakpointWindow.h>

#include <editor/view/CodeEditView.h>
#include <editor/widget/CodeEdit.h>
#include <gui/lists/BreakpointListItem.h>

#include <WindowScreenshot.h>

#include <QImage>
#include <QLabel>

class BreakpointMargin : public AssembledIdeTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(BreakpointMargin, AClickInTheMarginSetsABreakpointThatTheMarginDraws)
{
    // The host IDE opens host solutions only: there the source is opened alone.
    assemble(GetParam() ? QStringList{"-host"} : QStringList(), !GetParam());
    window->resize(1024, 768);
    const Path main(user.filePath("hello/app/main.c"));
    CodeEdit *edit = window->openTextFile(main);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(window->breakpointWindow, nullptr);
    QApplication::processEvents();
    CodeEditView *view = edit->view(0);
    ASSERT_GT(edit->iconGutterWidth, 0);
    const int row = 3;
    const QPoint inMargin(edit->iconGutterWidth / 2, row * edit->lineHeight + edit->lineHeight / 2);
    const auto glyph = [&] {
        QApplication::processEvents();
        const QImage image = view->grab().toImage();
        const QColor gutter = image.pixelColor(1, 0);
        for (int y = row * edit->lineHeight; y < (row + 1) * edit->lineHeight; ++y)
            for (int x = 0; x < edit->iconGutterWidth; ++x)
                if (image.pixelColor(x, y) != gutter)
                    return true;
        return false;
    };
    EXPECT_FALSE(glyph());
    // A click in the margin asks nothing.
    const auto noQuestion = [] {
        closeWhenShown([](QWidget *shown) {
            QStringList texts{shown->windowTitle()};
            for (QLabel *label : shown->findChildren<QLabel *>())
                texts << label->text();
            ADD_FAILURE() << "asked: " << texts.join(" | ").toStdString();
        });
    };
    noQuestion();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inMargin);
    bool trace = false;
    EXPECT_NE(window->breakpointWindow->lineBreakpointState(main, row + 1, trace), 0) << "listed for line 4";
    EXPECT_EQ(window->breakpointWindow->breakpointRows().size(), 1);
    EXPECT_TRUE(glyph()) << "drawn in the margin";
    saveWindowScreenshot(window.get(), GetParam() ? QStringLiteral("host") : QStringLiteral("target"));
    noQuestion();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inMargin);
    EXPECT_EQ(window->breakpointWindow->lineBreakpointState(main, row + 1, trace), 0);
    EXPECT_FALSE(glyph());
}

INSTANTIATE_TEST_SUITE_P(Modes, BreakpointMargin, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Host" : "Target");
                         });
