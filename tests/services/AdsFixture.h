#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/DialogBox.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAnalytics.h"
#include "tests/support/EngineFixture.h"

namespace servicestest {

// Where the dialog template places its parts, with room for a picture on the left.
inline constexpr glm::vec2 kHeadingAt{110.0f, 160.0f};
inline constexpr glm::vec2 kInstructionAt{110.0f, 40.0f};
inline constexpr glm::vec2 kPositiveAt{-40.0f, -120.0f};
inline constexpr glm::vec2 kNegativeAt{260.0f, -120.0f};

inline engine::GameObject& Part(engine::GameObject& root, const char* name, glm::vec2 at) {
    engine::GameObject& part = engine::GameObject::Create(name, &root.transform());
    auto& rect = part.AddComponent<engine::RectTransform>();
    rect.SetSize({200.0f, 60.0f});
    rect.setAnchoredPosition(at);
    return part;
}

inline engine::Button& DialogButton(engine::GameObject& root, const char* name, glm::vec2 at) {
    engine::GameObject& object = Part(root, name, at);
    object.AddComponent<engine::Image>();
    engine::GameObject::Create("Text", &object.transform()).AddComponent<engine::Text>();
    return object.AddComponent<engine::Button>();
}

// The dialog template as the scenes lay it out, with the two flags of the template.
inline engine::Prefab DialogTemplate(bool autoDestroy = false, bool hasBottomLine = false) {
    return {"DialogBox", [=](engine::GameObject& root) {
                auto& dialog = root.AddComponent<DialogBox>();
                dialog.headingText = Part(root, "headingText", kHeadingAt).AddComponent<engine::Text>();
                dialog.instructionText = Part(root, "instructionText", kInstructionAt).AddComponent<engine::Text>();
                dialog.displayImage = Part(root, "displayImage", {-250.0f, 40.0f}).AddComponent<engine::Image>();
                dialog.positiveButton = DialogButton(root, "positiveButton", kPositiveAt);
                dialog.negativeButton = DialogButton(root, "negativeButton", kNegativeAt);
                dialog.bottomLineText = Part(root, "bottomLineText", {0.0f, -190.0f}).AddComponent<engine::Text>();
                dialog.autoDestroy = autoDestroy;
                dialog.hasBottomLine = hasBottomLine;
            }};
}

// A fresh run with a store in memory, a scene canvas and no ads manager yet.
class AdsFixture : public testsupport::EngineFixture {
protected:
    AdsFixture() {
        engine::Prefs::Use(store);
        AdsManager::ResetForGameStart();
        engine::Application::ForgetOpenedUrls();
        canvas.AddComponent<engine::Canvas>();
    }

    // A manager on its own object, talking to a network of type Network and a local
    // analytics; it wakes once all of it is there, as in a scene being built.
    template <class Network = LocalAdNetwork>
    AdsManager& MakeManager(const std::string& name = "AdsManager") {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(false);
        auto& ads = object.AddComponent<AdsManager>();
        ads.AppKey = "test-key";
        ads.AdLoader = {"AdLoader", [](engine::GameObject& root) { root.AddComponent<engine::Image>(); }};
        ads.DialogBox = DialogTemplate();
        ads.adNetwork = engine::GameObject::Create("network", &object.transform()).AddComponent<Network>();
        ads.analytics = engine::GameObject::Create("analytics", &object.transform()).AddComponent<LocalAnalytics>();
        object.SetActive(true);
        return ads;
    }

    // A manager that has started, with the scene's canvas set.
    template <class Network = LocalAdNetwork>
    AdsManager& StartedManager() {
        AdsManager& ads = MakeManager<Network>();
        frames(1);
        ads.SetCanvas(&canvas);
        return ads;
    }

    template <class Network>
    static Network& NetworkOf(const AdsManager& ads) {
        return *dynamic_cast<Network*>(ads.adNetwork.get());
    }
    static const LocalAnalytics& AnalyticsOf(const AdsManager& ads) {
        return *dynamic_cast<const LocalAnalytics*>(ads.analytics.get());
    }

    // Lets real time pass in frames of 1/60 s.
    void RunSeconds(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The live children of the canvas with that name.
    int CountOnCanvas(const std::string& name) const {
        int n = 0;
        for (const engine::Transform* child : canvas.transform().children())
            n += child->gameObject().name() == name && !child->gameObject().destroyPending() ? 1 : 0;
        return n;
    }
    DialogBox* DialogOnCanvas(const std::string& name) const {
        for (const engine::Transform* child : canvas.transform().children())
            if (child->gameObject().name() == name && !child->gameObject().destroyPending())
                return child->gameObject().GetComponent<DialogBox>();
        return nullptr;
    }
    static bool Logged(const std::string& line) {
        for (const engine::LogEntry& entry : engine::Log::entries())
            if (entry.message == line) return true;
        return false;
    }
    static int TimesLogged(const std::string& line) {
        int n = 0;
        for (const engine::LogEntry& entry : engine::Log::entries()) n += entry.message == line ? 1 : 0;
        return n;
    }

    engine::SettingsStore store;
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
};

}  // namespace servicestest
