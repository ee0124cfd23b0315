/*
 * Turns life-cycle calls into text that tests can compare as an ordered list. Several recorders
 * may share a journal, and the object's name tells their entries apart.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Writes every life-cycle call it gets into a shared journal as "name:Hook".
class Recorder : public engine::Component {
public:
    // The journal is held by reference and must outlive the component, whose last entry comes at
    // destruction. Frame hooks stay out unless recordFrames is set, so they don't swamp the other
    // entries.
    explicit Recorder(std::vector<std::string>& journal, bool recordFrames = false)
        : journal_(journal), recordFrames_(recordFrames) {}

protected:
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { frame("FixedUpdate"); }
    void Update() override { frame("Update"); }
    void LateUpdate() override { frame("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnApplicationQuit() override { note("OnApplicationQuit"); }

private:
    void note(const char* hook) { journal_.push_back(gameObject().name() + ":" + hook); }
    void frame(const char* hook) {
        if (recordFrames_) note(hook);
    }

    std::vector<std::string>& journal_;
    bool recordFrames_;
};
