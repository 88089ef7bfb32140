#pragma once
// The folder a data set is built for. The build goes into a hidden folder
// beside it, which takes its place whole when everything is written, so
// that a half-built data set never passes for a finished one; an earlier
// data set there is replaced. A folder that is neither empty nor a data
// set is never touched.
#include <filesystem>

class OutputFolder {
public:
    // Throws RegionError when the folder cannot be used, or when it holds
    // the photographs' folder.
    OutputFolder(const std::filesystem::path& out, const std::filesystem::path& photographs);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const std::filesystem::path& Final() const { return final_; }
    // Where the files go until Finish.
    const std::filesystem::path& Building() const { return building_; }
    void Finish();

private:
    std::filesystem::path final_;
    std::filesystem::path building_;
    bool finished_ = false;
};
