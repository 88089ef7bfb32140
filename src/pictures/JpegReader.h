#pragma once
// The glue between the picture loader and libjpeg: open a scrambled JPEG
// file (or a plain one in memory), read it one row at a time, finish. A
// fatal library error inside any step makes that step return false instead
// of ending the program.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <string>

class KeyStream;

class JpegReader {
public:
    JpegReader();
    ~JpegReader();
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    // BlueGreenRedPad adds a fourth byte of 255 to each pixel: the 32-bit
    // rows of QImage::Format_RGB32.
    enum class Order { RedGreenBlue, BlueGreenRed, BlueGreenRedPad };

    // Creates the decompressor on the file with the scrambling source, reads
    // the header and starts decompression with the library's defaults, but
    // for the order of a colour picture's bytes: 24-bit bitmaps keep blue,
    // green, red, and libjpeg-turbo writes that order (and the padded one)
    // as fast as its own.
    bool OpenJpeg(std::FILE* file, KeyStream& keys, Order order = Order::RedGreenBlue);
    // A plain JPEG held in memory (a photograph to be made into a view):
    // reads the header only, so that the caller can choose the scale.
    bool OpenPlainJpeg(const std::uint8_t* data, std::size_t size);
    // Starts decompression of a plain JPEG at eighths / 8 of its size,
    // scaled inside libjpeg-turbo's inverse DCT, always as red, green,
    // blue. False for a colour space that has no RGB form (CMYK) and when
    // the decode would take more than memoryLimit bytes.
    bool StartScaledRgb(int eighths, long memoryLimit);
    // Decodes the next row into the given buffer (Width() * Components() bytes).
    bool ReadJpegRow(std::uint8_t* row);
    // Finishes the decompression when ok; always destroys the decompressor.
    bool FinishJpeg(bool ok);

    int Width() const { return static_cast<int>(cinfo_.output_width); }
    int Height() const { return static_cast<int>(cinfo_.output_height); }
    int Components() const { return cinfo_.output_components; }
    // The stored size, known once the header has been read.
    int ImageWidth() const { return static_cast<int>(cinfo_.image_width); }
    int ImageHeight() const { return static_cast<int>(cinfo_.image_height); }
    long Warnings() const { return error_.pub.num_warnings; }
    // A warning that means damaged data: anything but stray bytes before
    // a marker, which many cameras leave and which loses nothing.
    bool DataDamaged() const { return error_.damaged; }
    // The library's words for the last error, or the first damage warning.
    const std::string& Problem() const { return error_.problem; }

private:
    struct ErrorManager {
        jpeg_error_mgr pub;
        std::jmp_buf jump;
        bool damaged;
        std::string problem;
    };
    static void ErrorExit(j_common_ptr cinfo);
    static void CountWarning(j_common_ptr cinfo, int level);
    static void NoteProblem(j_common_ptr cinfo);
    bool FinishDecompress();
    void Destroy();
    void CreateDecompressor();
    // Creates the decompressor, lets installSource give it its data and
    // reads the header.
    template <typename InstallSource>
    bool ReadHeader(InstallSource installSource);

    jpeg_decompress_struct cinfo_;
    ErrorManager error_;
    bool created_ = false;
};
