#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Designer lists may be shorter than the screens expect: an entry that is not there
// reads as empty, and showing or hiding it does nothing.
template <class T>
T* EntryAt(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetShown(const std::vector<engine::Ref<engine::GameObject>>& list, int index, bool shown) {
    if (engine::GameObject* object = EntryAt(list, index)) object->SetActive(shown);
}
