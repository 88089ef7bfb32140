#include "pictures/BackgroundOpener.h"

#include "pictures/BackgroundDecode.h"
#include "pictures/PictureCache.h"
#include "platform/ThreadPriority.h"

#include <QCoreApplication>
#include <cstdio>

std::atomic<int> TBackgdOpen::alive_{0};
std::atomic<int> TBackgdOpen::started_{0};
std::atomic<int> TBackgdOpen::running_{0};
std::function<bool()> TBackgdOpen::SlideshowVisible;

TBackgdOpen::TBackgdOpen(int decode) : decode_(decode)
{
    ++alive_;
    connect(this, &QThread::finished, &EndHandlerQueue(), [this] {
        PictureLoadEnded(decode_, status_);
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

void TBackgdOpen::StartDecode()
{
    auto* opener = new TBackgdOpen(++started_);
    ++running_;
    opener->lowPriority_ = SlideshowVisible && SlideshowVisible();
    opener->start();
}

void TBackgdOpen::run()
{
    if (lowPriority_)
        LowerCurrentThreadPriority();
    PictureCacheState& cache = *PictureCache();
    status_ = RunBackgroundDecode(cache, std::fopen(cache.pathBuffer.c_str(), "rb"));
    --running_;
}
