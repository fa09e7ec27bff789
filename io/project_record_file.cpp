#include "io/project_record_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "core/document.h"
#include "core/text_field.h"
#include "core/value_ranges.h"
#include "platform/sys/number_text.h"
#include "platform/sys/process.h"

namespace tivaro {
namespace {

constexpr char RecordEnd = '\x1f';
constexpr char FieldEnd = '\n';
constexpr char LineBreak = '\x7f';
// Stands for an empty string field. A reader that drops empty pieces (as older readers of the
// format do) would otherwise shift every later field of the record.
constexpr std::string_view EmptyField = "\x7f";

// The kinds of field a record carries, each naming the record member it maps to. A number
// field also names the range its values are kept in: a value read beyond it is taken as the
// nearest end, before it is converted.
template <class T>
struct Number {
    T ObjectRecord::*member;
    double low;
    double high;
};
using Decimal = Number<float>;
using Whole = Number<std::int32_t>;
struct ColourComponent {
    Rgb ObjectRecord::*rgb;
    int index;
};
struct PictureName {
    char (ObjectRecord::*name)[PicturePathSize];
};
struct TextLines {};
struct PageText {
    std::string PageSizeText::*text;
};
// Written from the document record, read into the object's own flag.
struct LandscapeFlag {};

using FieldFormat = std::variant<Decimal, Whole, ColourComponent, char (ObjectRecord::*)[FontNameSize],
                                 char (ObjectRecord::*)[UnitWordSize], char (ObjectRecord::*)[PointListSize],
                                 PictureName, TextLines, PageText, LandscapeFlag>;

using R = ObjectRecord;

constexpr double Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr double Int32Max = std::numeric_limits<std::int32_t>::max();

// Positions, sizes, angles, scales and shears.
constexpr Decimal far(float R::*member)
{
    return {member, -FarValue, FarValue};
}
// Whole-point lengths, gradient angles and page numbers.
constexpr Whole far(std::int32_t R::*member)
{
    return {member, -FarValue, FarValue};
}
// Kinds, styles and flags: every value has its meaning (the ones no kind names draw as the
// defaults say), so any is kept.
constexpr Whole any(std::int32_t R::*member)
{
    return {member, Int32Min, Int32Max};
}
constexpr Whole opacity(std::int32_t R::*member)
{
    return {member, 0.0, 255.0};
}

// Fields 1 to 63 of an object record, in file order.
const std::array<FieldFormat, RecordFieldCount> Fields = {{
    far(&R::x),
    far(&R::y),
    far(&R::scale),
    far(&R::page),
    far(&R::angle),
    any(&R::marked),
    PictureName{&R::fill_picture},
    &R::font_name,
    &R::type_word,
    TextLines{},
    ColourComponent{&R::text_rgb, 0},
    ColourComponent{&R::text_rgb, 1},
    ColourComponent{&R::text_rgb, 2},
    ColourComponent{&R::fill_rgb, 0},
    ColourComponent{&R::fill_rgb, 1},
    ColourComponent{&R::fill_rgb, 2},
    ColourComponent{&R::line_rgb, 0},
    ColourComponent{&R::line_rgb, 1},
    ColourComponent{&R::line_rgb, 2},
    ColourComponent{&R::gradient_rgb1, 0},
    ColourComponent{&R::gradient_rgb1, 1},
    ColourComponent{&R::gradient_rgb1, 2},
    ColourComponent{&R::gradient_rgb2, 0},
    ColourComponent{&R::gradient_rgb2, 1},
    ColourComponent{&R::gradient_rgb2, 2},
    far(&R::height),
    far(&R::width),
    any(&R::font_slant),
    any(&R::font_weight),
    PageText{&PageSizeText::width},
    PageText{&PageSizeText::height},
    &R::unit,
    any(&R::text_align),
    any(&R::underline),
    any(&R::all_pages),
    LandscapeFlag{},
    far(&R::line_width),
    far(&R::extent_x),
    far(&R::extent_y),
    any(&R::dash_style),
    any(&R::start_marker),
    any(&R::end_marker),
    far(&R::corner_radius),
    any(&R::fill_kind),
    far(&R::gradient_angle),
    any(&R::stroke_kind),
    opacity(&R::text_alpha),
    opacity(&R::fill_alpha),
    opacity(&R::line_alpha),
    opacity(&R::stop1_alpha),
    opacity(&R::stop2_alpha),
    far(&R::font_size),
    any(&R::quote_style),
    any(&R::bullet_style),
    &R::path,
    any(&R::shape_kind),
    any(&R::text_valign),
    far(&R::shear_x),
    far(&R::shear_y),
    any(&R::mirror_h),
    any(&R::mirror_v),
    any(&R::fill_repeat),
    PictureName{&R::line_picture},
}};

// Numbers are written with "." whatever the locale, so that a project moves between machines.
// Floats keep the six significant digits of the "%g" form; a value that is no number at all is
// saved as 0, so that every saved project can be opened again.
void append_number(std::string& out, float value)
{
    out += number_to_text(std::isfinite(value) ? static_cast<double>(value) : 0.0);
}

void append_number(std::string& out, std::int32_t value)
{
    char buffer[16];
    auto* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// A string field never holds a separator byte of the format and is never empty.
void append_string(std::string& out, std::string_view text)
{
    if (text.empty()) {
        out += EmptyField;
        return;
    }
    out += stored_field_text(text);
}

// The text's non-empty lines joined by 0x7F; a text without any is saved as " ".
void append_text_lines(std::string& out, std::string_view text)
{
    const std::size_t start = out.size();
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find(FieldEnd, begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > begin) {
            if (out.size() > start) {
                out += LineBreak;
            }
            for (const char c : text.substr(begin, end - begin)) {
                out += (c == RecordEnd || c == LineBreak) ? ' ' : c;
            }
        }
        begin = end + 1;
    }
    if (out.size() == start) {
        out += ' ';
    }
}

struct FieldWriter {
    const ObjectRecord& object;
    const PageSizeText& page;
    int landscape;
    const PictureNames& pictures;
    std::string& out;

