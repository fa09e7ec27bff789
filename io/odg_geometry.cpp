#include "io/odg_geometry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "io/odg_state.h"

namespace tivaro {
namespace {

// Equations that refer to each other deeper than this (or in a circle) stop there, at 0.
constexpr int MaxEquationDepth = 64;

// No value of a formula leaves this range: the path's coordinates stay finite whatever the
// document says.
constexpr double MaxValue = 1.0e9;

double finite(double value)
{
    if (!std::isfinite(value)) {
        return 0.0;
    }
    return std::fmax(-MaxValue, std::fmin(MaxValue, value));
}

// Works out one formula by recursive descent; equations it names are worked out in turn.
class FormulaReader {
public:
    FormulaReader(const EnhancedGeometry& geometry, std::string_view text, float width, float height, int depth)
        : geometry_(geometry), text_(text), width_(width), height_(height), depth_(depth)
    {
    }

    double value()
    {
        const double result = sum();
        return finite(result);
    }

private:
    void skip_blanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) {
            ++at_;
        }
    }
    bool take(char c)
    {
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    double sum()
    {
        double result = product();
        for (;;) {
            if (take('+')) {
                result = finite(result + product());
            } else if (take('-')) {
                result = finite(result - product());
            } else {
                return result;
            }
        }
    }
    double product()
    {
        double result = unary();
        for (;;) {
            if (take('*')) {
                result = finite(result * unary());
            } else if (take('/')) {
                const double divisor = unary();
                result = divisor != 0.0 ? finite(result / divisor) : 0.0;
            } else {
                return result;
            }
        }
    }
    double unary()
    {
        if (take('-')) {
            return -unary();
        }
        if (take('+')) {
            return unary();
        }
        return primary();
    }
    std::string_view word()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) != 0 || text_[at_] == '_')) {
            ++at_;
        }
        return text_.substr(start, at_ - start);
    }
    double primary()
    {
        skip_blanks();
        if (at_ >= text_.size()) {
            return 0.0;
        }
        const char c = text_[at_];
        if (c == '(') {
            ++at_;
            const double inner = sum();
            take(')');
            return inner;
        }
        if (c == '$') {
            ++at_;
            std::size_t used = 0;
            const float index = parse_number(text_.substr(at_), &used);
            at_ += used;
            const auto k = static_cast<std::size_t>(clamped_int(index, 0, 1000));
            return k < geometry_.modifiers.size() ? geometry_.modifiers[k] : 0.0;
        }
        if (c == '?') {
            ++at_;
            return equation(word());
        }
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.') {
            std::size_t used = 0;
            const float number = parse_number(text_.substr(at_), &used);
            at_ += used > 0 ? used : 1;
            return number;
        }
        const std::string_view name = word();
        if (name.empty()) {
            ++at_;  // a character that means nothing here
            return 0.0;
        }
        return named(name);
    }
    double equation(std::string_view name)
    {
        if (depth_ >= MaxEquationDepth) {
            return 0.0;
        }
        for (const auto& [equation_name, formula] : geometry_.equations) {
            if (equation_name == name) {
                return FormulaReader(geometry_, formula, width_, height_, depth_ + 1).value();
            }
        }
        return 0.0;
    }
    std::vector<double> arguments()
    {
        std::vector<double> values;
        if (!take('(')) {
            return values;
        }
        if (take(')')) {
            return values;
        }
        do {
            values.push_back(sum());
        } while (take(','));
        take(')');
        return values;
    }
    double named(std::string_view name)
    {
        const ViewBox& view = geometry_.view;
        const struct {
            std::string_view name;
            double value;
        } constants[] = {
            {"pi", std::numbers::pi},
            {"left", view.x},
            {"top", view.y},
            {"right", static_cast<double>(view.x) + view.width},
            {"bottom", static_cast<double>(view.y) + view.height},
            {"width", view.width},
            {"height", view.height},
            {"xstretch", 1.0},
            {"ystretch", 1.0},
            {"hasstroke", 1.0},
            {"hasfill", 1.0},
            // The shape's size in hundredths of a millimetre.
            {"logwidth", width_ * 2540.0 / 72.0},
            {"logheight", height_ * 2540.0 / 72.0},
        };
        for (const auto& constant : constants) {
            if (name == constant.name) {
                return constant.value;
            }
        }
        const std::vector<double> a = arguments();
        const auto arg = [&a](std::size_t k) { return k < a.size() ? a[k] : 0.0; };
        if (name == "abs") {
            return std::fabs(arg(0));
        }
        if (name == "sqrt") {
            return arg(0) > 0.0 ? std::sqrt(arg(0)) : 0.0;
        }
        if (name == "sin") {
            return std::sin(arg(0));
        }
        if (name == "cos") {
            return std::cos(arg(0));
        }
        if (name == "tan") {
            return finite(std::tan(arg(0)));
        }
        if (name == "atan") {
            return std::atan(arg(0));
        }
        if (name == "atan2") {
            return std::atan2(arg(0), arg(1));
        }
        if (name == "min") {
            return std::fmin(arg(0), arg(1));
        }
        if (name == "max") {
            return std::fmax(arg(0), arg(1));
        }
        if (name == "if") {
            return arg(0) > 0.0 ? arg(1) : arg(2);
        }
        return 0.0;
    }

    const EnhancedGeometry& geometry_;
    std::string_view text_;
    float width_;
    float height_;
    int depth_;
    std::size_t at_ = 0;
};

