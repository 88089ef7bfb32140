/*
 * Wraps a libjpeg decompressor whose fatal errors longjmp back to the step that called the
 * library, which then returns false. Each open first destroys any decompressor left from before.
 * Rows are then read one at a time until FinishJpeg, which always destroys the decompressor.
 * Warnings are counted, and the first one that means damaged data is recorded with the library's
 * text.
 */
#include "pictures/JpegReader.h"

#include "pictures/ScramblingSource.h"

#include <cstring>
#include <jerror.h>

// Every libjpeg call sits directly in a function that has set the jump
// point, and nothing with a destructor lives in those frames.

JpegReader::JpegReader()
{
    // Zeroed so that the size getters read 0 before any picture is opened.
    std::memset(&cinfo_, 0, sizeof cinfo_);
    std::memset(&error_.pub, 0, sizeof error_.pub);
    error_.damaged = false;
}

JpegReader::~JpegReader()
{
    Destroy();
}

void JpegReader::NoteProblem(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    reinterpret_cast<ErrorManager*>(cinfo->err)->problem = text;
}

void JpegReader::ErrorExit(j_common_ptr cinfo)
{
    NoteProblem(cinfo);
    // Jumps to the point set by whichever step is calling the library at the time.
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void JpegReader::CountWarning(j_common_ptr cinfo, int level)
{
    // Levels of 0 and above are trace messages, not warnings.
    if (level >= 0)
        return;
    ++cinfo->err->num_warnings;
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (cinfo->err->msg_code != JWRN_EXTRANEOUS_DATA && !error->damaged) {
        error->damaged = true;
        NoteProblem(cinfo);
    }
}

void JpegReader::Destroy()
{
    if (created_) {
        jpeg_destroy_decompress(&cinfo_);
        created_ = false;
    }
}

void JpegReader::CreateDecompressor()
{
    Destroy();
    // jpeg_std_error resets the hooks, so they are set again after it.
    cinfo_.err = jpeg_std_error(&error_.pub);
    error_.pub.error_exit = ErrorExit;
    error_.pub.emit_message = CountWarning;
    error_.damaged = false;
    error_.problem.clear();
}

template <typename InstallSource>
bool JpegReader::ReadHeader(InstallSource installSource)
{
    CreateDecompressor();
    // A failure inside jpeg_create_decompress leaves created_ false, so only a decompressor that
    // was created gets destroyed.
    if (setjmp(error_.jump)) {
        Destroy();
        return false;
    }
    jpeg_create_decompress(&cinfo_);
    created_ = true;
    installSource();
    jpeg_read_header(&cinfo_, TRUE);
    return true;
}

bool JpegReader::OpenJpeg(std::FILE* file, KeyStream& keys, Order order)
{
    if (!ReadHeader([&] { ScramblingSource(&cinfo_, file, keys); }))
        return false;
    // A fresh jump point is needed here, because the one set in ReadHeader died with its frame.
    if (setjmp(error_.jump)) {
        Destroy();
        return false;
    }
    // Only RGB output is reordered; a grayscale picture keeps one component.
    if (order == Order::BlueGreenRed && cinfo_.out_color_space == JCS_RGB)
        cinfo_.out_color_space = JCS_EXT_BGR;
    if (order == Order::BlueGreenRedPad && cinfo_.out_color_space == JCS_RGB)
        cinfo_.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo_);
    return true;
}

bool JpegReader::OpenPlainJpeg(const std::uint8_t* data, std::size_t size)
{
    return ReadHeader([&] { jpeg_mem_src(&cinfo_, data, static_cast<unsigned long>(size)); });
}

bool JpegReader::StartScaledRgb(int eighths, long memoryLimit)
{
    if (!created_)
        return false;
    if (cinfo_.jpeg_color_space == JCS_CMYK || cinfo_.jpeg_color_space == JCS_YCCK) {
        error_.problem = "a CMYK picture, which has no RGB form here";
        return false;
    }
    if (setjmp(error_.jump))
        return false;
    cinfo_.scale_num = static_cast<unsigned>(eighths);
    cinfo_.scale_denom = 8;
    cinfo_.out_color_space = JCS_RGB;
    // libjpeg-turbo refuses to go past the limit instead of taking it all.
    cinfo_.mem->max_memory_to_use = memoryLimit;
    jpeg_start_decompress(&cinfo_);
    return true;
}

bool JpegReader::ReadJpegRow(std::uint8_t* row)
{
    // This also returns false once every output row has been read.
    if (!created_ || cinfo_.output_scanline >= cinfo_.output_height)
        return false;
    if (setjmp(error_.jump))
        return false;
    JSAMPROW rows[1] = {row};
    return jpeg_read_scanlines(&cinfo_, rows, 1) == 1;
}

bool JpegReader::FinishDecompress()
{
    if (setjmp(error_.jump))
        return false;
    jpeg_finish_decompress(&cinfo_);
    return true;
}

bool JpegReader::FinishJpeg(bool ok)
{
    // FinishDecompress runs only for a decoder that is good and created; Destroy runs either way.
    const bool finished = ok && created_ && FinishDecompress();
    Destroy();
    return finished;
}