    template <class T>
    void operator()(Number<T> number) const
    {
        append_number(out, object.*number.member);
    }
    void operator()(ColourComponent c) const
    {
        append_number(out, static_cast<std::int32_t>((object.*c.rgb)[static_cast<std::size_t>(c.index)]));
    }
    template <std::size_t N>
    void operator()(char (ObjectRecord::*member)[N]) const
    {
        append_string(out, text_of(object.*member));
    }
    void operator()(PictureName p) const
    {
        const std::string_view name = text_of(object.*p.name);
        if (name.size() <= 1) {
            append_string(out, name);
        } else if (const auto listed = pictures.find(name); listed != pictures.end()) {
            append_string(out, listed->second);
        } else {
            append_string(out, picture_file_part(name));
        }
    }
    void operator()(TextLines) const { append_text_lines(out, text_of(object.text_content)); }
    void operator()(PageText t) const { append_string(out, page.*t.text); }
    void operator()(LandscapeFlag) const { append_number(out, static_cast<std::int32_t>(landscape)); }
};

// Splits at every separator, keeping empty pieces.
std::vector<std::string_view> split(std::string_view bytes, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = bytes.find(separator, begin);
        if (end == std::string_view::npos) {
            pieces.push_back(bytes.substr(begin));
            return pieces;
        }
        pieces.push_back(bytes.substr(begin, end - begin));
        begin = end + 1;
    }
}

// Reads one object record's fields into a cleared record; names the record and field when one
// cannot be taken.
class FieldReader {
public:
    FieldReader(ObjectRecord& object, PageSizeText& page, int record_number)
        : object_(object), page_(page), record_number_(record_number)
    {
    }

