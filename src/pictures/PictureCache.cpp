#include "pictures/PictureCache.h"

#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "pictures/BackgroundOpener.h"
#include "pictures/KeyStream.h"
#include "platform/DataFiles.h"
#include "platform/MessageBoxes.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

std::unique_ptr<PictureCacheState> cache;
PictureCacheHooks hooks;

bool ProgramEnding()
{
    return hooks.programEnding && hooks.programEnding();
}

void SizeSlot(QImage& slot, QSize size)
{
    if (slot.size() != size || slot.format() != QImage::Format_BGR888)
        slot = QImage(size, QImage::Format_BGR888);
}

void StartDecode(QImage& target, const std::string& path, const std::string& keyText)
{
    cache->target = &target;
    cache->pathBuffer = path;
    ProgramKeyStream.SeedFromText(keyText);
    TBackgdOpen::StartDecode();
}

// Waits for the load of `marker`; a failed load's retry box appears
// meanwhile. Ends the process when the program quits during the wait.
void WaitForLoad(int marker)
{
    using namespace std::chrono_literals;
    while (cache->loadingView == marker) {
        if (cache->LoadStatus != LoadOk)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
        else
            std::this_thread::sleep_for(30ms);
        if (ProgramEnding())
            std::exit(0);
    }
}

class WaitCursor {
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

void SetPictureCacheHooks(PictureCacheHooks newHooks)
{
    hooks = std::move(newHooks);
}

PictureCacheState* PictureCache()
{
    return cache.get();
}

void CreatePictureCache()
{
    if (!cache)
        cache = std::make_unique<PictureCacheState>();
}

QSize SlotSizeForView(int view)
{
    return (ViewAt(view).CategoryMaskB & PortraitBit) ? QSize(400, 600) : QSize(768, 512);
}

void PrefetchView(int view)
{
    CreatePictureCache();
    if (cache->heldView[0] == view || cache->heldView[1] == view)
        return;
    cache->cancel = false;
    const int slot = cache->shownSlot >= 0 ? 1 - cache->shownSlot : 1 - cache->slotToFill;
    cache->slotToFill = slot;
    cache->heldView[slot] = view;
    cache->loadingView = view;
    SizeSlot(cache->PictureBuffer[slot], SlotSizeForView(view));
    const std::string path = DataFilePath(ViewPicturePath(view)).string();
    StartDecode(cache->PictureBuffer[slot], path, std::string(KeyTextOfPath(ViewPicturePath(view))));
}

QImage& GetViewPicture(int view)
{
    WaitCursor hourglass;
    CreatePictureCache();
    if (cache->heldView[0] != view && cache->heldView[1] != view)
        PrefetchView(view);
    const int slotZeroView = cache->heldView[0];
    WaitForLoad(view);
    cache->shownSlot = view == slotZeroView ? 0 : 1;
    return cache->PictureBuffer[cache->shownSlot];
}

void CancelPictureLoad(bool wait)
{
    if (!cache || cache->loadingView == -1)
        return;
    cache->cancel = true;
    cache->heldView[cache->slotToFill] = -1;
    cache->slotToFill = 1 - cache->slotToFill;
    using namespace std::chrono_literals;
    while (wait && cache->loadingView != -1) {
        // A load that failed has no thread left to end it.
        if (!DecodeRunning()) {
            cache->loadingView = -1;
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
}

void LoadKeyedPicture(QImage& bitmap, const std::string& path, const std::string& keyText)
{
    CreatePictureCache();
    if (bitmap.format() != QImage::Format_BGR888)
        bitmap = bitmap.convertToFormat(QImage::Format_BGR888);
    cache->cancel = false;
    cache->loadingView = KeyedPictureMarker;
    StartDecode(bitmap, path, keyText);
    WaitForLoad(KeyedPictureMarker);
}

void FreePictureCache()
{
    if (!cache)
        return;
    CancelPictureLoad(true);
    // The last thread's end handler must not find the cache gone. Only the
    // openers' own calls run here: others queued may belong to windows
    // already shut down.
    while (DecodeRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    TBackgdOpen::RunPendingEndHandlers();
    cache.reset();
}

void PictureLoadEnded(int decode, int status)
{
    if (!cache || decode != TBackgdOpen::Started())
        return;
    if (cache->cancel) {
        cache->loadingView = -1;
        return;
    }
    if (status == LoadOk)
        return;
    const bool cancelled = RetryBox(status == LoadFileNotFound ? FileNotFoundMessage : FileNotReadMessage);
    // The program may have shut down while the box was open.
    if (!cache || ProgramEnding())
        return;
    if (cancelled) {
        CancelPictureLoad(false);
        cache->loadingView = -1;
        if (hooks.loadCancelled)
            hooks.loadCancelled();
        return;
    }
    // The same file into the same slot, with the key stream started again.
    StartDecode(*cache->target, cache->pathBuffer, std::string(KeyTextOfPath(cache->pathBuffer)));
}
