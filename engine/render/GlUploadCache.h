#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine::gl {

// The GPU copies of shared resources (meshes, textures), made the first time one is
// drawn and made again only when its version changed. A copy lives while its resource
// does: ForgetExpired frees those whose resource is gone.
template <class Resource, class Gpu>
class GlUploadCache {
public:
    // The copy of the resource, after `upload(resource, gpu)` brought it up to date when
    // it was new or changed. Upload reuses the GL objects already in gpu.
    template <class Upload>
    Gpu& Get(const std::shared_ptr<Resource>& resource, Upload&& upload) {
        Entry& entry = entries_[resource.get()];
        // An expired owner at this address means a new resource took the old one's place.
        if (entry.owner.expired() || entry.version != resource->version()) {
            entry.owner = resource;
            entry.version = resource->version();
            upload(*resource, entry.gpu);
        }
        return entry.gpu;
    }

    void ForgetExpired() { std::erase_if(entries_, [](const auto& item) { return item.second.owner.expired(); }); }

    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::weak_ptr<Resource> owner;
        std::uint64_t version = 0;
        Gpu gpu;
    };

    std::unordered_map<const Resource*, Entry> entries_;
};

}  // namespace engine::gl
