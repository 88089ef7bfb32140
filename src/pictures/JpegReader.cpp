#include "pictures/JpegReader.h"

#include "pictures/ScramblingSource.h"

#include <cstring>

// Every libjpeg call sits directly in a function that has set the jump
// point, and nothing with a destructor lives in those frames.

JpegReader::JpegReader()
{
    std::memset(&cinfo_, 0, sizeof cinfo_);
    std::memset(&error_, 0, sizeof error_);
}

JpegReader::~JpegReader()
{
    Destroy();
}

void JpegReader::ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void JpegReader::CountWarning(j_common_ptr cinfo, int level)
{
    if (level < 0)
        ++cinfo->err->num_warnings;
}

void JpegReader::Destroy()
{
    if (created_) {
        jpeg_destroy_decompress(&cinfo_);
        created_ = false;
    }
}

bool JpegReader::OpenJpeg(std::FILE* file, KeyStream& keys, Order order)
{
    Destroy();
    cinfo_.err = jpeg_std_error(&error_.pub);
    error_.pub.error_exit = ErrorExit;
    error_.pub.emit_message = CountWarning;
    if (setjmp(error_.jump)) {
        Destroy();
        return false;
    }
    jpeg_create_decompress(&cinfo_);
    created_ = true;
    ScramblingSource(&cinfo_, file, keys);
    jpeg_read_header(&cinfo_, TRUE);
    if (order == Order::BlueGreenRed && cinfo_.out_color_space == JCS_RGB)
        cinfo_.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo_);
    return true;
}

bool JpegReader::ReadJpegRow(std::uint8_t* row)
{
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
    const bool finished = ok && created_ && FinishDecompress();
    Destroy();
    return finished;
}
