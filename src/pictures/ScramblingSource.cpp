/*
 * A libjpeg data source whose buffer is filled from the file with fread, each fill passed through
 * the key runs' Apply before libjpeg reads it. The manager struct and its 64 KB buffer come from
 * the decompressor's permanent pool and are kept across installs. Each install builds new key runs
 * in place from the caller's key stream and sets the file and callbacks again. Skipping goes
 * through the same fills, so every file byte passes the key runs in order.
 */
#include "pictures/ScramblingSource.h"

#include "pictures/JpegKeyRuns.h"

#include <jerror.h>
#include <new>

namespace {

// pub must stay the first member: Manager turns libjpeg's cinfo->src back into this struct by a
// plain cast.
struct SourceManager {
    jpeg_source_mgr pub;
    std::FILE* file;
    JOCTET* buffer;
    bool nothingReadYet;
    alignas(JpegKeyRuns) unsigned char runsStorage[sizeof(JpegKeyRuns)];
    JpegKeyRuns* runs;
};

SourceManager* Manager(j_decompress_ptr cinfo)
{
    return reinterpret_cast<SourceManager*>(cinfo->src);
}

void InitSource(j_decompress_ptr cinfo)
{
    Manager(cinfo)->nothingReadYet = true;
}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    SourceManager* src = Manager(cinfo);
    size_t count = std::fread(src->buffer, 1, ScramblingBufferSize, src->file);
    if (count == 0) {
        // An empty file is an error: ERREXIT leaves through libjpeg's error handler and does not
        // return here.
        if (src->nothingReadYet)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // A truncated file ends with an end-of-image marker, so what was
        // there still decodes.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // These two bytes are written after descrambling, so the key runs never see them.
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        count = 2;
    } else {
        src->runs->Apply(src->buffer, count);
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = count;
    src->nothingReadYet = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long numBytes)
{
    if (numBytes <= 0)
        return;
    SourceManager* src = Manager(cinfo);
    // Skipped bytes are filled and descrambled too, to keep the stream in step.
    while (static_cast<size_t>(numBytes) > src->pub.bytes_in_buffer) {
        numBytes -= static_cast<long>(src->pub.bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    src->pub.next_input_byte += numBytes;
    src->pub.bytes_in_buffer -= static_cast<size_t>(numBytes);
}

void TermSource(j_decompress_ptr) {}

} // namespace

void ScramblingSource(j_decompress_ptr cinfo, std::FILE* file, KeyStream& keys)
{
    // Only the first install allocates; a reused decompressor keeps its struct and buffer.
    if (cinfo->src == nullptr) {
        auto* src = static_cast<SourceManager*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(SourceManager)));
        src->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, ScramblingBufferSize * sizeof(JOCTET)));
        cinfo->src = &src->pub;
    }
    SourceManager* src = Manager(cinfo);
    src->runs = new (src->runsStorage) JpegKeyRuns(keys);
    src->pub.init_source = InitSource;
    src->pub.fill_input_buffer = FillInputBuffer;
    src->pub.skip_input_data = SkipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermSource;
    src->file = file;
    // An empty buffer makes libjpeg call FillInputBuffer for its first bytes.
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
}
