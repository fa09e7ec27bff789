// An album of distinct camera photographs, as a user makes one: a project of 10 or 100 A4 pages,
// each with one 6000 x 4000 JPEG of its own across it, saved by the program's own writer when the
// run starts. The photographs are those of the folder TIVARO_ALBUM_PHOTOS (its *.jpg files, taken
// in name order and again from the first when there are fewer than pages), or else one made in
// code (tests/support/sample_photo.h); every page's file is made distinct in its bytes by a
// comment segment of its own, so that no two pages share a decoded picture.
//   BM_OpenAlbum/N       build/bin/tivaro on the album, as in photo_program_bench: from the exec
//                        until page 1 shows its photograph and the program is idle; counters: its
//                        processor time, resident and peak resident memory once idle, in MB
//   BM_TurnAlbumPage/N   in this process, the album read as the program reads it: page 2, 3, ...
//                        drawn into the page image for the first time, as turning to it does
//   BM_AlbumPdf/N        in this process: the album read and all its pages exported as PDF;
//                        timed is the processor time of the export; counters: the file's size in
//                        MB, how many JPEGs it carries as they are, and the resident growth
// As in photo_program_bench, under xvfb-run (openbox is started in the display when none runs):
//   TIVARO_ALBUM_PHOTOS=~/photos xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/album_program_bench

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/album_read.h"
#include "bench/interleaved_main.h"
#include "core/document.h"
#include "core/editor_state.h"
#include "core/text_field.h"
#include "render/render_page.h"
#include "tests/support/sample_photo.h"

// Brings Xlib, whose macros (None, Bool, Status) come last.
#include "bench/program_on_desktop.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tivaro;
using bench::Clock;
using bench::DesktopDisplay;
using bench::display_or_skip;
using bench::DisplayWatch;
using bench::find_page;
using bench::PageOnScreen;
using bench::ProgramProcess;
using bench::wait_until_idle;

constexpr int PhotoWidth = 6000;
constexpr int PhotoHeight = 4000;
// Where each page's photograph lies: across the page below its top, 500 points wide.
constexpr float PhotoX = 47.0f;
constexpr float PhotoY = 150.0f;
constexpr float PhotoPoints = 500.0f;

const fs::path& run_folder()
{
    static const bench::RunFolder folder("tivaro-album");
    return folder.path();
}

std::string read_bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// The photographs the pages are made from.
std::vector<std::string> source_photos()
{
    std::vector<std::string> photos;
    if (const char* folder = std::getenv("TIVARO_ALBUM_PHOTOS")) {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".jpg")
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            photos.push_back(read_bytes(file));
    }
    if (photos.empty()) {
        const fs::path made = run_folder() / "made.jpg";
        if (!test::write_sample_photo(made, PhotoWidth, PhotoHeight))
            throw std::runtime_error("cannot write the sample photograph");
        photos.push_back(read_bytes(made));
    }
    return photos;
}

// The JPEG with a comment segment after its start marker: other bytes, the same picture.
std::string with_comment(const std::string& jpeg, const std::string& comment)
{
    const std::size_t length = comment.size() + 2;
    std::string segment = "\xFF\xFE";
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xFF);
    segment += comment;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

// The album of `pages` pages, saved as a project once a run.
const fs::path& album(int pages)
{
    static std::map<int, fs::path> made;
    if (const auto found = made.find(pages); found != made.end())
        return found->second;
    static const std::vector<std::string> photos = source_photos();
    const fs::path folder = run_folder() / ("photos-" + std::to_string(pages));
    fs::create_directories(folder);
    Document doc;
    for (int page = 1; page <= pages; ++page) {
        const fs::path file = folder / ("photo-" + std::to_string(page) + ".jpg");
        std::ofstream(file, std::ios::binary) << with_comment(
            photos[static_cast<std::size_t>(page - 1) % photos.size()], "album page " + std::to_string(page));
        const int index = append_object(doc);
        ObjectRecord& r = doc.ObjectTable[static_cast<std::size_t>(index)];
        set_text(r.type_word, "bild");
        set_text(r.fill_picture, file.string());
        set_text(r.line_picture, "-");
        set_text(r.path, "-");
        set_text(r.unit, "pt");
        r.page = page;
        r.scale = 1.0f;
        r.fill_pixels_w = static_cast<float>(PhotoWidth);
        r.fill_pixels_h = static_cast<float>(PhotoHeight);
        r.x = PhotoX;
        r.y = PhotoY;
        r.extent_x = PhotoPoints;
        r.extent_y = PhotoPoints * PhotoHeight / PhotoWidth;
        r.fill_kind = 4;
        r.fill_repeat = 1;
        r.stroke_kind = 1;
        r.line_width = 0;
        r.fill_alpha = r.line_alpha = r.text_alpha = r.stop1_alpha = r.stop2_alpha = 255;
    }
    const fs::path project = run_folder() / ("album-" + std::to_string(pages) + ".tvo");
    bench::save_as_project(doc, project);
    return made.emplace(pages, project).first->second;
}

