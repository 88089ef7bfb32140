#pragma once
// The system clipboard's bitmap and text formats.
#include <QImage>
#include <QString>

// False when the clipboard refuses the data.
bool CopyBitmapToClipboard(const QImage& bitmap);
bool CopyTextToClipboard(const QString& text);
