/*
 * Points the shared printer at a PDF file for a test and reads the results back through poppler's
 * command-line tools. The constructor installs a dialog responder and a band observer that both
 * capture this object, and the destructor removes them. A PdfPrinter therefore must outlive any
 * printing it watches. Run gives back a command's standard output, and the three free functions
 * parse it or read the image it leaves.
 */
#include "support/PdfPrinter.h"

#include "platform/Printer.h"

#include <QPrinter>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Collects everything the command writes to standard output. If popen fails, the result is empty.
std::string Run(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

} // namespace

PdfPrinter::PdfPrinter(const std::filesystem::path& pdf, QPageLayout::Orientation orientation, bool confirm)
    : file(pdf)
{
    SetPrinterDialogResponder([this, orientation, confirm](QPrinter& printer) {
        // Counts each printer dialog the program opens.
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        printer.setPageOrientation(orientation);
        // The returned value decides whether the dialog counts as confirmed or as cancelled.
        return confirm;
    });
    SetBandObserver([this](const QImage& image, const QRect& target) { bands.push_back({image, target}); });
}

PdfPrinter::~PdfPrinter()
{
    // Clearing the hooks stops later code from calling into this destroyed object. The band
    // failure and stretch override are reset as well.
    SetPrinterDialogResponder({});
    SetBandObserver({});
    SetBandFailure(-1, 0);
    SetStretchCapabilityOverride(std::nullopt);
}

QImage RasterisePage(const std::filesystem::path& pdf, int page, int dpi)
{
    // With -singlefile, pdftoppm writes out plus ".png" with no page suffix, next to the PDF.
    const std::filesystem::path out = pdf.parent_path() / "page";
    const std::string command = "pdftoppm -png -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " -singlefile '" + pdf.string() + "' '" + out.string() + "'";
    Run(command);
    // If pdftoppm made no file, this is a null image.
    return QImage(QString::fromStdString(out.string() + ".png"));
}

std::string PdfText(const std::filesystem::path& pdf)
{
    return Run("pdftotext -layout '" + pdf.string() + "' -");
}

int PdfPageCount(const std::filesystem::path& pdf)
{
    std::istringstream info(Run("pdfinfo '" + pdf.string() + "'"));
    std::string line;
    while (std::getline(info, line))
        if (line.rfind("Pages:", 0) == 0)
            return std::stoi(line.substr(6));
    // If no Pages line is found, for example when the file is missing, the count is 0.
    return 0;
}
