#include "platform/FileDialogs.h"

#include "platform/DialogOwner.h"

#include <QFileDialog>
#include <QPointer>

namespace {

OpenFileResponder responder;

} // namespace

void SetOpenFileResponder(OpenFileResponder newResponder)
{
    responder = std::move(newResponder);
}

std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request)
{
    if (responder)
        return responder(request);
    const QPointer<QWidget> owner = DialogOwner();
    QFileDialog dialog(owner, QString::fromStdString(request.title),
                       QString::fromStdString(request.directory), QString::fromStdString(request.filter));
    dialog.setObjectName(QString::fromStdString(request.dialogName));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    ReturnKeyboardTo(owner);
    if (!chosen)
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}
