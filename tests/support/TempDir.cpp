/*
 * Makes a uniquely named directory under the system temporary directory, owned by one test. The
 * directory and everything in it is removed when the object is destroyed. Write puts bytes or text
 * at a path below it and creates any folders on the way.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "armtour-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, which is why the string's data is
    // passed and then kept as the path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps removal failures from throwing out of a destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
{
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::Write(const std::string& relative, const std::string& text) const
{
    Write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}
