// The project record file "doc.exe": any bytes are read or refused with a message, and what is
// read is written back in a form that reads back the same.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_files.h"
#include "io/project_record_file.h"

using namespace tivaro;

namespace {

std::string written(const RecordFile& file)
{
    const int landscape = file.objects.empty() ? 0 : file.objects.front().landscape;
    return write_record_file(file.objects, file.page, landscape);
}

bool all_finite(const ObjectRecord& r)
{
    for (const float v :
         {r.x, r.y, r.scale, r.angle, r.height, r.width, r.extent_x, r.extent_y, r.shear_x, r.shear_y}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RecordFile file;
    try {
        file = read_record_file(fuzz::as_text(data, size));
    } catch (const RecordFileError& refused) {
        fuzz::expect(*refused.what() != '\0', "a refused record file is refused with a reason");
        return 0;
    }
    for (const ObjectRecord& object : file.objects) {
        fuzz::expect(all_finite(object), "every number read is a finite number");
    }
    // The first writing may round numbers to six digits and drop what the format cannot hold;
    // from then on, reading and writing again changes nothing.
    const std::string first = written(file);
    RecordFile again;
    try {
        again = read_record_file(first);
    } catch (const RecordFileError& refused) {
        fuzz::fail(std::string("a written record file is read back, not refused: ") + refused.what());
    }
    fuzz::expect(again.objects.size() == file.objects.size(), "every written object is read back");
    fuzz::expect(written(again) == first, "a written record file reads back the same");
    return 0;
}
