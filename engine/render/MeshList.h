#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An allocator whose entries made without a value are left uninitialised (default-
// initialised) instead of zeroed: growing a list with resize() then only allocates, for
// builders that write every entry they make room for. Entries made from a value are
// constructed from it as usual.
template <class T>
class DefaultInitAllocator : public std::allocator<T> {
public:
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };

    using std::allocator<T>::allocator;

    template <class U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
    }

    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

// What a mesh keeps its vertices, normals, texture coordinates and triangle indices in.
// Entries a resize() adds are not zeroed: whoever grows a list writes them.
template <class T>
using MeshList = std::vector<T, DefaultInitAllocator<T>>;

// Leaving entries uninitialised saves anything only while GLM's vectors are trivial to
// make (GLM_FORCE_CTOR_INIT not set).
static_assert(std::is_trivially_default_constructible_v<glm::vec3> &&
                  std::is_trivially_default_constructible_v<glm::vec2>,
              "GLM vectors zero themselves: growing a mesh list would zero every entry");

}  // namespace engine
