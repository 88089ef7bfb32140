#include "pictures/BackgroundOpener.h"

#include "pictures/BackgroundDecode.h"
#include "pictures/PictureCache.h"

#include <cstdio>

std::atomic<int> TBackgdOpen::alive_{0};
std::atomic<int> TBackgdOpen::started_{0};
std::atomic<int> TBackgdOpen::running_{0};
std::function<bool()> TBackgdOpen::SlideshowVisible;

TBackgdOpen::TBackgdOpen(int decode) : decode_(decode)
{
    ++alive_;
    connect(this, &QThread::finished, this, [this] {
        PictureLoadEnded(decode_, status_);
        deleteLater();
    }, Qt::QueuedConnection);
}

TBackgdOpen::~TBackgdOpen()
{
    wait();
    --alive_;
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
    const bool low = SlideshowVisible && SlideshowVisible();
    opener->start(low ? QThread::LowestPriority : QThread::NormalPriority);
}

void TBackgdOpen::run()
{
    PictureCacheState& cache = *PictureCache();
    status_ = RunBackgroundDecode(cache, std::fopen(cache.pathBuffer.c_str(), "rb"));
    --running_;
}
