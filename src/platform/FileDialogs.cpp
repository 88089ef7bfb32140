/*
 * Asks for an existing file to open, either through a test responder kept in a file-level variable
 * or through a Qt file dialog set up from the request. The dialog is run by ExecDialog, so it can
 * appear inside the inset holder.
 */
#include "platform/FileDialogs.h"

#include "platform/DialogOwner.h"
#include "platform/InsetWindows.h"

#include <QFileDialog>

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
    QFileDialog dialog(DialogOwner(), QString::fromStdString(request.title),
                       QString::fromStdString(request.directory), QString::fromStdString(request.filter));
    dialog.setObjectName(QString::fromStdString(request.dialogName));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Qt's own dialog, which can be shown inside the program's window.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling, or accepting with nothing selected, gives no path; otherwise the first selected
    // file is returned.
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}
