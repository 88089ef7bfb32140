/*
 * Hands images and text to the Qt application clipboard. Both report false when there is no
 * clipboard; the bitmap call also does for a null image.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool CopyBitmapToClipboard(const QImage& bitmap)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || bitmap.isNull())
        return false;
    clipboard->setImage(bitmap);
    return true;
}

bool CopyTextToClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}
