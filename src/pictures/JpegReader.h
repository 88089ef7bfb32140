#pragma once
// The glue between the picture loader and libjpeg: open a scrambled JPEG
// file, read it one row at a time, finish. A fatal library error inside any
// step makes that step return false instead of ending the program.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>

class KeyStream;

class JpegReader {
public:
    JpegReader();
    ~JpegReader();
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    enum class Order { RedGreenBlue, BlueGreenRed };

    // Creates the decompressor on the file with the scrambling source, reads
    // the header and starts decompression with the library's defaults, but
    // for the order of a colour picture's bytes: 24-bit bitmaps keep blue,
    // green, red, and libjpeg-turbo writes that order as fast as its own.
    bool OpenJpeg(std::FILE* file, KeyStream& keys, Order order = Order::RedGreenBlue);
    // Decodes the next row into the given buffer (Width() * Components() bytes).
    bool ReadJpegRow(std::uint8_t* row);
    // Finishes the decompression when ok; always destroys the decompressor.
    bool FinishJpeg(bool ok);

    int Width() const { return static_cast<int>(cinfo_.output_width); }
    int Height() const { return static_cast<int>(cinfo_.output_height); }
    int Components() const { return cinfo_.output_components; }
    long Warnings() const { return error_.pub.num_warnings; }

private:
    struct ErrorManager {
        jpeg_error_mgr pub;
        std::jmp_buf jump;
    };
    static void ErrorExit(j_common_ptr cinfo);
    static void CountWarning(j_common_ptr cinfo, int level);
    bool FinishDecompress();
    void Destroy();

    jpeg_decompress_struct cinfo_;
    ErrorManager error_;
    bool created_ = false;
};
