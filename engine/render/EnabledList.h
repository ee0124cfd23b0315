#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The components of one kind that are enabled on active objects, in the order they
// became so. Cameras, lights and mesh renderers join in OnEnable and leave in OnDisable,
// so the renderer walks them every frame without searching the scenes.
template <class T>
class EnabledList {
public:
    static const std::vector<T*>& all() { return list(); }
    static void Add(T& item) { list().push_back(&item); }
    static void Remove(T& item) { std::erase(list(), &item); }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
