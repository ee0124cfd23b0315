#pragma once

#include <array>
#include <cstddef>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

// dynamic_cast<T*> of a component, remembering for each class of component what the cast
// gave. GetComponent and the delivery of physics events ask it of every component of an
// object, and a dynamic_cast that fails compares the names of the classes one by one up
// the hierarchy; the remembered answer costs a few comparisons of pointers.
//
// What it relies on: a component's class never changes, so neither does the answer, nor
// where the T part lies within the component (every component has Component once, and no
// class of the game shares a base virtually). A class seen under two type_info objects
// (which shared libraries can cause) is only worked out twice.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // of the T part from the component's address
        bool is = false;
    };
    // Enough for the classes one kind of look-up meets in a scene; beyond them the oldest
    // answer makes room.
    thread_local std::array<Known, 16> known{};
    thread_local std::size_t replaced = 0;
    const std::type_info* type = &typeid(*component);
    char* const address = reinterpret_cast<char*>(component);
    for (const Known& k : known)
        if (k.type == type) return k.is ? reinterpret_cast<T*>(address + k.offset) : nullptr;
    T* const cast = dynamic_cast<T*>(component);
    const std::ptrdiff_t offset = cast ? reinterpret_cast<const char*>(cast) - address : 0;
    known[replaced++ % known.size()] = {type, offset, cast != nullptr};
    return cast;
}

}  // namespace engine