    void read(std::string_view field, int field_number, const FieldFormat& format)
    {
        field_ = field;
        field_number_ = field_number;
        std::visit(*this, format);
    }

    void operator()(Decimal number)
    {
        object_.*number.member = static_cast<float>(std::clamp(decimal(), number.low, number.high));
    }
    void operator()(Whole number)
    {
        object_.*number.member = static_cast<std::int32_t>(std::clamp(whole_number(), number.low, number.high));
    }
    // Written as signed 32-bit numbers and stored bit for bit; the unsigned form other writers
    // may use is taken too.
    void operator()(ColourComponent c)
    {
        const double value = std::clamp(whole_number(), Int32Min, 4294967295.0);
        (object_.*c.rgb)[static_cast<std::size_t>(c.index)] =
            value < 0.0 ? static_cast<std::uint32_t>(static_cast<std::int64_t>(value) + 4294967296LL)
                        : static_cast<std::uint32_t>(value);
    }
    template <std::size_t N>
    void operator()(char (ObjectRecord::*member)[N])
    {
        store(object_.*member, string_value());
    }
    void operator()(PictureName p)
    {
        const std::string_view name = string_value();
        // Anything longer than the one-character "none" names a file of the unpacked archive and
        // must stay inside it.
        if (name.size() > 1 && (name.find('/') != std::string_view::npos || name == "..")) {
            fail("the picture name \"" + std::string(name) + "\" is not a plain file name");
        }
        store(object_.*p.name, name);
    }
    void operator()(TextLines)
    {
        std::string text;
        for (const std::string_view line : split(field_, LineBreak)) {
            if (line.empty()) {
                continue;
            }
            if (!text.empty()) {
                text += FieldEnd;
            }
            text += line;
        }
        store(object_.text_content, text);
    }
    void operator()(PageText t) { page_.*t.text = std::string(string_value()); }
    void operator()(LandscapeFlag)
    {
        object_.landscape = static_cast<std::int32_t>(std::clamp(whole_number(), Int32Min, Int32Max));
    }

private:
    [[noreturn]] void fail(const std::string& why) const
    {
        throw RecordFileError("Object " + std::to_string(record_number_) + ", field " + std::to_string(field_number_) +
                              ": " + why + ".");
    }

    std::string_view string_value() const { return field_ == EmptyField ? std::string_view() : field_; }

    template <std::size_t N>
    void store(char (&member)[N], std::string_view value) const
    {
        if (!set_text(member, value)) {
            fail("the text is longer than the " + std::to_string(N - 1) + " characters it may have");
        }
    }

    // A number of any length; one beyond what a 64-bit number holds counts as infinitely large,
    // which the field's range then cuts.
    double whole_number() const
    {
        long long value = 0;
        const char* first = field_.data();
        const char* last = field_.data() + field_.size();
        const auto [end, error] = std::from_chars(first, last, value);
        if (end != last || (error != std::errc() && error != std::errc::result_out_of_range)) {
            fail("\"" + std::string(field_) + "\" is not a whole number");
        }
        if (error == std::errc::result_out_of_range) {
            return field_.front() == '-' ? -std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::infinity();
        }
        return static_cast<double>(value);
    }

    // Either decimal separator is taken, whichever locale wrote the file.
    double decimal() const
    {
        double value = 0.0;
        if (!text_to_number(field_, value)) {
            fail("\"" + std::string(field_) + "\" is not a number");
        }
        return value;
    }

