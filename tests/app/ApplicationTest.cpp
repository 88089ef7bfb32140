#include "platform/MessageBoxes.h"

#include <QCoreApplication>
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
    SetMessageBoxResponder([&](const MessageBoxRequest& r) {
        shown.push_back(r);
        return BoxOk;
    });
    Throwing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    SetMessageBoxResponder({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Moorwise Lakeland");
    EXPECT_EQ(shown[0].text, "Something broke");
}

} // namespace
