// A SAX builder over nlohmann's parser: it appends members directly (ordered_json's own insert
// searches the object first, which makes large objects quadratic) and stops at the limits.
#include "platform/storage/JsonReader.h"

#include <unordered_set>
#include <vector>

#include "platform/storage/DataFile.h"

namespace engine {
namespace {

// Receives the parser's events and builds the tree in place. stack_ holds the containers still
// open, innermost last; a value goes into the top one, or becomes `root` when none is open. A
// handler that returns false stops the parse, with the cause in `error`.
class Builder {
public:
    explicit Builder(const JsonLimits& limits) : limits_(limits) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return Add(Json(v)); }
    bool string(std::string& v) { return Add(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // The parser announces a key before its value, so the key waits in pendingKey until Place uses
    // it. The set belongs to one object: {"a":{"a":1}} is accepted, {"a":1,"a":2} is not. The
    // insert copies k, so it must come before the move.
    bool key(std::string& k) {
        Frame& f = stack_.back();
        if (!f.keys.insert(k).second) return Fail("duplicate member \"" + k + "\"");
        f.pendingKey = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        // Drops everything through "parse error at " (15 characters), so the message begins with
        // the line and column.
        if (const size_t at = what.find("parse error at "); at != std::string::npos) what = what.substr(at + 15);
        return Fail(what);
    }

    Json root;
    std::string error;
    bool depthExceeded = false;

private:
    struct Frame {
        // Points into the tree under construction. It stays valid because a parent gains no
        // further elements until this container is closed, so the parent's storage cannot move
        // meanwhile.
        Json* container;
        std::unordered_set<std::string> keys;
        std::string pendingKey;
    };

    bool Fail(std::string why) {
        // The first cause wins; later failures do not overwrite it.
        if (error.empty()) error = std::move(why);
        return false;
    }
    bool Add(Json&& v) { return Place(std::move(v)) != nullptr; }
    // Puts a value in its final position and returns its address there, which Open needs for the
    // new frame; null means the limit was passed. Containers count as values too, keys do not:
    // [1,2] counts as 3.
    Json* Place(Json&& v) {
        if (++values_ > limits_.maxValues) {
            Fail("more than " + std::to_string(limits_.maxValues) + " values");
            return nullptr;
        }
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Frame& f = stack_.back();
        if (f.container->is_array()) {
            auto& a = f.container->get_ref<Json::array_t&>();
            a.push_back(std::move(v));
            return &a.back();
        }
        auto& o = f.container->get_ref<Json::object_t&>();
        o.emplace_back(std::move(f.pendingKey), std::move(v));  // unique: key() checked it
        return &o.back().second;
    }
    bool Open(Json&& container) {
        // The stack size is the number of containers already open. With maxDepth 2, [[1]] passes,
        // while the third bracket of [[[1]]] finds 2 open and fails.
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth) {
            depthExceeded = true;
            return Fail("nesting deeper than " + std::to_string(limits_.maxDepth) + " levels");
        }
        Json* placed = Place(std::move(container));
        if (!placed) return false;
        stack_.push_back({placed, {}, {}});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    // Held by reference, so the limits must outlive the builder; in ParseJson they do.
    const JsonLimits& limits_;
    size_t values_ = 0;
    std::vector<Frame> stack_;
};

// Where the nesting first goes past the limit, for the message (strings are skipped).
std::string DepthPlace(std::string_view text, int maxDepth) {
    int depth = 0, line = 1, column = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        ++column;
        if (c == '\n') line += 1, column = 0;
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and brackets behind it are not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string& error, const JsonLimits& limits) {
    // Checked before parsing, so oversized text costs no work.
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    Builder builder(limits);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok || !builder.error.empty()) {
        // The start events carry no position, so the text is scanned a second time to find the
        // place, and only after a depth failure.
        error = builder.depthExceeded ? DepthPlace(text, limits.maxDepth) + builder.error : builder.error;
        if (error.empty()) error = "not valid JSON";
        return std::nullopt;
    }
    return std::move(builder.root);
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string& error, const JsonLimits& limits, bool* missing) {
    // Cleared first, so a value left from an earlier call cannot be mistaken for this result.
    if (missing) *missing = false;
    DataFile file = DataFile::Read(path, limits.maxBytes);
    if (file.status == DataFile::Status::Missing) {
        if (missing) *missing = true;
        error = path + ": no such file";
        return std::nullopt;
    }
    if (file.status == DataFile::Status::Refused) {
        error = path + ": " + file.error;
        return std::nullopt;
    }
    std::optional<Json> j = ParseJson(file.bytes, error, limits);
    // ParseJson knows no path, so it is put in front of the message here.
    if (!j) error = path + ": " + error;
    return j;
}

}  // namespace engine
