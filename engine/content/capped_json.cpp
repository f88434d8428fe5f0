/*
 * Reads the text twice. After the size test, a SAX handler follows the brackets and keeps one
 * frame for each open container, and the document is built only if that pass accepts the whole
 * text. Failures leave as ContentError, and the handler's frames supply the path when the nesting
 * is too deep.
 */
#include "engine/content/capped_json.h"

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
    // A key arrives only inside an object, so the last frame exists and is that object's.
    bool key(string_t& name) override {
        frames_.back().key = name;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        syntax_error_ = e.what();
        return false;
    }

    bool too_deep() const { return too_deep_; }
    const std::string& syntax_error() const { return syntax_error_; }

    // The JSON pointer of the value being read.
    std::string path() const {
        // An array's index counts its finished elements, which is the position of the one being
        // read. With a cap of 2, {"a":[1,[2]]} stops at the inner bracket and gives /a/1.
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

    bool open(bool array) {
        // Tested before the push, so the frames still describe the refused container's parents
        // when path() runs. A cap of 1 accepts [] and refuses [[]] at /0.
        if (frames_.size() >= max_depth_) {
            too_deep_ = true;
            return false;
        }
        frames_.push_back(Frame{array, 0, {}});
        return true;
    }
    bool close() {
        // The closed container is a finished value of its parent, so the parent's index moves on
        // after the pop.
        frames_.pop_back();
        return value();
    }
    bool value() {
        // No frame is open for a top-level scalar or once the outermost container has closed.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }

    std::size_t max_depth_;
    std::vector<Frame> frames_;
    bool too_deep_ = false;
    std::string syntax_error_;
};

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
        // A stop for depth makes sax_parse return false without a call to parse_error, leaving
        // syntax_error_ empty, so depth is asked about first.
        if (check.too_deep())
            throw ContentError(file, check.path(),
                               "nested deeper than " + std::to_string(max_depth) + " levels");
        throw ContentError(file, "", "not valid JSON: " + check.syntax_error());
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw ContentError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace engine
