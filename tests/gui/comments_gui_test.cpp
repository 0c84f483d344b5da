// The comments dialog on the real Qt widgets: the length limit holds however
// the text arrives, and the text shows in a fixed-pitch font.
#include "gui/form_view.h"
#include "qt_environment.h"
#include "reports/comments_dlg.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

TEST(CommentsGui, TypingAndPastingStopAtTheLimitInAFixedPitchFont)
{
    qtApplication();
    reports::TCommentsDlg comments;
    gui::FormView view(comments, std::make_unique<QWidget>());
    comments.show();
    auto& memo = childWidget<QPlainTextEdit>(view.window(), "Memo1");
    const int limit = static_cast<int>(reports::TCommentsDlg::commentsMaxLength);

    memo.insertPlainText(QString(450, 'a'));
    EXPECT_EQ(memo.toPlainText().size(), limit);
    EXPECT_EQ(comments.Memo1->text(), std::string(limit, 'a'));

    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QCoreApplication::sendEvent(&memo, &key);
    EXPECT_EQ(memo.toPlainText(), QString(limit, 'a'));

    memo.clear();
    memo.insertPlainText("short comment");
    EXPECT_EQ(comments.Memo1->text(), "short comment");
    EXPECT_TRUE(QFontInfo(memo.font()).fixedPitch());
}

} // namespace
} // namespace verdalis::testing
