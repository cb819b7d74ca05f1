#pragma once

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiEventSystem.h"
#include "support/EngineTest.h"

namespace uitest {

/// An overlay canvas on a 1080 x 1920 headless screen, laid out for 1080 x 1920 (one pixel a
/// unit), with helpers to add elements.
class UiTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        engine->GetSystem<zx::Renderer>().SetHeadlessScreenSize(1080, 1920);
        zx::GameObject& c = engine->CreateObject("Canvas");
        canvas = &c.AddComponent<zx::Canvas>();
        scaler = &c.AddComponent<zx::CanvasScaler>();
        events = &engine->GetSystem<zx::UiEventSystem>();
        events->readsInput = false;
    }

    /// An element of a size at a position from its parent's centre.
    zx::RectTransform& Element(const char* name, zx::Vec2 at, zx::Vec2 size,
                               zx::GameObject* parent = nullptr) {
        zx::GameObject& o = engine->CreateObject(name);
        o.transform().SetParent(parent ? &parent->transform() : &canvas->transform());
        auto& rt = o.AddComponent<zx::RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return rt;
    }
    /// An element with a plain image that catches pointers.
    zx::UIImage& Image(const char* name, zx::Vec2 at, zx::Vec2 size,
                       zx::GameObject* parent = nullptr) {
        return Element(name, at, size, parent).gameObject().AddComponent<zx::UIImage>();
    }
    /// A press and release at a screen point.
    bool Click(zx::Vec2 p, int id = 0) {
        const bool hit = events->Pointer(p, zx::PointerPhase::Began, id);
        events->Pointer(p, zx::PointerPhase::Ended, id);
        return hit;
    }
    static constexpr zx::Vec2 kCentre{540, 960};

    zx::Canvas* canvas = nullptr;
    zx::CanvasScaler* scaler = nullptr;
    zx::UiEventSystem* events = nullptr;
};

}  // namespace uitest
