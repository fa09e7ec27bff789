#pragma once
// The program's work folders (saving, opening, the office, Word and SVG imports) in the work root
// of this running program, and the fresh folder an unpacked archive goes into before it replaces
// the previous one.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sys/status.h"

namespace tivaro {

enum class WorkFolder {
    Save,      // "s": a project being assembled for its archive
    Load,      // "l": the files of the last opened project
    Office,    // "office": the unpacked OpenOffice Draw document
    Doc,       // "doc": the Word converter's output
    Svg,       // "svg": the rasterised SVG picture
    Pictures,  // "pictures": the document's copies of the picture files it shows
};

// The work root of this program (see work_root.h); empty when it cannot be made.
std::filesystem::path work_root();

// The folder's path, whether or not it exists; empty when there is no work root.
std::filesystem::path work_folder_path(WorkFolder folder);

// The folder's path, creating it when missing; nullopt with a message in error
// when it cannot be had.
std::optional<std::filesystem::path> work_folder(WorkFolder folder, std::string* error = nullptr);

// A fresh, empty folder beside a work folder, to unpack into. The previous work folder stays as
// it was until commit() puts the new one in its place; a staging folder that is never committed
// is removed with everything in it when its holder goes.
class StagingFolder {
public:
    // On failure path() is empty and error() says why.
    explicit StagingFolder(WorkFolder folder);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }
    bool valid() const { return !path_.empty(); }

    // Makes the staged files the work folder's contents and drops the previous ones. After a
    // failure both the previous folder and the staged files are as they were.
    Status commit();

private:
    WorkFolder folder_;
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace tivaro
