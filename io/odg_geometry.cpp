#include "io/odg_geometry.h"

#include <cctype>
#include <cmath>
#include <numbers>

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

bool is_command(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

double evaluate_formula(const EnhancedGeometry& geometry, std::string_view formula, float width, float height)
{
    return FormulaReader(geometry, formula, width, height, 0).value();
}

bool straight_outline(const EnhancedGeometry& geometry, float width, float height, std::vector<OutlinePiece>& pieces)
{
    pieces.clear();
    // The path's words: commands, and parameters that are numbers, "$n", "?name" or a constant.
    std::vector<std::string> words;
    std::string word;
    for (char c : geometry.path) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
            if (!word.empty()) {
                words.push_back(std::move(word));
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    char command = 0;
    bool open = false;  // a piece is being drawn
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string& w = words[k];
        if (w.size() == 1 && is_command(w[0])) {
            command = w[0];
            switch (command) {
            case 'Z':
                if (open) {
                    pieces.back().closed = true;
                    open = false;
                }
                break;
            case 'N': open = false; break;
            case 'M':
            case 'L':
            case 'F':
            case 'S': break;
            default:
                // Curves and arcs: not a shape of straight steps.
                pieces.clear();
                return false;
            }
            continue;
        }
        if (command != 'M' && command != 'L') {
            continue;  // a parameter without a command that takes one
        }
        if (k + 1 >= words.size()) {
            break;
        }
        const OutlinePoint p{static_cast<float>(evaluate_formula(geometry, w, width, height)),
                             static_cast<float>(evaluate_formula(geometry, words[k + 1], width, height))};
        ++k;
        if (command == 'M' || !open) {
            pieces.push_back({{p}, false});
            open = true;
        } else {
            pieces.back().points.push_back(p);
        }
    }
    return !pieces.empty();
}

}  // namespace tivaro
