/*
 * Shows the program's message boxes with Qt, or answers them without showing them: an installed
 * responder gets each request first, then a log file named by the environment variable, and a
 * modal box appears only when neither of those answers. The captioned wrappers go through ShowBox,
 * which cuts the caption to MessageCaptionLimit bytes and expands the application name in the
 * text. ShowMessageBox passes its caption and text on unchanged as UTF-8. ShowRequest turns the Qt
 * button that was pressed back into the system-style result codes.
 */
#include "platform/MessageBoxes.h"

#include "platform/DialogOwner.h"
#include "platform/InsetWindows.h"
#include "platform/SystemText.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace {

MessageBoxResponder responder;

// Returns 0 for "not answered". Every result code starts at 1, so 0 cannot be mistaken for an
// answer. When the log file cannot be opened, the request is still answered as if it had been
// logged.
int Answer(const MessageBoxRequest& request)
{
    if (responder)
        return responder(request);
    if (const char* log = std::getenv(MessageLogVariable); log && *log) {
        if (std::FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s|%s\n", request.caption.c_str(), request.text.c_str());
            std::fclose(f);
        }
        if (request.buttons == MessageBoxButtons::Ok)
            return BoxOk;
        return request.buttons == MessageBoxButtons::YesNo ? BoxNo : BoxCancel;
    }
    return 0;
}

QMessageBox::Icon BoxIcon(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Error:
        return QMessageBox::Critical;
    case MessageBoxIcon::Warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons BoxButtons(MessageBoxButtons buttons)
{
    switch (buttons) {
    case MessageBoxButtons::Ok:
        return QMessageBox::Ok;
    case MessageBoxButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageBoxButtons::YesNo:
        break;
    }
    return QMessageBox::Yes | QMessageBox::No;
}

int ShowRequest(const MessageBoxRequest& request, const QString& caption, const QString& text)
{
    // Any nonzero answer, from the responder or the log, skips the real box entirely.
    if (const int answer = Answer(request))
        return answer;

    QMessageBox box(BoxIcon(request.icon), caption, text, BoxButtons(request.buttons), DialogOwner());
    // Named, so that the layout dump lists it while it is open.
    box.setObjectName("MessageBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (ExecDialog(box)) {
    case QMessageBox::Retry:
        return BoxRetry;
    case QMessageBox::Cancel:
        return BoxCancel;
    case QMessageBox::Yes:
        return BoxYes;
    case QMessageBox::No:
        return BoxNo;
    // The Ok button also ends up here, because QMessageBox::Ok has no case of its own, and it
    // yields BoxOk.
    default:
        // Closing the box counts as its escape button.
        return request.buttons == MessageBoxButtons::Ok ? BoxOk
               : request.buttons == MessageBoxButtons::YesNo ? BoxNo : BoxCancel;
    }
}

int ShowBox(const std::string& caption, std::string_view text, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    MessageBoxRequest request;
    // A caption of 70 bytes keeps only its first 63.
    request.caption = caption.substr(0, MessageCaptionLimit);
    request.text = ExpandAppName(text);
    request.buttons = buttons;
    request.icon = icon;
    return ShowRequest(request, FromSystemText(request.caption), FromSystemText(request.text));
}

} // namespace

void SetMessageBoxResponder(MessageBoxResponder newResponder)
{
    responder = std::move(newResponder);
}

int ErrorBox(std::string_view text)
{
    return ShowBox(std::string(ProductTitle) + " Error", text, MessageBoxButtons::Ok, MessageBoxIcon::Error);
}

int WarningBox(std::string_view text)
{
    return ShowBox(std::string(ProductTitle) + " Warning", text, MessageBoxButtons::Ok, MessageBoxIcon::Warning);
}

int ShortErrorBox(std::string_view text)
{
    return ShowBox("Wisterlea Error", text, MessageBoxButtons::Ok, MessageBoxIcon::Error);
}

// Only BoxCancel gives true. Closing the box counts as Cancel, and any other code from a responder
// counts as Retry.
bool RetryBox(std::string_view text)
{
    return ShowBox(std::string(ProductTitle) + " Error", text, MessageBoxButtons::RetryCancel,
                   MessageBoxIcon::Error) == BoxCancel;
}

void ExceptionBox(std::string_view text)
{
    // An empty application display name falls back to ProductTitle.
    const std::string title = QApplication::applicationDisplayName().toStdString();
    ShowBox(title.empty() ? std::string(ProductTitle) : title, text, MessageBoxButtons::Ok, MessageBoxIcon::Error);
}

int ShowMessageBox(std::string_view caption, std::string_view text, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    MessageBoxRequest request{std::string(caption), std::string(text), buttons, icon};
    return ShowRequest(request, QString::fromUtf8(caption), QString::fromUtf8(text));
}
