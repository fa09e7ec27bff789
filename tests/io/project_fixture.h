#pragma once
// The surroundings of the project file tests: a whole program's work root, the archiver built
// with the program, and an application that records what it is asked to do.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "io/project_record_file.h"
#include "io_test.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"

namespace tivaro {

namespace fs = std::filesystem;

// A whole program's surroundings for project files: a work root of its own, the archiver built
// with the program, and an application that records what it is asked to do. The picture loader
// keeps the bytes of the file it was given as the record's picture, so a test can tell which
// file a record's picture came from.
class ProjectFiles : public testing_support::IoTest {
protected:
    void SetUp() override
    {
        IoTest::SetUp();
        root_ = scratch_.path();
        test::DoorSpies::Calls& s = door_.calls;
        s.tool_path = [this](ExternalTool tool) { return tool == ExternalTool::Lha ? lha_ : default_tool_path(tool); };
        s.read_picture = [this](const std::string& path, ObjectRecord& r) { return fake_load(path, r, false); };
        s.read_line_picture = [this](const std::string& path, ObjectRecord& r) { return fake_load(path, r, true); };
        s.page_width_text = [this] { return page_.width; };
        s.page_height_text = [this] { return page_.height; };
        s.set_page_size_text = [this](const std::string& w, const std::string& h) { page_ = {w, h}; };
        s.apply_page_size = [this] { ++page_applied_; };
    }

    int fake_load(const std::string& path, ObjectRecord& r, bool line)
    {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            return -1;
        }
        const std::string bytes = test::read_file(path);
        PictureRef picture = make_picture(static_cast<int>(bytes.size()), 1, PixelBuffer(bytes.begin(), bytes.end()));
        (line ? r.line_pixels : r.fill_pixels) = picture;
        (line ? r.line_pixels_w : r.fill_pixels_w) = static_cast<float>(bytes.size());
        (line ? r.line_pixels_h : r.fill_pixels_h) = 1.0f;
        return 0;
    }

    static std::string bytes_of(const PictureRef& picture)
    {
        return picture ? std::string(picture->pixels().begin(), picture->pixels().end()) : std::string();
    }

    // What a record's fill picture was loaded from, as text.
    std::string fill_bytes(int index) const
    {
        return bytes_of(doc.ObjectTable[static_cast<std::size_t>(index)].fill_pixels);
    }
    std::string line_bytes(int index) const
    {
        return bytes_of(doc.ObjectTable[static_cast<std::size_t>(index)].line_pixels);
    }

    // Appends a copy of the given object.
    int add(const ObjectRecord& object)
    {
        const int index = append_object(doc);
        doc.ObjectTable[static_cast<std::size_t>(index)] = object;
        return index;
    }

    static ObjectRecord simple(const char* type_word)
    {
        ObjectRecord r;
        set_text(r.type_word, type_word);
        set_text(r.fill_picture, "-");
        set_text(r.line_picture, "-");
        set_text(r.path, "-");
        set_text(r.unit, "cm");
        r.scale = 1.0f;
        r.page = 1;
        return r;
    }

    // A picture file of the test's own, with recognisable bytes.
    fs::path picture(const std::string& relative, const std::string& bytes) { return file(relative, bytes); }

    // An archive made by the program's own archiver from the given files.
    fs::path pack(const std::string& archive, const std::map<std::string, std::string>& files)
    {
        const fs::path folder = root_ / ("pack-" + archive);
        fs::create_directories(folder);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) {
            test::write_file((folder / name).string(), bytes);
            names.push_back(name);
        }
        fs::path path = root_ / archive;
        ProcessOptions options;
        options.working_directory = folder.string();
        options.output = ProcessOutput::null();
        EXPECT_TRUE(run_process(lha_add_arguments(lha_, path.string(), names), options).succeeded());
        return path;
    }

    // Names of the files of the last opened project.
    static std::vector<std::string> opened_files()
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(work_folder_path(WorkFolder::Load), ec)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // What the work root holds besides the files of the opened project: nothing once an
    // operation has ended.
    static std::vector<std::string> work_leftovers()
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(work_root(), ec)) {
            if (e.path() != work_folder_path(WorkFolder::Load)) {
                names.push_back(e.path().filename().string());
            }
        }
        return names;
    }

    // The files of a folder, hidden ones included.
    static std::vector<std::string> files_in(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    std::string lha_ = default_tool_path(ExternalTool::Lha);
    PageSizeText page_ = {"595", "842"};
    int page_applied_ = 0;
};

}  // namespace tivaro
