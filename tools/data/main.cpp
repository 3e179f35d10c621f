// Rewrites scene and template files in their authored form:
//   fd_data_rewrite [--check] <assets folder> <asset path or folder below it>...
// A folder takes every .json file below it. --check writes nothing and fails when a file would
// change. A file that does not build cleanly, or whose new text would not build to the same
// objects, is left as it is and reported. A stage's pieces are written as instances of their
// templates, as the editor writes them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "editor/StagePieces.h"
#include "platform/core/Engine.h"
#include "platform/data/Assets.h"
#include "platform/data/DataRewrite.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> AssetFiles(const std::string& root, const std::string& arg) {
    std::vector<std::string> out;
    const fs::path full = fs::path(root) / arg;
    if (!fs::is_directory(full)) return {arg};
    for (auto& entry : fs::recursive_directory_iterator(full))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

// The new text of a file; a stage's with its pieces as template instances, when they build the same.
std::optional<std::string> Rewritten(const std::string& path, std::string& why) {
    if (!path.starts_with("resources/Stage/")) return engine::DataRewrite::Rewrite(path, why);
    const std::optional<engine::Json> source = engine::Assets::ReadJson(path);
    if (!source) return why = path + ": does not read", std::nullopt;
    const engine::Json pieces = editor::WithInstances(*source);
    if (pieces != *source && !engine::DataRewrite::SameBuild(*source, pieces, path))
        return why = path + ": its pieces as template instances would not build the same; the file is left as it is", std::nullopt;
    return engine::DataRewrite::RewriteJson(pieces, path, why);
}

std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: fd_data_rewrite [--check] <assets folder> <asset path or folder>...\n");
        return 2;
    }
    RegisterAllComponents();
    const std::string root = args.front();
    engine::Assets::SetRoot(root);
    engine::Engine engine;
    int failed = 0, changed = 0;
    for (size_t a = 1; a < args.size(); ++a)
        for (const std::string& path : AssetFiles(root, args[a])) {
            std::string why;
            const std::optional<std::string> text = Rewritten(path, why);
            if (!text) {
                std::fprintf(stderr, "fd_data_rewrite: %s\n", why.c_str());
                ++failed;
                continue;
            }
            const std::string file = root + "/" + path;
            const std::string old = ReadText(file);
            if (old == *text) continue;
            ++changed;
            std::printf("%s: %zu -> %zu bytes%s\n", path.c_str(), old.size(), text->size(), check ? " (would change)" : "");
            if (check) continue;
            std::ofstream out(file, std::ios::binary);
            out << *text;
            if (!out) {
                std::fprintf(stderr, "fd_data_rewrite: cannot write %s\n", file.c_str());
                ++failed;
            }
        }
    if (failed) return 1;
    if (check && changed)
        std::printf("%d file(s) not in their authored form; `cmake --build <build dir> --target rewrite_templates` rewrites them\n",
                    changed);
    return check && changed ? 1 : 0;
}
