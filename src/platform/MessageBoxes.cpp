#include "platform/MessageBoxes.h"

#include "platform/SystemText.h"

#include <QApplication>
#include <QMessageBox>

namespace {

MessageBoxResponder responder;

int ShowBox(std::string_view captionSuffix, std::string_view text, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    MessageBoxRequest request;
    request.caption = (std::string(ProductTitle) + std::string(captionSuffix)).substr(0, MessageCaptionLimit);
    request.text = ExpandAppName(text);
    request.buttons = buttons;
    request.icon = icon;
    if (responder)
        return responder(request);

    QMessageBox box(icon == MessageBoxIcon::Error ? QMessageBox::Critical : QMessageBox::Warning,
                    FromSystemText(request.caption), FromSystemText(request.text),
                    buttons == MessageBoxButtons::Ok ? QMessageBox::Ok : (QMessageBox::Retry | QMessageBox::Cancel),
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (box.exec()) {
    case QMessageBox::Retry:
        return BoxRetry;
    case QMessageBox::Cancel:
        return BoxCancel;
    default:
        // Closing the box counts as its escape button.
        return buttons == MessageBoxButtons::Ok ? BoxOk : BoxCancel;
    }
}

} // namespace

void SetMessageBoxResponder(MessageBoxResponder newResponder)
{
    responder = std::move(newResponder);
}

std::string ExpandAppName(std::string_view text)
{
    std::string out(text);
    if (auto at = out.find("APPNAME"); at != std::string::npos)
        out.replace(at, 7, ProductTitle);
    if (out.size() > MessageTextLimit)
        out.resize(MessageTextLimit);
    return out;
}

int ErrorBox(std::string_view text)
{
    return ShowBox(" Error", text, MessageBoxButtons::Ok, MessageBoxIcon::Error);
}

int WarningBox(std::string_view text)
{
    return ShowBox(" Warning", text, MessageBoxButtons::Ok, MessageBoxIcon::Warning);
}

bool RetryBox(std::string_view text)
{
    return ShowBox(" Error", text, MessageBoxButtons::RetryCancel, MessageBoxIcon::Error) == BoxCancel;
}
