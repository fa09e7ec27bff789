// Draws the program's icons into PNG files under the pics folder given on the command line;
// the build runs it to put pics/ beside the program.

#include <cairo.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/icon_paths.h"
#include "app/icons/icon_drawings.h"
#include "render/cairo_holders.h"

namespace {

bool write_icon(const std::filesystem::path& pics, int slot)
{
    const tivaro::IconPixelSize size = tivaro::icon_pixel_size(slot);
    const std::filesystem::path file = pics / tivaro::IconFileNames[static_cast<std::size_t>(slot)];
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        std::cerr << "tivaro-make-icons: cannot create " << file.parent_path() << ": "
                  << error.message() << '\n';
        return false;
    }
    const tivaro::SurfaceHolder surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
    const tivaro::ContextHolder cr(cairo_create(surface.get()));
    tivaro::icons::draw_icon(cr.get(), slot);
    cairo_surface_flush(surface.get());
    cairo_status_t status = cairo_status(cr.get());
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_write_to_png(surface.get(), file.c_str());
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << "tivaro-make-icons: cannot write " << file << ": "
                  << cairo_status_to_string(status) << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tivaro-make-icons PICS-FOLDER\n";
        return 2;
    }
    const std::filesystem::path pics(argv[1]);
    for (int slot = 0; slot < tivaro::IconCount; ++slot) {
        if (!write_icon(pics, slot)) {
            return 1;
        }
    }
    return 0;
}
