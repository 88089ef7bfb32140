#pragma once
// The background picture opener: one short-lived thread per decode, whose
// end handler runs on the interface thread and reports a failed decode.
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

struct PictureDecode;

class TBackgdOpen : public QThread {
    Q_OBJECT
public:
    explicit TBackgdOpen(std::shared_ptr<PictureDecode> decode);
    ~TBackgdOpen() override;

    // Starts the decode on a thread of its own; returns at once.
    static void StartDecode(std::shared_ptr<PictureDecode> decode);

    // Runs the end handlers of finished threads that are still queued.
    static void RunPendingEndHandlers();
    // Queues a call among the end handlers (for a decode left behind,
    // whose thread may never end).
    static void QueueEndHandler(std::function<void()> handler);

    // Threads that exist now, and decodes started so far (for tests).
    static int Alive();
    static int Started();

    // Whether the slideshow window is on screen: the opener then yields to
    // the interface thread, so that the show keeps its rhythm.
    static std::function<bool()> SlideshowVisible;

protected:
    void run() override;

private:
    // Where the end handlers are queued, apart from every other queued call.
    static QObject& EndHandlerQueue();

    const std::shared_ptr<PictureDecode> decode_;
    bool lowPriority_ = false;
    static std::atomic<int> alive_;
    static std::atomic<int> started_;
    static std::atomic<int> running_;
    friend bool DecodeRunning();
    friend void PictureDecodeEnded(PictureDecode& decode);
    friend bool LeaveDecodeBehind(PictureDecode& decode);
};

// The decode's last act on its own thread: the latest request publishes its
// result to the cache; any other, or one left behind, leaves the cache alone. Either way the
// decoder counts as free from then on and the cache's waiters wake.
void PictureDecodeEnded(PictureDecode& decode);
// The end-of-load handler (interface thread): reports a failure of the
// latest request and starts a request that waited for this decode.
void PictureLoadEnded(const std::shared_ptr<PictureDecode>& decode);
// Whether a decode thread is running (one left behind does not count).
bool DecodeRunning();
// Gives up on a decode whose thread is blocked in a read: the decoder counts
// as free, and the thread, should it ever wake, stops without touching the
// cache again. False when the thread has ended first.
bool LeaveDecodeBehind(PictureDecode& decode);