    ObjectRecord& object_;
    PageSizeText& page_;
    int record_number_;
    std::string_view field_;
    int field_number_ = 0;
};

int decimal_digits(std::size_t value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Digits with an optional "-"; how large the number is does not matter, as it is not used.
bool is_whole_number(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (error == std::errc() || error == std::errc::result_out_of_range) && end == text.data() + text.size();
}

// The most each kind of field may hold. Strings and the text take the room of their record
// fields; numbers far more than any writer gives them (a float written with "%f" has fewer than
// 50 characters), so that a field of megabytes is refused before it is kept.
constexpr std::size_t MaxNumberLength = 400;
// The "Size" window's texts hold a few characters.
constexpr std::size_t MaxPageTextLength = 255;

struct FieldRoom {
    template <class T>
    std::size_t operator()(Number<T>) const
    {
        return MaxNumberLength;
    }
    std::size_t operator()(ColourComponent) const { return MaxNumberLength; }
    template <std::size_t N>
    std::size_t operator()(char (ObjectRecord::*)[N]) const
    {
        return N - 1;
    }
    std::size_t operator()(PictureName) const { return PicturePathSize - 1; }
    // The lines with one separator after each (a run of separators is kept as one).
    std::size_t operator()(TextLines) const { return TextContentSize; }
    std::size_t operator()(PageText) const { return MaxPageTextLength; }
    std::size_t operator()(LandscapeFlag) const { return MaxNumberLength; }
};

std::size_t room_of(int field_number)
{
    return std::visit(FieldRoom{}, Fields[static_cast<std::size_t>(field_number - 1)]);
}

constexpr int TextFieldNumber = 10;

[[noreturn]] void refuse_header()
{
    throw RecordFileError("The record file is empty or cut short, or it is not a project record file.");
}

// Reads a record file as it comes, piece by piece. It keeps one field at a time and refuses the
// file as soon as it holds more than a project can: a record past the 999 objects, a field past
// the 63 of a record, a field longer than its room, more bytes than all of them together.
class RecordFileParser {
public:
    void feed(std::string_view bytes)
    {
        if (bytes.find('\0') != std::string_view::npos) {
            throw RecordFileError("The record file holds zero bytes: it is not a project record file.");
        }
        seen_ += bytes.size();
        if (seen_ > max_record_file_bytes()) {
            throw RecordFileError("The record file holds more than the " + size_text(max_record_file_bytes()) +
                                  " of a project of " + std::to_string(MaxObjects) +
                                  " objects: it is not a project record file.");
        }
        while (!bytes.empty()) {
            const std::size_t stop = bytes.find_first_of("\x1f\n");
            take(bytes.substr(0, stop));
            if (stop == std::string_view::npos) {
                return;
            }
            if (bytes[stop] == RecordEnd) {
                end_record();
            } else {
                end_field();
            }
            bytes.remove_prefix(stop + 1);
        }
    }

    RecordFile finish()
    {
        // A last record without its closing byte counts all the same.
        end_record();
        if (records_ < 2) {
            refuse_header();
        }
        return std::move(file_);
    }

private:
    bool in_header() const { return records_ <= 2; }
    int object_number() const { return records_ - 2; }

    void begin_record()
    {
        in_record_ = true;
        ++records_;
        room_ = MaxNumberLength;
        if (in_header()) {
            return;
        }
        if (file_.objects.size() == static_cast<std::size_t>(MaxObjects)) {
            throw RecordFileError("The project holds more than " + std::to_string(MaxObjects) +
                                  " objects; a document holds at most " + std::to_string(MaxObjects) + ".");
        }
        file_.objects.emplace_back();
        field_number_ = 1;
        room_ = room_of(field_number_);
    }

    void take(std::string_view bytes)
    {
        if (bytes.empty()) {
            return;
        }
        if (!in_record_) {
            begin_record();
        }
        if (!in_header() && field_number_ == TextFieldNumber) {
            for (const char c : bytes) {
                if (c != LineBreak || (!field_.empty() && field_.back() != LineBreak)) {
                    keep(std::string_view(&c, 1));
                }
            }
            return;
        }
        keep(bytes);
    }

    void keep(std::string_view bytes)
    {
        if (field_.size() + bytes.size() > room_) {
            if (in_header()) {
                refuse_header();
            }
            fail("it is longer than the " + std::to_string(room_) + " characters it may have");
        }
        field_.append(bytes);
    }

    // A newline: the next field begins (in the header it is part of what is no number).
    void end_field()
    {
        if (!in_record_) {
            begin_record();
        }
        if (in_header()) {
            keep("\n");
            return;
        }
        read_field();
        if (field_number_ == RecordFieldCount) {
            throw RecordFileError("Object " + std::to_string(object_number()) + " has more than " +
                                  std::to_string(RecordFieldCount) + " fields.");
        }
        ++field_number_;
        room_ = room_of(field_number_);
    }

    // A run of record ends counts as one: a record without a byte is no record.
    void end_record()
    {
        if (!in_record_) {
            return;
        }
        if (in_header()) {
            if (!is_whole_number(field_)) {
                refuse_header();
            }
        } else {
            if (field_number_ != RecordFieldCount) {
                throw RecordFileError("Object " + std::to_string(object_number()) + " has " +
                                      std::to_string(field_number_) + " fields instead of " +
                                      std::to_string(RecordFieldCount) + ".");
            }
            read_field();
        }
        field_.clear();
        in_record_ = false;
    }

    void read_field()
    {
        FieldReader reader(file_.objects.back(), file_.page, object_number());
        reader.read(field_, field_number_, Fields[static_cast<std::size_t>(field_number_ - 1)]);
        field_.clear();
    }

    [[noreturn]] void fail(const std::string& why) const
    {
        throw RecordFileError("Object " + std::to_string(object_number()) + ", field " + std::to_string(field_number_) +
                              ": " + why + ".");
    }

    RecordFile file_;
    std::uint64_t seen_ = 0;
    int records_ = 0;         // file records begun, the two of the header included
    bool in_record_ = false;  // the current file record has begun
    int field_number_ = 0;    // of the current object record, from 1
    std::size_t room_ = 0;    // of the current field
    std::string field_;
};

}  // namespace

std::string stored_field_text(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == RecordEnd || c == FieldEnd || c == LineBreak) {
            c = ' ';
        }
    }
    return out;
}

