/*
 * Build fills an engine with named objects and leaves pointers to their main components in a Scene
 * that the caller owns, so a test can measure or change them later. It registers the coloured
 * squares first, because the sprite objects then ask for them by name. The button's listener keeps
 * a reference to the Scene and counts clicks in it, so the Scene must stay at the same address
 * while the button can still be clicked. The trail's object stays where Build put it until a test
 * calls MoveTrail before each frame.
 */
#pragma once

// A small scene with one of everything the renderer draws, shared by the headless tests and
// the window tests: sprites on two sorting layers, a particle burst, a trail, world text,
// interface text, a button and a vignette.

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace rendertest {

/// A square sprite of one colour, 1 x 1 world units.
inline void RegisterSquare(zx::Renderer& r, const std::string& name, zx::Color c) {
    // 100 pixels at 100 pixels per unit give one world unit. The centred pivot puts half of it on
    // each side, so a square at x = -2 covers -2.5 to -1.5.
    r.sprites().Register(zx::SpriteImage{name, zx::Image(100, 100, c), 100.0f, {0.5f, 0.5f}});
}

// The pointers are null until Build has run. They refer to components created through the engine
// and own nothing.
struct Scene {
    zx::Camera* camera = nullptr;
    zx::SpriteRenderer* red = nullptr;     // at (-2, 3)
    zx::SpriteRenderer* blue = nullptr;    // at (2, 3), high order on the default layer
    zx::SpriteRenderer* yellow = nullptr;  // at (2.5, 3), on "SignLayer": over the blue
    zx::ParticleSystem* burst = nullptr;   // explosion at the origin
    zx::TrailRenderer* trail = nullptr;    // moves along y = -2 from x = -3 to 3
    zx::TextMesh* worldText = nullptr;     // at (0, -3.3)
    zx::ScreenEffect* vignette = nullptr;
    zx::Canvas* canvas = nullptr;
    zx::Button* button = nullptr;  // bottom centre, 400 x 160 canvas units
    zx::Text* score = nullptr;     // top left
    int clicks = 0;

    /// Frames that move the trail across; call once per frame.
    void MoveTrail(int frame, int frames) {
        // The casts avoid integer division, which would hold t at 0 until the last frame. With 20
        // frames, frame 10 gives t = 0.5 and x = 0, and x = 3 is reached only at frame 20, so a
        // full sweep takes 21 calls. The frame total must not be zero.
        const float t = static_cast<float>(frame) / static_cast<float>(frames);
        trail->transform().SetPosition({-3.0f + 6.0f * t, -2.0f, 0.0f});
    }
};

inline void Build(zx::Engine& engine, Scene& s) {
    zx::Renderer& r = engine.GetSystem<zx::Renderer>();
    RegisterSquare(r, "Test/Red", {1, 0, 0, 1});
    RegisterSquare(r, "Test/Blue", {0, 0, 1, 1});
    RegisterSquare(r, "Test/Yellow", {1, 1, 0, 1});
    RegisterSquare(r, "Test/Green", {0, 0.8f, 0, 1});

    zx::GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 0, -10});
    s.camera = &cam.AddComponent<zx::Camera>();
    // Mid grey is about 127 in each byte, so pixel tests can tell both brighter and darker things
    // from the background.
    s.camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    s.vignette = &cam.AddComponent<zx::ScreenEffect>("Vignette");
    s.vignette->SetFloat("_VignettePower", 6.0f);

    // The sprite name must already be registered when this runs.
    auto sprite = [&](const char* name, const char* spriteName, zx::Vec3 at) {
        zx::GameObject& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        auto& sr = o.AddComponent<zx::SpriteRenderer>();
        sr.SetSprite(spriteName);
        return &sr;
    };
    s.red = sprite("Red", "Test/Red", {-2, 3, 0});
    s.blue = sprite("Blue", "Test/Blue", {2, 3, 0});
    // Blue covers x 1.5 to 2.5 and yellow 2 to 3, so they overlap. Yellow can only win there if
    // the layer is compared before the order.
    s.blue->sortingOrder = 10;
    s.yellow = sprite("Yellow", "Test/Yellow", {2.5f, 3, 0});
    s.yellow->SetSortingLayer("SignLayer");

    zx::GameObject& fx = engine.CreateObject("Explosion");
    s.burst = &fx.AddComponent<zx::ParticleSystem>();
    s.burst->ApplyPreset("explosion");
    s.burst->sortingOrder = 5;

    zx::GameObject& trail = engine.CreateObject("Trail");
    // Placed before the trail component is added, so that the trail starts here and not at the
    // origin.
    trail.transform().SetPosition({-3, -2, 0});
    s.trail = &trail.AddComponent<zx::TrailRenderer>();
    // Longer than a sweep of some twenty frames, so the first points are still there when the
    // pixels are read.
    s.trail->time = 5.0f;
    s.trail->startWidth = s.trail->endWidth = 0.4f;
    s.trail->endColor = zx::Color::White();

    zx::GameObject& label = engine.CreateObject("World Text");
    label.transform().SetPosition({0, -3.3f, 0});
    s.worldText = &label.AddComponent<zx::TextMesh>();
    s.worldText->text = "WORLD";
    s.worldText->characterSize = 1.0f;

    zx::GameObject& ui = engine.CreateObject("Canvas");
    s.canvas = &ui.AddComponent<zx::Canvas>();
    auto& scaler = ui.AddComponent<zx::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    // A match of 0 scales by width alone: a frame 540 pixels wide has 0.5 pixels per canvas unit,
    // whatever its height.
    scaler.matchWidthOrHeight = 0.0f;

    zx::GameObject& b = engine.CreateObject("Play Button");
    b.transform().SetParent(&ui.transform());
    auto& brt = b.AddComponent<zx::RectTransform>();
    // Anchor and pivot are both at the bottom centre, so on the 1080 wide canvas the button covers
    // x 340 to 740 and y 200 to 360.
    brt.anchorMin = brt.anchorMax = {0.5f, 0.0f};
    brt.pivot = {0.5f, 0.0f};
    brt.anchoredPosition = {0, 200};
    brt.sizeDelta = {400, 160};
    b.AddComponent<zx::UIImage>().color = {0, 0.8f, 0, 1};
    s.button = &b.AddComponent<zx::Button>();
    s.button->onClick.AddListener([&s] { ++s.clicks; });

    zx::GameObject& caption = engine.CreateObject("Caption");
    caption.transform().SetParent(&b.transform());
    auto& crt = caption.AddComponent<zx::RectTransform>();
    crt.Stretch();
    auto& ct = caption.AddComponent<zx::Text>();
    ct.text = "PLAY";
    ct.fontSize = 90;
    ct.alignment = zx::TextAnchor::MiddleCenter;
    ct.color = zx::Color::Black();

    zx::GameObject& score = engine.CreateObject("Score");
    score.transform().SetParent(&ui.transform());
    auto& srt = score.AddComponent<zx::RectTransform>();
    // Hung from the top left corner, where a negative y goes down: the box covers x 60 to 760, and
    // 60 to 210 units below the top edge.
    srt.anchorMin = srt.anchorMax = {0, 1};
    srt.pivot = {0, 1};
    srt.anchoredPosition = {60, -60};
    srt.sizeDelta = {700, 150};
    s.score = &score.AddComponent<zx::Text>();
    s.score->text = "SCORE 42";
    s.score->fontSize = 100;
    s.score->font = "DejaVuSans-Bold";
    s.score->shadow = true;
    s.score->shadowDistance = {6, -6};
}

}  // namespace rendertest
