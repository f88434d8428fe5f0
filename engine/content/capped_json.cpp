/*
 * Turns JSON text into a document once its byte size and nesting depth have been checked. A first
 * SAX pass drives DepthCheck, whose callbacks keep one frame for each open container and return
 * false to stop the parser. The frames still open at that point give the JSON pointer for the
 * error. Text that passes is then parsed a second time into a json value, and JSON errors from
 * either pass leave as ContentError.
 */
#include "engine/content/capped_json.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/json_checks.h"

namespace engine {

namespace {

using nlohmann::json;

// Walks the text's structure without building it, stopping at the first container too deep.
class DepthCheck final : public nlohmann::json_sax<json> {
public:
    explicit DepthCheck(std::size_t max_depth) : max_depth_(max_depth) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    // The parser reports a key only inside an object whose start was accepted, so a frame exists
    // here. The key stays until the next one replaces it, which lets path() name the member whose
    // value is being read.
    bool key(string_t& name) override {
        frames_.back().key = name;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        syntax_error_ = e.what();
        position_ = position;
        token_ = token;
        // A number beyond a double is reported without a place; the caller adds one.
        placeless_ = e.id == 406;
        return false;
    }
    bool placeless() const { return placeless_; }
    std::size_t position() const { return position_; }
    const std::string& token() const { return token_; }

    bool too_deep() const { return too_deep_; }
    const std::string& syntax_error() const { return syntax_error_; }

    // The JSON pointer of the value being read.
    std::string path() const {
        std::string out;
        for (const Frame& f : frames_)
            out += "/" + (f.array ? std::to_string(f.index) : pointer_token(f.key));
        return out;
    }

private:
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key;
    };

    // Up to max_depth_ containers may be open at once: with a limit of 2, [[1]] passes and the
    // third bracket of [[[1]]] is refused. The refused container gets no frame, so path() gives
    // its own place, /0/0.
    bool open(bool array) {
        if (frames_.size() >= max_depth_) {
            too_deep_ = true;
            return false;
        }
        frames_.push_back(Frame{array, 0, {}});
        return true;
    }
    // The frame goes first, so that value() counts the finished container as one element of the
    // array around it.
    bool close() {
        frames_.pop_back();
        return value();
    }
    // Counts a finished value, so index names the element that comes next: in [5, {}] it is 1
    // while the object is open.
    bool value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }

    std::size_t max_depth_;
    std::vector<Frame> frames_;
    bool too_deep_ = false;
    std::string syntax_error_;
    std::size_t position_ = 0;
    std::string token_;
    bool placeless_ = false;
};

// "line 3, column 12" of the token that ends `end` bytes into the text.
std::string place_of(std::string_view text, std::size_t end, std::size_t token_size) {
    end = std::min(end, text.size());
    const std::size_t start = end >= token_size ? end - token_size : 0;
    std::size_t line = 1, line_start = 0;
    for (std::size_t i = 0; i < start; ++i)
        if (text[i] == '\n') ++line, line_start = i + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(start - line_start + 1);
}

}  // namespace

json parse_json_capped(std::string_view text, const std::string& file, std::size_t max_depth,
                       std::size_t max_bytes) {
    if (text.size() > max_bytes)
        throw ContentError(file, "",
                           std::to_string(text.size()) + " bytes is more than the " +
                               std::to_string(max_bytes) + " allowed");
    // nlohmann's parser keeps its own stack, but the copies, comparisons and walks of the result
    // recurse, so the depth is checked before a document exists.
    DepthCheck check(max_depth);
    if (!json::sax_parse(text, &check)) {
        // A refused container ends the pass without a syntax error, so this case is told apart
        // before any message is used.
        if (check.too_deep())
            throw ContentError(file, check.path(),
                               "nested deeper than " + std::to_string(max_depth) + " levels");
        if (check.placeless())
            throw ContentError(file, check.path(),
                               "not valid JSON: " + check.syntax_error() + " at " +
                                   place_of(text, check.position(), check.token().size()));
        throw ContentError(file, "", "not valid JSON: " + check.syntax_error());
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw ContentError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace engine
