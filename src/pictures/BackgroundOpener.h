#pragma once
// The background picture opener: one short-lived thread per decode, whose
// end handler runs on the interface thread and reports a failed decode.
#include <QThread>
#include <atomic>
#include <functional>

class TBackgdOpen : public QThread {
    Q_OBJECT
public:
    explicit TBackgdOpen(int decode);
    ~TBackgdOpen() override;

    // Starts a decode of the cache's path buffer into its target; returns at once.
    static void StartDecode();

    // Runs the end handlers of finished threads that are still queued.
    static void RunPendingEndHandlers();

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

    const int decode_; // which decode this is, counting from 1
    int status_ = 0;   // its own result, read by its end handler
    bool lowPriority_ = false;
    static std::atomic<int> alive_;
    static std::atomic<int> started_;
    static std::atomic<int> running_;
    friend bool DecodeRunning();
};

// The end-of-load handler (interface thread), with the decode's own result.
// The handler of any decode but the latest does nothing: the cache's shared
// status may belong to a later decode by then.
void PictureLoadEnded(int decode, int status);
// Whether a decode thread is running.
bool DecodeRunning();
