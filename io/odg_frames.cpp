#include "io/odg_frames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "core/type_words.h"
#include "io/odg_text.h"

namespace tivaro {
namespace {

// The pictures of the frame that starts at element i, in document order: its first picture and
// the replacements that follow it (LibreOffice writes a PNG beside an SVG, EMF or WMF picture).
std::vector<std::string> frame_pictures(const OdgImport& odg, int i)
{
    std::vector<std::string> references;
    for (int k = i + 1; k < odg.XmlElementCount && !contains(odg.XmlElements[k], "/draw:frame>"); ++k) {
        const std::string_view element = odg.XmlElements[k];
        if (xml_tag_name(element) != "draw:image") {
            continue;
        }
        const std::vector<std::string> pieces = cut_text(element.substr(0, xml_tag_end(element)), '"');
        for (std::size_t t = 0; t + 1 < pieces.size(); ++t) {
            if (contains(pieces[t], "xlink:href=")) {
                references.push_back(decode_xml_entities(pieces[t + 1]));
            }
        }
    }
    return references;
}

bool is_svg_name(std::string_view name)
{
    if (name.size() < 4) {
        return false;
    }
    std::string end(name.substr(name.size() - 4));
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".svg";
}

}  // namespace

void set_odg_record_defaults(const OdgImport& odg, ObjectRecord& record)
{
    set_text(record.unit, "cm");
    record.stroke_kind = 1;
    record.fill_repeat = 1;
    set_text(record.line_picture, "-");
    set_text(record.fill_picture, "-");
    record.page = odg.ImportPage;
}

void read_frame_picture(OdgImport& odg, ObjectRecord& record, std::string_view reference, int element_index)
{
    std::vector<std::string> references = frame_pictures(odg, element_index);
    const std::string first = decode_xml_entities(reference);
    if (std::find(references.begin(), references.end(), first) == references.end()) {
        references.insert(references.begin(), first);
    }
    std::vector<std::filesystem::path> files;
    for (const std::string& name : references) {
        if (const auto file = path_inside(odg.OdgFolder, name)) {
            files.push_back(*file);
        } else {
            odg.ImportNotes.picture_refused = true;
        }
    }
    set_odg_record_defaults(odg, record);
    record.fill_kind = 4;
    record.gradient_angle = 0;
    set_text(record.path, "-");
    set_text(record.text_content, "");
    set_text(record.type_word, type_words::Picture);
    ++odg.PictureCount;
    const std::filesystem::path* chosen = files.empty() ? nullptr : &files.front();
    // An SVG picture is drawn from the drawing itself where the converter is there, so that it
    // is as sharp as its page or file needs; the picture LibreOffice writes beside it (at 96
    // pixels an inch) only stands in when the drawing cannot be rasterised.
    const bool converts_svg = !odg.tools[ExternalTool::Svg2png].empty();
    bool read = false;
    std::string why;
    for (const std::filesystem::path& file : files) {
        const bool drawing = converts_svg && is_svg_name(file.string());
        const Status picture = drawing ? odg.read_svg(file.string(), record) : odg.read_picture(file.string(), record);
        if (picture) {
            chosen = &file;
            read = true;
            break;
        }
        why = why.empty() ? picture.message : why;
    }
    if (!read && !why.empty()) {
        note_unread_picture(odg, why);
    }
    set_text(record.fill_picture, "-");
    if (chosen != nullptr && !set_text(record.fill_picture, chosen->string())) {
        odg.ImportNotes.text_cut = true;
    }
}

void set_text_box(const OdgImport& odg, ObjectRecord& record)
{
    set_odg_record_defaults(odg, record);
    set_text(record.path, "-");
    set_text(record.type_word, type_words::Rectangle);
}

}  // namespace tivaro