// Follows an enhanced path command by command (ODF's letters M L C Q Z N F S T U A B W V X Y G,
// and the shading letters H I J K, which take nothing), collecting its pieces in the view box:
// curves and arcs as straight steps.
class EnhancedPathWalk {
public:
    EnhancedPathWalk(const EnhancedGeometry& geometry, float width, float height, float tolerance)
        : geometry_(geometry), width_(width), height_(height), tolerance_(tolerance)
    {
        std::string word;
        for (char c : geometry.path) {
            if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
                if (!word.empty()) {
                    words_.push_back(std::move(word));
                    word.clear();
                }
            } else {
                word += c;
            }
        }
        if (!word.empty()) {
            words_.push_back(std::move(word));
        }
    }

    EnhancedOutline walk()
    {
        sets_.emplace_back();
        char command = 0;
        while (at_ < words_.size()) {
            if (is_command(words_[at_])) {
                command = words_[at_++][0];
                if (!no_parameters(command)) {
                    continue;
                }
            } else if (command == 0 || no_parameters(command)) {
                ++at_;  // a parameter where none belongs
                continue;
            }
            if (!step(command)) {
                break;
            }
            // Pairs after a move are lines; quadrants go on turning.
            if (command == 'M') {
                command = 'L';
            } else if (command == 'X' || command == 'Y') {
                command = command == 'X' ? 'Y' : 'X';
            }
        }
        EnhancedOutline outline;
        for (std::size_t k = 0; k < pieces_.size(); ++k) {
            const SetPaint& paint = sets_[piece_sets_[k]];
            OutlinePiece& piece = pieces_[k];
            // A filled piece that ends where it began (a whole ellipse) closes without a line.
            const OutlinePoint& first = piece.points.front();
            const OutlinePoint& last = piece.points.back();
            if (paint.filled && piece.points.size() > 2 &&
                std::hypot(last.x - first.x, last.y - first.y) <= tolerance_) {
                piece.closed = true;
            }
            outline.pieces.push_back({std::move(piece), paint.filled, paint.stroked, false});
        }
        mark_holes(outline);
        outline.curved = curved_;
        return outline;
    }

