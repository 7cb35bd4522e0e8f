/*
 * Turns text into a JSON tree and hands parse failures back as nullopt with a message. ParseJson
 * streams the text into DepthLimitedDom, which counts open containers and stops the parse by
 * returning false from a start event. ParseJson then asks it whether depth was the cause and picks
 * the message.
 */
#include "engine/core/Json.h"

namespace engine {
namespace {

// The library's tree builder with a bound on nesting. The builder itself keeps
// its open containers on the heap; the bound protects whoever walks the tree.
class DepthLimitedDom : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    // The true makes Base throw on a syntax error, so the library's own message reaches the catch
    // in ParseJson.
    DepthLimitedDom(Json& root, int maxDepth) : Base(root, true), maxDepth_(maxDepth) {}

    bool start_object(std::size_t n) { return Enter() && Base::start_object(n); }
    bool start_array(std::size_t n) { return Enter() && Base::start_array(n); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }
    bool tooDeep() const { return tooDeep_; }

private:
    bool Enter() {
        // With maxDepth 2, "[[1]]" passes and "[[[1]]]" is refused at the third bracket, before
        // Base adds that container to the tree.
        if (++depth_ <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    try {
        Json j;
        DepthLimitedDom dom(j, maxDepth);
        const bool ok = Json::sax_parse(text.begin(), text.end(), &dom);
        if (ok) return j;
        if (error)
            *error = dom.tooDeep() ? "nested deeper than " + std::to_string(maxDepth) + " levels"
                                   : std::string("the text does not parse");
        return std::nullopt;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
