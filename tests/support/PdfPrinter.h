#pragma once
// The shared printer pointed at a PDF file, the dialogs answered, the bands
// watched; and the file's pages rasterised by poppler's pdftoppm.
#include <QImage>
#include <QPageLayout>
#include <QRect>

#include <filesystem>
#include <string>
#include <vector>

struct Band {
    QImage image;
    QRect target;
};

class PdfPrinter {
public:
    // Every dialog confirms (or cancels) and leaves the printer writing
    // `file` in the given orientation.
    PdfPrinter(const std::filesystem::path& file, QPageLayout::Orientation orientation = QPageLayout::Portrait,
               bool confirm = true);
    ~PdfPrinter();
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    int dialogs = 0;
    std::vector<Band> bands;
    std::filesystem::path file;
};

// Page `page` (from 1) at `dpi`, or a null image.
QImage RasterisePage(const std::filesystem::path& pdf, int page = 1, int dpi = 30);
// The text of the file, from pdftotext.
std::string PdfText(const std::filesystem::path& pdf);
int PdfPageCount(const std::filesystem::path& pdf);
