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
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace std::chrono_literals;

std::unique_ptr<PictureCacheState> cache;
PictureCacheHooks hooks;
std::chrono::milliseconds readWaitLimit = DefaultReadWaitLimit;

bool ProgramEnding()
{
    return hooks.programEnding && hooks.programEnding();
}

// The latest request: the one whose end may change the cache's state.
bool IsLatest(const PictureDecode& decode)
{
    return !cache->waiting && cache->running.get() == &decode;
}

void StartWaitingDecode();
void EndOfLoad(const std::shared_ptr<PictureDecode>& decode, int status);

// A read that has not returned within the limit: the storage has stopped
// answering.
bool Stalled(const PictureDecode& decode)
{
    return decode.InReadFor(readWaitLimit);
}

// Nothing needs what a cancelled decode still reads.
bool CancelledInRead(const PictureDecode& decode)
{
    return decode.cancel && decode.InReadFor(0s);
}

// Keys and clicks made while the interface waited on a read that stalled
// were meant for a screen that did not answer, and an Esc among them would
// answer the retry box the moment it opened. They are dropped from the
// stall until the box is about to open.
class StaleInputFilter : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

std::unique_ptr<StaleInputFilter> staleInput;

void DropStaleInput()
{
    if (staleInput || !QCoreApplication::instance())
        return;
    staleInput = std::make_unique<StaleInputFilter>();
    QCoreApplication::instance()->installEventFilter(staleInput.get());
}

// With `flush`, what is still queued is delivered (and so dropped) first.
void StopDroppingStaleInput(bool flush)
{
    if (!staleInput)
        return;
    if (flush)
        QCoreApplication::processEvents();
    staleInput.reset();
}

// Leaves the running decode behind when `stuck` holds for it, so that no
// wait depends on its thread again. For the latest request, not cancelled,
// that is a failed read: the retry box follows, as for any failed decode.
template <typename Stuck>
void LeaveStuckDecode(Stuck stuck)
{
    std::shared_ptr<PictureDecode> left;
    bool failed = false;
    {
        std::lock_guard guard(cache->lock);
        if (!cache->running || !stuck(*cache->running) || !LeaveDecodeBehind(*cache->running))
            return;
        left = cache->running;
        if (IsLatest(*left)) {
            failed = !left->cancel;
            if (failed)
                cache->LoadStatus = LoadStalled;
            else
                cache->loadingView = -1;
        }
        cache->decodeEnded.notify_all();
    }
    if (failed) {
        DropStaleInput();
        TBackgdOpen::QueueEndHandler([left] {
            // No box follows once the load is cancelled (as at the end).
            StopDroppingStaleInput(cache && !left->cancel);
            EndOfLoad(left, LoadStalled);
        });
    }
    StartWaitingDecode();
}

// While a decode runs, a read that stalls is found even when nobody waits
// for the picture (a prefetch).
void WatchForStalls()
{
    if (!QCoreApplication::instance())
        return;
    static QTimer* const watch = [] {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer] {
            if (!cache || !DecodeRunning()) {
                timer->stop();
                return;
            }
            LeaveStuckDecode(Stalled);
        });
        return timer;
    }();
    watch->start(std::max<std::chrono::milliseconds>(readWaitLimit / 10, 10ms));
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
    next->PrepareTarget();
    TBackgdOpen::StartDecode(next);
    WatchForStalls();
}

