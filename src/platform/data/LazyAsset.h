// An asset reference that loads its asset at the first use, once: a list of them (a character's
// twenty skins) costs nothing when a scene loads, and only the entries asked for are read.
#pragma once

#include <memory>
#include <string>

namespace engine {

template <class A>
class LazyAsset {
public:
    LazyAsset() = default;
    explicit LazyAsset(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // The asset, loaded on the first call; null when there is no path or the file does not load.
    const std::shared_ptr<const A>& Get() const {
        if (!tried_ && !path_.empty()) loaded_ = A::Load(path_);
        tried_ = true;
        return loaded_;
    }

private:
    std::string path_;
    mutable std::shared_ptr<const A> loaded_;
    mutable bool tried_ = false;
};

}  // namespace engine
