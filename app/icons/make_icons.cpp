// Draws the program's icons into PNG files under the pics folder given on the command line; the
// build runs it to put pics/ beside the program. Given a second folder, it also draws the
// program's own icon there in the sizes of the desktop's icon theme (<size>x<size>/apps/tivaro.png
// and scalable/apps/tivaro.svg), which the installation puts into the hicolor theme.

#include <cairo-svg.h>
#include <cairo.h>

#include <array>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <system_error>

#include "app/icons/icon_drawings.h"
#include "app/start_up/icon_paths.h"
#include "render/cairo_holders.h"

namespace {

namespace fs = std::filesystem;

using Drawing = std::function<void(cairo_t*)>;

// The sizes the hicolor theme has folders for, up to the largest that menus and docks show.
constexpr std::array<int, 8> ThemeSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The program icon's drawing square; other sizes scale it.
constexpr double ProgramIconSquare = 32.0;

bool make_folder_for(const fs::path& file)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) {
        std::cerr << "tivaro-make-icons: cannot create " << file.parent_path() << ": " << error.message() << '\n';
    }
    return !error;
}

bool report(cairo_status_t status, const fs::path& file)
{
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << "tivaro-make-icons: cannot write " << file << ": " << cairo_status_to_string(status) << '\n';
    }
    return status == CAIRO_STATUS_SUCCESS;
}

bool write_png(const fs::path& file, int width, int height, const Drawing& draw)
{
    if (!make_folder_for(file)) {
        return false;
    }
    const tivaro::SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const tivaro::ContextHolder cr(cairo_create(surface.get()));
    draw(cr.get());
    cairo_surface_flush(surface.get());
    cairo_status_t status = cairo_status(cr.get());
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_write_to_png(surface.get(), file.c_str());
    }
    return report(status, file);
}

bool write_svg(const fs::path& file, double size, const Drawing& draw)
{
    if (!make_folder_for(file)) {
        return false;
    }
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    {
        const tivaro::SurfaceHolder surface(cairo_svg_surface_create(file.c_str(), size, size));
        const tivaro::ContextHolder cr(cairo_create(surface.get()));
        draw(cr.get());
        status = cairo_status(cr.get());
        cairo_surface_finish(surface.get());
        if (status == CAIRO_STATUS_SUCCESS) {
            status = cairo_surface_status(surface.get());
        }
    }
    return report(status, file);
}

bool write_slot_icons(const fs::path& pics)
{
    for (int slot = 0; slot < tivaro::IconCount; ++slot) {
        const tivaro::IconPixelSize size = tivaro::icon_pixel_size(slot);
        const fs::path file = pics / tivaro::IconFileNames[static_cast<std::size_t>(slot)];
        if (!write_png(file, size.width, size.height, [slot](cairo_t* cr) { tivaro::icons::draw_icon(cr, slot); })) {
            return false;
        }
    }
    return true;
}

bool write_program_icons(const fs::path& theme)
{
    for (const int size : ThemeSizes) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const bool written = write_png(theme / square / "apps" / "tivaro.png", size, size, [size](cairo_t* cr) {
            cairo_scale(cr, size / ProgramIconSquare, size / ProgramIconSquare);
            tivaro::icons::draw_program_icon(cr);
        });
        if (!written) {
            return false;
        }
    }
    return write_svg(theme / "scalable" / "apps" / "tivaro.svg", ProgramIconSquare, tivaro::icons::draw_program_icon);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: tivaro-make-icons PICS-FOLDER [THEME-FOLDER]\n";
        return 2;
    }
    if (!write_slot_icons(argv[1])) {
        return 1;
    }
    if (argc == 3 && !write_program_icons(argv[2])) {
        return 1;
    }
    return 0;
}