void RequestDecode(int marker, QImage& target, QSize size, QImage::Format format, const std::string& path,
                   std::string_view keyText, DecodedViewHandler whenDecoded)
{
    {
        std::lock_guard guard(cache->lock);
        cache->waiting =
            std::make_shared<PictureDecode>(marker, target, size, format, path, keyText, std::move(whenDecoded));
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

// Tells the decodes of `marker` that someone waits for their picture.
void MarkAwaited(int marker)
{
    std::lock_guard guard(cache->lock);
    for (const auto& decode : {cache->running, cache->waiting})
        if (decode && decode->marker == marker)
            decode->awaited = true;
}

// Waits for the load of `marker`; a failed load's retry box appears
// meanwhile. Ends the process when the program quits during the wait.
void WaitForLoad(int marker)
{
    while (cache->loadingView == marker) {
        MarkAwaited(marker);
        LeaveStuckDecode([](const PictureDecode& decode) { return Stalled(decode) || CancelledInRead(decode); });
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

void ReportFailedLoad(const PictureDecode& decode, int status)
{
    if (decode.cancel) {
        cache->loadingView = -1;
        return;
    }
    if (status == LoadOk)
        return;
    const bool cancelled = RetryBox(status == LoadFileNotFound ? FileNotFoundMessage : FileNotReadMessage);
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
    RequestDecode(decode.marker, *decode.target, decode.size, decode.format, decode.path, KeyTextOfPath(decode.path),
                  decode.whenDecoded);
}

// The end-of-load handler, for a decode that ended with `status`.
void EndOfLoad(const std::shared_ptr<PictureDecode>& decode, int status)
{
    if (!cache)
        return;
    if (IsLatest(*decode))
        ReportFailedLoad(*decode, status);
    if (cache)
        StartWaitingDecode();
}

} // namespace

void SetPictureCacheHooks(PictureCacheHooks newHooks)
{
    hooks = std::move(newHooks);
}

void SetReadWaitLimit(std::chrono::milliseconds limit)
{
    readWaitLimit = limit;
}

std::chrono::milliseconds ReadWaitLimit()
{
    return readWaitLimit;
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

namespace {

void RequestView(int view, DecodedViewHandler whenDecoded)
{
    if (cache->heldView[0] == view || cache->heldView[1] == view)
        return;
    CancelPictureLoad(false);
    const int slot = cache->shownSlot >= 0 ? 1 - cache->shownSlot : 1 - cache->slotToFill;
    cache->slotToFill = slot;
    cache->heldView[slot] = view;
    const std::string path = DataFilePath(ViewPicturePath(view)).string();
    // 32-bit rows: drawing them scaled needs no conversion first.
    RequestDecode(view, cache->PictureBuffer[slot], SlotSizeForView(view), QImage::Format_RGB32, path,
                  KeyTextOfPath(ViewPicturePath(view)), std::move(whenDecoded));
}

} // namespace

void PrefetchView(int view)
{
    CreatePictureCache();
    RequestView(view, hooks.viewDecoded);
}

QImage& GetViewPicture(int view)
{
    WaitCursor hourglass;
    CreatePictureCache();
    // Nothing is done with the picture on the decoding thread: the caller
    // waits for it.
    RequestView(view, {});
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
    while (wait && cache->loadingView != -1) {
        LeaveStuckDecode(CancelledInRead);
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
    RequestDecode(KeyedPictureMarker, bitmap, bitmap.size(), QImage::Format_BGR888, path, keyText, {});
    WaitForLoad(KeyedPictureMarker);
}

void FreePictureCache()
{
    if (!cache)
        return;
    CancelPictureLoad(true);
    {
        std::lock_guard guard(cache->lock);
        if (cache->running)
            cache->running->cancel = true;
    }
    // The last thread's end handler must not find the cache gone; a thread
    // blocked in a read is left behind instead, as it never touches the
    // cache again. Only the openers' own calls run here: others queued may
    // belong to windows already shut down.
    while (DecodeRunning()) {
        LeaveStuckDecode(CancelledInRead);
        AwaitDecodeEnd(5ms, [] { return !DecodeRunning(); });
    }
    // The last decode counts itself ended while it still holds the lock.
    { std::lock_guard guard(cache->lock); }
    TBackgdOpen::RunPendingEndHandlers();
    cache.reset();
}

void PictureDecodeEnded(PictureDecode& decode)
{
    decode.pixels = QImage();
    if (decode.settled.exchange(true))
        return; // left behind: the cache has done without it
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
    if (!decode->leftBehind)
        EndOfLoad(decode, decode->status);
}
