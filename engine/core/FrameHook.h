#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The hooks the engine calls every physics step or every frame. A component is visited
// only for those its class overrides, so one that overrides none costs nothing per frame.
enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate };

inline constexpr std::size_t kFrameHookCount = 3;

// A set of frame hooks, one bit each.
class FrameHooks {
public:
    constexpr FrameHooks() = default;

    constexpr void Add(FrameHook hook) { bits_ |= Bit(hook); }
    constexpr bool Contains(FrameHook hook) const { return (bits_ & Bit(hook)) != 0; }

private:
    static constexpr std::uint8_t Bit(FrameHook hook) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
    }

    std::uint8_t bits_ = 0;
};

inline constexpr std::size_t Index(FrameHook hook) { return static_cast<std::size_t>(hook); }

}  // namespace engine