// Page 1 shows its photograph: the middle of where it lies is no longer white.
bool shows_photo(const DisplayWatch& display, const PageOnScreen& page)
{
    const auto seen = display.pixels(page.screen_x(PhotoX + PhotoPoints / 2),
                                     page.screen_y(PhotoY + PhotoPoints * PhotoHeight / PhotoWidth / 2), 1, 1);
    return !seen.empty() && seen.front() != 0xFFFFFF;
}

void BM_OpenAlbum(benchmark::State& state)
{
    DesktopDisplay* display = display_or_skip(state);
    if (display == nullptr)
        return;
    const int pages = static_cast<int>(state.range(0));
    const fs::path& project = album(pages);
    static int round = 0;
    double processor = 0.0;
    double resident = 0.0;
    double peak = 0.0;
    for (auto _ : state) {
        ProgramProcess program(run_folder() / ("open-" + std::to_string(++round)), {project.string()});
        std::optional<PageOnScreen> page;
        while (program.running() && !(page && shows_photo(display->watch, *page)) &&
               Clock::now() - program.started() < 300s) {
            std::this_thread::sleep_for(20ms);
            const ::Window window = display->watch.main_window_of(program.pid());
            page = window != 0 ? find_page(display->watch, window) : std::nullopt;
        }
        const std::optional<Clock::time_point> idle =
            page && shows_photo(display->watch, *page) ? wait_until_idle(program) : std::nullopt;
        if (!idle) {
            state.SkipWithError("the program did not show the album's first photograph within five minutes");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*idle - program.started()).count());
        const std::string pid = std::to_string(program.pid());
        processor = bench::processor_seconds(program.pid());
        resident = bench::resident_kilobytes(pid) / 1024.0;
        peak = bench::status_kilobytes(pid, "VmHWM") / 1024.0;
    }
    state.counters["processor_s"] = processor;
    state.counters["resident_MB"] = resident;
    state.counters["peak_resident_MB"] = peak;
}

double process_seconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_TurnAlbumPage(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const std::unique_ptr<bench::ReadAlbum> read = bench::read_album(album(pages));
    EditorState editor;
    PageImage image;
    TextWorkArea text;
    int page = 1;
    render_page(read->doc, editor, image, text, page, 0);
    for (auto _ : state) {
        page = page % pages + 1;
        if (!render_page(read->doc, editor, image, text, page, 0)) {
            state.SkipWithError("the page could not be drawn");
            break;
        }
    }
}

void BM_AlbumPdf(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    double megabytes = 0.0;
    double embedded = 0.0;
    double grown = 0.0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<bench::ReadAlbum> read = bench::read_album(album(pages));
        const fs::path pdf = run_folder() / ("album-" + std::to_string(++round) + ".pdf");
        const double resident = bench::resident_kilobytes();
        state.ResumeTiming();
        const double before = process_seconds();
        const std::string failed = bench::export_pdf(read->doc, pdf, pages);
        state.SetIterationTime(process_seconds() - before);
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
        grown = (bench::resident_kilobytes() - resident) / 1024.0;
        const std::string bytes = read_bytes(pdf);
        megabytes = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
        embedded = 0;
        for (std::size_t at = bytes.find("/DCTDecode"); at != std::string::npos; at = bytes.find("/DCTDecode", at + 1))
            ++embedded;
        fs::remove(pdf);
    }
    state.counters["file_MB"] = megabytes;
    state.counters["jpegs_as_stored"] = embedded;
    state.counters["resident_growth_MB"] = grown;
}

BENCHMARK(BM_OpenAlbum)->Arg(10)->Arg(100)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnAlbumPage)->Arg(10)->Arg(100)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlbumPdf)->Arg(10)->Arg(100)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

TIVARO_INTERLEAVED_BENCHMARK_MAIN()