std::string_view picture_file_part(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string format_object_record(const ObjectRecord& object, const PageSizeText& page, int landscape,
                                 const PictureNames& pictures)
{
    std::string out;
    const FieldWriter writer{object, page, landscape, pictures, out};
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        std::visit(writer, Fields[i]);
        out += i + 1 < Fields.size() ? FieldEnd : RecordEnd;
    }
    return out;
}

std::string write_record_file(std::span<const ObjectRecord> objects, const PageSizeText& page, int landscape,
                              const PictureNames& pictures)
{
    std::string body;
    std::size_t count = 0;
    for (const ObjectRecord& object : objects) {
        if (object.deleted == 0) {
            body += format_object_record(object, page, landscape, pictures);
            ++count;
        }
    }
    // The first header number counts the body, the digits of both numbers and their two
    // separators; readers ignore it.
    const std::size_t length = body.size() + static_cast<std::size_t>(decimal_digits(body.size())) +
                               static_cast<std::size_t>(decimal_digits(count)) + 2;
    return std::to_string(length) + RecordEnd + std::to_string(count) + RecordEnd + body;
}

std::uint64_t max_record_file_bytes()
{
    std::uint64_t record = 0;
    for (int field = 1; field <= RecordFieldCount; ++field) {
        record += room_of(field) + 1;
    }
    return 2 * (MaxNumberLength + 1) + static_cast<std::uint64_t>(MaxObjects) * record;
}

RecordFile read_record_file(std::string_view bytes)
{
    RecordFileParser parser;
    parser.feed(bytes);
    return parser.finish();
}

RecordFile read_record_file(std::istream& in)
{
    RecordFileParser parser;
    std::array<char, 64 * 1024> piece{};
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        parser.feed(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) {
        throw RecordFileError("The record file cannot be read.");
    }
    return parser.finish();
}

}  // namespace tivaro