private:
    struct SetPaint {
        bool filled = true;
        bool stroked = true;
    };

    static bool is_command(const std::string& word)
    {
        return word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0])) != 0;
    }
    static bool no_parameters(char command)
    {
        return command == 'Z' || command == 'N' || command == 'F' || command == 'S' || command == 'H' ||
               command == 'I' || command == 'J' || command == 'K';
    }

    // The next count parameters worked out; false when the path ends or a command comes first.
    bool take(std::size_t count, double* values)
    {
        if (at_ + count > words_.size()) {
            return false;
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (is_command(words_[at_ + k])) {
                return false;
            }
        }
        for (std::size_t k = 0; k < count; ++k) {
            values[k] = evaluate_formula(geometry_, words_[at_ + k], width_, height_);
        }
        at_ += count;
        return true;
    }

    static OutlinePoint point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

    // One command drawn, its parameters read first; false when they are not there.
    bool step(char command)
    {
        double v[8] = {};
        switch (command) {
        case 'Z': close(); return true;
        case 'N': end_set(); return true;
        case 'F': sets_.back().filled = false; return true;
        case 'S': sets_.back().stroked = false; return true;
        case 'H':
        case 'I':
        case 'J':
        case 'K': return true;
        case 'M':
        case 'L':
            if (!take(2, v)) {
                return false;
            }
            if (command == 'M') {
                move(point(v[0], v[1]));
            } else {
                line(point(v[0], v[1]));
            }
            return true;
        case 'C':
            if (!take(6, v)) {
                return false;
            }
            cubic(point(v[0], v[1]), point(v[2], v[3]), point(v[4], v[5]));
            return true;
        case 'Q':
            if (!take(4, v)) {
                return false;
            }
            quadratic(point(v[0], v[1]), point(v[2], v[3]));
            return true;
        case 'T':
        case 'U':
            if (!take(6, v)) {
                return false;
            }
            angle_ellipse(v, command == 'U');
            return true;
        case 'A':
        case 'B':
        case 'W':
        case 'V':
            if (!take(8, v)) {
                return false;
            }
            bounded_arc(v, command == 'B' || command == 'V', command == 'W' || command == 'V');
            return true;
        case 'X':
        case 'Y':
            if (!take(2, v)) {
                return false;
            }
            quadrant(point(v[0], v[1]), command == 'X');
            return true;
        case 'G':
            if (!take(4, v)) {
                return false;
            }
            angle_arc(v);
            return true;
        default: return false;
        }
    }

    void move(const OutlinePoint& p)
    {
        current_ = start_ = p;
        pieces_.push_back({{p}, false});
        piece_sets_.push_back(sets_.size() - 1);
        open_ = true;
    }

    // The piece a drawing command continues: a new one from the pen after a close or an end.
    OutlinePiece& piece()
    {
        if (!open_) {
            move(current_);
        }
        return pieces_.back();
    }

    void line(const OutlinePoint& p)
    {
        piece().points.push_back(p);
        current_ = p;
    }

    void cubic(const OutlinePoint& c1, const OutlinePoint& c2, const OutlinePoint& p)
    {
        append_cubic(piece().points, current_, c1, c2, p, tolerance_);
        current_ = p;
        curved_ = true;
    }

    void quadratic(const OutlinePoint& q, const OutlinePoint& p)
    {
        // The same curve as a cubic one.
        constexpr float Two = 2.0f / 3.0f;
        cubic({current_.x + (q.x - current_.x) * Two, current_.y + (q.y - current_.y) * Two},
              {p.x + (q.x - p.x) * Two, p.y + (q.y - p.y) * Two}, p);
    }

    // An arc of an ellipse: a line (or, new_piece, a move) to its start, then the arc.
    void arc(const EllipseArc& along, bool new_piece)
    {
        const OutlinePoint from =
            point(along.cx + along.rx * std::cos(along.start), along.cy + along.ry * std::sin(along.start));
        if (new_piece) {
            move(from);
        } else {
            line(from);
        }
        append_arc(pieces_.back().points, along, tolerance_);
        current_ = pieces_.back().points.back();
        curved_ = true;
    }

    // T and U: centre, radii, and the angles in degrees, counted anticlockwise on the page from
    // the right; the same two angles are the whole ellipse.
    void angle_ellipse(const double* v, bool new_piece)
    {
        const double degree = std::numbers::pi / 180.0;
        const double start = std::fmod(v[4], 360.0);
        double end = std::fmod(v[5], 360.0);
        double sweep = 2.0 * std::numbers::pi;
        if (end != start) {
            if (end < start) {
                end += 360.0;
            }
            sweep = (end - start) * degree;
        }
        // The page's y grows downwards: anticlockwise is the parameter falling.
        arc({v[0], v[1], std::fabs(v[2]), std::fabs(v[3]), -start * degree, -sweep, 0.0}, new_piece);
    }

    // A, B, W and V: the ellipse in the rectangle of the first two points, from where the ray
    // towards the third point meets it to where the ray towards the fourth does; W and V
    // clockwise on the page, A and B anticlockwise.
    void bounded_arc(const double* v, bool new_piece, bool clockwise)
    {
        const double cx = (v[0] + v[2]) / 2.0;
        const double cy = (v[1] + v[3]) / 2.0;
        const double rx = std::fabs(v[2] - v[0]) / 2.0;
        const double ry = std::fabs(v[3] - v[1]) / 2.0;
        if (!(rx > 0.0) || !(ry > 0.0)) {
            line(point(v[6], v[7]));
            return;
        }
        const double start = std::atan2((v[5] - cy) / ry, (v[4] - cx) / rx);
        const double end = std::atan2((v[7] - cy) / ry, (v[6] - cx) / rx);
        const double turn = 2.0 * std::numbers::pi;
        double sweep = end - start;
        if (clockwise) {
            sweep = sweep <= 0.0 ? sweep + turn : sweep;
        } else {
            sweep = sweep >= 0.0 ? sweep - turn : sweep;
        }
        arc({cx, cy, rx, ry, start, sweep, 0.0}, new_piece);
    }

    // X and Y: a quarter of an ellipse to p that leaves the pen level (X) or upright (Y).
    void quadrant(const OutlinePoint& p, bool level_first)
    {
        constexpr float Kappa = 0.5522847f;
        const OutlinePoint c1 = level_first ? OutlinePoint{current_.x + (p.x - current_.x) * Kappa, current_.y}
                                            : OutlinePoint{current_.x, current_.y + (p.y - current_.y) * Kappa};
        const OutlinePoint c2 = level_first ? OutlinePoint{p.x, p.y + (current_.y - p.y) * Kappa}
                                            : OutlinePoint{p.x + (current_.x - p.x) * Kappa, p.y};
        cubic(c1, c2, p);
    }

    // G: radii, start and sweep angle in degrees, clockwise on the page, of the ellipse on which
    // the pen stands at the start angle.
    void angle_arc(const double* v)
    {
        const double degree = std::numbers::pi / 180.0;
        const double rx = std::fabs(v[0]);
        const double ry = std::fabs(v[1]);
        // An angle seen on the page as the ellipse's own parameter.
        const auto parameter = [&](double seen) { return std::atan2(rx * std::sin(seen), ry * std::cos(seen)); };
        const double seen_start = v[2] * degree;
        const double seen_sweep = std::clamp(v[3], -360.0, 360.0) * degree;
        const double start = parameter(seen_start);
        double sweep = parameter(seen_start + seen_sweep) - start;
        const double turn = 2.0 * std::numbers::pi;
        // As far round as the sweep goes, in its direction.
        while (seen_sweep > 0.0 && sweep < seen_sweep - std::numbers::pi) {
            sweep += turn;
        }
        while (seen_sweep < 0.0 && sweep > seen_sweep + std::numbers::pi) {
            sweep -= turn;
        }
        const double cx = current_.x - rx * std::cos(start);
        const double cy = current_.y - ry * std::sin(start);
        append_arc(piece().points, {cx, cy, rx, ry, start, sweep, 0.0}, tolerance_);
        current_ = pieces_.back().points.back();
        curved_ = true;
    }

    void close()
    {
        if (open_) {
            pieces_.back().closed = true;
            open_ = false;
        }
        current_ = start_;
    }

    void end_set()
    {
        open_ = false;
        sets_.emplace_back();
    }

    // A filled closed piece inside an earlier one of its set is a hole: the set is filled even-odd.
    void mark_holes(EnhancedOutline& outline) const
    {
        for (std::size_t k = 0; k < outline.pieces.size(); ++k) {
            EnhancedPiece& inner = outline.pieces[k];
            if (!inner.filled || !inner.outline.closed || inner.outline.points.empty()) {
                continue;
            }
            for (std::size_t o = 0; o < k; ++o) {
                const EnhancedPiece& outer = outline.pieces[o];
                if (piece_sets_[o] == piece_sets_[k] && outer.filled && outer.outline.closed && !outer.hole &&
                    inside(inner.outline.points.front(), outer.outline.points)) {
                    inner.hole = true;
                    break;
                }
            }
        }
    }

    static bool inside(const OutlinePoint& p, const std::vector<OutlinePoint>& polygon)
    {
        bool in = false;
        for (std::size_t a = 0, b = polygon.size() - 1; a < polygon.size(); b = a++) {
            const OutlinePoint& pa = polygon[a];
            const OutlinePoint& pb = polygon[b];
            if ((pa.y > p.y) != (pb.y > p.y) && p.x < (pb.x - pa.x) * (p.y - pa.y) / (pb.y - pa.y) + pa.x) {
                in = !in;
            }
        }
        return in;
    }

    const EnhancedGeometry& geometry_;
    float width_;
    float height_;
    float tolerance_;
    std::vector<std::string> words_;
    std::size_t at_ = 0;
    std::vector<OutlinePiece> pieces_;
    std::vector<std::size_t> piece_sets_;  // the set of sub-paths each piece belongs to
    std::vector<SetPaint> sets_;
    OutlinePoint current_;
    OutlinePoint start_;
    bool open_ = false;
    bool curved_ = false;
};

}  // namespace

double evaluate_formula(const EnhancedGeometry& geometry, std::string_view formula, float width, float height)
{
    return FormulaReader(geometry, formula, width, height, 0).value();
}

void size_view_to_shape(EnhancedGeometry& geometry, float width, float height)
{
    constexpr float HundredthsOfMillimetrePerPoint = 2540.0f / 72.0f;
    if (geometry.view_of_shape && width > 0.0f && height > 0.0f) {
        geometry.view = {0.0f, 0.0f, width * HundredthsOfMillimetrePerPoint, height * HundredthsOfMillimetrePerPoint};
    }
}

EnhancedOutline enhanced_outline(const EnhancedGeometry& geometry, float width, float height, float tolerance)
{
    if (!(tolerance > 0.0f)) {
        tolerance = 1.0f;
    }
    return EnhancedPathWalk(geometry, width, height, tolerance).walk();
}

}  // namespace tivaro
