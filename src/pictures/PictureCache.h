#pragma once
// The two-slot picture cache: while one slot is on screen, the picture
// expected next is decoded into the other by a background thread.
#include <QImage>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct PictureDecode;

// Results of a background decode; LoadStalled when a read did not return
// within the read wait limit.
enum LoadStatusCode {
    LoadOk = 0,
    LoadFileNotFound = 1,
    LoadHeaderFailed = 2,
    LoadRowFailed = 3,
    LoadFinishFailed = 4,
    LoadStalled = 5
};

// A read of a picture file that has not returned after this long counts
// as a failed read. Its thread is left behind: nothing waits for it.
inline constexpr std::chrono::milliseconds DefaultReadWaitLimit{10000};
// For tests, which cannot wait that long; the program takes it from this
// environment variable (milliseconds).
void SetReadWaitLimit(std::chrono::milliseconds limit);
std::chrono::milliseconds ReadWaitLimit();
inline constexpr const char* ReadWaitVariable = "ARMTOUR_READ_WAIT_MS";

inline constexpr const char* FileNotFoundMessage = "File not found - insert Wisterlea CD and retry";
inline constexpr const char* FileNotReadMessage = "File not read - replace Wisterlea CD and retry";

// The loading-view value while a keyed picture (not a view) loads.
inline constexpr int KeyedPictureMarker = 2;

// Only one decode ever runs. A request made while one still runs (a
// cancelled one winding down on slow storage) waits in `waiting` and starts
// when the running one has ended or has been left behind in a read that
// does not return; the slot it fills is sized only then.
struct PictureCacheState {
    QImage PictureBuffer[2];      // 32-bit slots (QImage::Format_RGB32)
    int heldView[2] = {-1, -1};   // view each slot holds or receives
    std::atomic<int> loadingView{-1};
    int shownSlot = -1;
    int slotToFill = 1;
    std::atomic<int> LoadStatus{LoadOk}; // of the latest request only
    std::shared_ptr<PictureDecode> running; // started last (may have ended)
    std::shared_ptr<PictureDecode> waiting; // to start when it has ended
    std::mutex lock;              // orders a decode's end against new requests
    std::condition_variable decodeEnded; // signalled under the lock as each decode ends
};

// Work done with a prefetched view's photograph on its decoding thread, once
// it is decoded whole and before anyone waiting for it wakes, at the
// lowest priority. `awaited` turns true when someone starts waiting for the
// photograph: the work should then stop.
using DecodedViewHandler = std::function<void(const QImage& picture, const std::atomic<bool>& awaited)>;

// What the cache asks of the program above it: whether the program is
// ending (a wait for a picture then ends the process; the program may
// finish its shutdown first), what follows when the user cancels a failed
// load's retry box, and what is done with a prefetched view's photograph.
struct PictureCacheHooks {
    std::function<bool()> programEnding;
    std::function<void()> loadCancelled;
    DecodedViewHandler viewDecoded;
};
void SetPictureCacheHooks(PictureCacheHooks hooks);

// The cache, or nullptr before it is created.
PictureCacheState* PictureCache();
void CreatePictureCache();

// Starts decoding the view into the slot not on screen; a load of another
// view still under way is cancelled first.
void PrefetchView(int view);
// Waits (hourglass cursor) until the view's picture is ready.
QImage& GetViewPicture(int view);
void CancelPictureLoad(bool wait);
// Decodes one scrambled JPEG into a 24-bit bitmap already sized by the caller.
void LoadKeyedPicture(QImage& bitmap, const std::string& path, const std::string& keyText);
void FreePictureCache();

// Size of a view's slot: upright pictures are 400 x 600, others 768 x 512.
QSize SlotSizeForView(int view);
