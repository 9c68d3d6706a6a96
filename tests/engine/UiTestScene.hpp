#pragma once

#include <string>

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiModule.hpp"

// A headless screen with one overlay canvas (800 x 600 pixels by default) and an event system, for
// building UI in code.
struct UiTestScene {
    engine::Engine engine;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;

    explicit UiTestScene(int width = 800, int height = 600) {
        engine.display().SetSize(width, height);
        canvasObject = &engine.CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        events = engine.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        Step();
    }

    void Step(int frames = 1) { engine.RunFrames(frames, 1.0f / 60.0f); }

    // A rectangle anchored at the parent's centre (the canvas when no parent is given).
    engine::GameObject& Element(const std::string& name, engine::Vector2 anchored, engine::Vector2 size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& go =
            engine.CreateGameObject(name, &(parent ? parent : canvasObject)->transform());
        auto& rt = engine::RectTransform::Ensure(go);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(anchored);
        return go;
    }

    // An element with a background image and a widget component.
    template <class W>
    W& Widget(const std::string& name, engine::Vector2 anchored, engine::Vector2 size = {100.0f, 40.0f},
              engine::GameObject* parent = nullptr) {
        engine::GameObject& go = Element(name, anchored, size, parent);
        go.AddComponent<engine::Image>();
        return *go.AddComponent<W>();
    }

    // Screen point of an element's centre.
    static engine::Vector2 Center(const engine::GameObject& go) {
        return go.GetComponent<engine::RectTransform>()->WorldBounds().center();
    }

    void Click(const engine::GameObject& go) {
        const engine::Vector2 p = Center(go);
        events->PointerMove(p);
        events->PointerDown(p);
        events->PointerUp(p);
    }
};
