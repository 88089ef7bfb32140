/*
 * Runs each picture decode on a thread of its own and hands its end to a handler on the thread of
 * a shared queue object. Static counters track the threads alive, the decodes started and the
 * decodes still counted as running. StartDecode counts a decode as running before its thread
 * starts. LeaveDecodeBehind takes it off that count at most once per decode, guarded by the
 * decode's settled flag.
 */
#include "pictures/BackgroundOpener.h"

#include "pictures/BackgroundDecode.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureDecode.h"
#include "pictures/TimedPictureFile.h"
#include "platform/ThreadPriority.h"

#include <QCoreApplication>

std::atomic<int> TBackgdOpen::alive_{0};
std::atomic<int> TBackgdOpen::started_{0};
std::atomic<int> TBackgdOpen::running_{0};
std::function<bool()> TBackgdOpen::SlideshowVisible;

TBackgdOpen::TBackgdOpen(std::shared_ptr<PictureDecode> decode) : decode_(std::move(decode))
{
    ++alive_;
    // The handler runs on the queue object's thread once run has returned, and it deletes the
    // opener only after reporting.
    connect(this, &QThread::finished, &EndHandlerQueue(), [this] {
        PictureLoadEnded(decode_);
        deleteLater();
    }, Qt::QueuedConnection);
}

TBackgdOpen::~TBackgdOpen()
{
    wait();
    --alive_;
}

QObject& TBackgdOpen::EndHandlerQueue()
{
    // Never freed: a call may still be queued while the program ends.
    static QObject* queue = new QObject;
    return *queue;
}

void TBackgdOpen::RunPendingEndHandlers()
{
    QCoreApplication::sendPostedEvents(&EndHandlerQueue(), QEvent::MetaCall);
}

void TBackgdOpen::QueueEndHandler(std::function<void()> handler)
{
    QMetaObject::invokeMethod(&EndHandlerQueue(), std::move(handler), Qt::QueuedConnection);
}

int TBackgdOpen::Alive()
{
    return alive_;
}

int TBackgdOpen::Started()
{
    return started_;
}

bool DecodeRunning()
{
    return TBackgdOpen::running_ > 0;
}

bool LeaveDecodeBehind(PictureDecode& decode)
{
    // Only the first call to set settled gets past here; a later call leaves the count alone.
    if (decode.settled.exchange(true))
        return false;
    decode.leftBehind = true;
    --TBackgdOpen::running_;
    return true;
}

void TBackgdOpen::StartDecode(std::shared_ptr<PictureDecode> decode)
{
    ++started_;
    auto* opener = new TBackgdOpen(std::move(decode));
    ++running_;
    // This is set before start because run reads it on the new thread.
    opener->lowPriority_ = SlideshowVisible && SlideshowVisible();
    opener->start();
}

void TBackgdOpen::run()
{
    if (lowPriority_)
        LowerCurrentThreadPriority();
    RunBackgroundDecode(*decode_, OpenTimedPictureFile(*decode_));
    if (decode_->status == LoadOk && !decode_->Stopped() && !decode_->awaited && decode_->whenDecoded) {
        // Work ahead of need: it yields to the rest of the program.
        if (!lowPriority_)
            LowerCurrentThreadPriority();
        decode_->whenDecoded(decode_->pixels, decode_->awaited);
    }
    PictureDecodeEnded(*decode_);
}
