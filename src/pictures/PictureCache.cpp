#include "pictures/PictureCache.h"

#include "data/PlaceQueries.h"
#include "data/Tables.h"
#include "pictures/BackgroundOpener.h"
#include "pictures/KeyStream.h"
#include "pictures/PictureDecode.h"
#include "platform/DataFiles.h"
#include "platform/MessageBoxes.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <memory>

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

// The latest request: the one whose end may change the cache's state.
bool IsLatest(const PictureDecode& decode)
{
    return !cache->waiting && cache->running.get() == &decode;
}

// Starts the waiting request once no decode runs any more.
void StartWaitingDecode()
{
    std::shared_ptr<PictureDecode> next;
    {
        std::lock_guard guard(cache->lock);
        if (!cache->waiting || DecodeRunning())
            return;
        next = std::move(cache->waiting);
        cache->running = next;
        cache->LoadStatus = LoadOk;
    }
    SizeSlot(*next->target, next->size);
    TBackgdOpen::StartDecode(next);
}

void RequestDecode(int marker, QImage& target, QSize size, const std::string& path, std::string_view keyText)
{
    {
        std::lock_guard guard(cache->lock);
        cache->waiting = std::make_shared<PictureDecode>(marker, target, size, path, keyText);
        // Under the lock, so that the end of a decode still running cannot
        // clear the new request's loading view.
        cache->loadingView = marker;
        cache->LoadStatus = LoadOk;
    }
    StartWaitingDecode();
}

// Sleeps until `done` holds, checked whenever a decode ends, or until the
// time is up.
template <typename Done>
void AwaitDecodeEnd(std::chrono::milliseconds most, Done done)
{
    std::unique_lock guard(cache->lock);
    cache->decodeEnded.wait_for(guard, most, done);
}

// Waits for the load of `marker`; a failed load's retry box appears
// meanwhile. Ends the process when the program quits during the wait.
void WaitForLoad(int marker)
{
    using namespace std::chrono_literals;
    while (cache->loadingView == marker) {
        StartWaitingDecode();
        if (cache->LoadStatus != LoadOk)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
        else
            AwaitDecodeEnd(30ms, [marker] {
                return cache->loadingView != marker || cache->LoadStatus != LoadOk ||
                       (cache->waiting && !DecodeRunning());
            });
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

void ReportFailedLoad(const PictureDecode& decode)
{
    if (decode.cancel) {
        cache->loadingView = -1;
        return;
    }
    if (decode.status == LoadOk)
        return;
    const bool cancelled = RetryBox(decode.status == LoadFileNotFound ? FileNotFoundMessage : FileNotReadMessage);
    // The program may have shut down while the box was open, and the box's
    // own event loop may have run other requests meanwhile.
    if (!cache || ProgramEnding() || !IsLatest(decode) || cache->loadingView != decode.marker)
        return;
    if (cancelled) {
        CancelPictureLoad(false);
        cache->loadingView = -1;
        if (hooks.loadCancelled)
            hooks.loadCancelled();
        return;
    }
    // The same file into the same bitmap, with the key stream started again.
    RequestDecode(decode.marker, *decode.target, decode.size, decode.path, KeyTextOfPath(decode.path));
}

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
    return ViewIsUpright(view) ? QSize(400, 600) : QSize(768, 512);
}

void PrefetchView(int view)
{
    CreatePictureCache();
    if (cache->heldView[0] == view || cache->heldView[1] == view)
        return;
    CancelPictureLoad(false);
    const int slot = cache->shownSlot >= 0 ? 1 - cache->shownSlot : 1 - cache->slotToFill;
    cache->slotToFill = slot;
    cache->heldView[slot] = view;
    const std::string path = DataFilePath(ViewPicturePath(view)).string();
    RequestDecode(view, cache->PictureBuffer[slot], SlotSizeForView(view), path, KeyTextOfPath(ViewPicturePath(view)));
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
    {
        std::lock_guard guard(cache->lock);
        cache->waiting.reset();
        if (cache->running)
            cache->running->cancel = true;
        // A load that failed has no thread left to end it.
        if (!DecodeRunning())
            cache->loadingView = -1;
    }
    cache->heldView[cache->slotToFill] = -1;
    cache->slotToFill = 1 - cache->slotToFill;
    using namespace std::chrono_literals;
    while (wait && cache->loadingView != -1) {
        if (!DecodeRunning()) {
            cache->loadingView = -1;
            break;
        }
        AwaitDecodeEnd(10ms, [] { return cache->loadingView == -1 || !DecodeRunning(); });
    }
}

void LoadKeyedPicture(QImage& bitmap, const std::string& path, const std::string& keyText)
{
    CreatePictureCache();
    CancelPictureLoad(false);
    RequestDecode(KeyedPictureMarker, bitmap, bitmap.size(), path, keyText);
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
        AwaitDecodeEnd(std::chrono::milliseconds(5), [] { return !DecodeRunning(); });
    // The last decode counts itself ended while it still holds the lock.
    { std::lock_guard guard(cache->lock); }
    TBackgdOpen::RunPendingEndHandlers();
    cache.reset();
}

void PictureDecodeEnded(PictureDecode& decode)
{
    if (!cache) {
        --TBackgdOpen::running_;
        return;
    }
    std::lock_guard guard(cache->lock);
    // Under the lock, so that a waiter woken here finds the decoder free.
    --TBackgdOpen::running_;
    if (IsLatest(decode)) {
        cache->LoadStatus = decode.status.load();
        if (decode.status == LoadOk || decode.cancel)
            cache->loadingView = -1;
    }
    cache->decodeEnded.notify_all();
}

void PictureLoadEnded(const std::shared_ptr<PictureDecode>& decode)
{
    if (!cache)
        return;
    if (IsLatest(*decode))
        ReportFailedLoad(*decode);
    if (cache)
        StartWaitingDecode();
}
