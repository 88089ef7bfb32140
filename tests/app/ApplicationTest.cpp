/*
 * Checks the running application object. An exception thrown from an event handler becomes exactly
 * one message box with the program's caption and the exception's text. The application also
 * carries the product icon and the menu entry's name.
 */
#include "platform/MessageBoxes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QEvent>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Throwing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Something broke");
        return QObject::event(e);
    }
};

TEST(Application, ErrorEscapingAHandlerIsShownInTheErrorBox)
{
    std::vector<MessageBoxRequest> shown;
    // The responder answers each box with OK and records it, so the test sees the box without a
    // user.
    SetMessageBoxResponder([&](const MessageBoxRequest& r) {
        shown.push_back(r);
        return BoxOk;
    });
    Throwing target;
    // Posting and then processing the event makes the throw happen inside the event loop, where
    // the application turns it into the message box.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    // The responder is cleared before the asserts so a failing assert cannot leave it in place for
    // later tests.
    SetMessageBoxResponder({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Moorwise Lakeland");
    EXPECT_EQ(shown[0].text, "Something broke");
}

// The desktop shows the program's windows under its menu entry, with its icon.
TEST(Application, WindowsCarryTheProductIconAndTheMenuEntrysName)
{
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // Both a small and a large pixmap must come out of the icon.
    EXPECT_FALSE(icon.pixmap(16, 16).isNull());
    EXPECT_FALSE(icon.pixmap(128, 128).isNull());
    EXPECT_EQ(QGuiApplication::desktopFileName(), "moorwise-lakeland");
    EXPECT_EQ(QCoreApplication::applicationName(), "Moorwise Lakeland");
}

} // namespace
