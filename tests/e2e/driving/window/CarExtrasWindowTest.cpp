// The car's extras as the player sees them, at noon with no other traffic: skid marks after a
// side hit, the darkened and the tinted car, the slow-motion look and the rear streaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "road/Environment.h"
#include "road/Road.h"
#include "road/VehicleFactory.h"
#include "road/effects/SkidMarksTest.h"
#include "road/player/VehicleController.h"
#include "support/EngineTest.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"

namespace {

using Zandrix::VehicleController;

// Judges the car's effects by numbers taken from rendered frames. The free functions turn pixels
// into channels from 0 to 1 and average a property over a rectangle, while the fixture converts
// world points into the pixel positions that bound those rectangles. Brightness and colour are
// compared with another part of the same frame or with an earlier frame, so the checks are mostly
// ratios. After the set-up, frames advance through Run, which keeps other traffic out of the
// picture.
struct Rgb {
    float r, g, b;
};
// Coordinates off the frame are clamped and yield the nearest edge pixel. Red sits in the lowest
// byte, then green, then blue: 0x804020 gives about 0.13, 0.25 and 0.50.
Rgb At(const zx::Image& frame, int x, int y) {
    const uint32_t p =
        frame.At(std::clamp(x, 0, frame.width - 1), std::clamp(y, 0, frame.height - 1));
    return {static_cast<float>(p & 0xff) / 255.0f, static_cast<float>((p >> 8) & 0xff) / 255.0f,
            static_cast<float>((p >> 16) & 0xff) / 255.0f};
}
float Luminance(Rgb c) {
    // The weights add up to 1, so white gives 1 and black 0. Green counts most and blue least.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
// Mean of f over a rectangle of pixels.
float Mean(const zx::Image& frame, int x0, int y0, int x1, int y1,
           const std::function<float(Rgb)>& f) {
    double sum = 0.0;
    int n = 0;
    // The rectangle is clipped to the frame and its upper bounds are excluded, so no pixel beyond
    // the edge is counted.
    for (int y = std::max(0, y0); y < std::min(frame.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(frame.width, x1); ++x, ++n)
            sum += f(At(frame, x, y));
    // A rectangle wholly outside the frame leaves no pixels and gives 0 instead of a division by
    // zero.
    return n ? static_cast<float>(sum / n) : 0.0f;
}
float Saturation(Rgb c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // The spread of the channels relative to the strongest one: (0.5, 0.4, 0.25) gives 0.5, a pure
    // grey 0. Black is caught first, as it would divide by zero.
    return hi > 0.0f ? (hi - lo) / hi : 0.0f;
}
bool Green(Rgb c) {
    // Green must lead both others by more than 0.08, which leaves out greys and whites: (0.3, 0.4,
    // 0.2) passes, (0.35, 0.4, 0.2) does not.
    return c.g > c.r + 0.08f && c.g > c.b + 0.08f;
}

class CarExtrasWindowTest : public zxtest::EngineTest {
protected:
    VehicleController* car = nullptr;
    zx::Renderer* renderer = nullptr;
    const zx::Camera* camera = nullptr;

    void SetUp() override {
        ASSERT_TRUE(engine->GetSystem<zx::Window>().Open(zx::WindowConfig{}));
        drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        // The car is rebuilt for noon, so the pointer has to come from this call and not from the
        // scene as first loaded.
        car = drivingtest::RebuildCarAt(*engine, Zandrix::TimeOfDayProfile::Noon);
        ASSERT_NE(car, nullptr);
        renderer = &engine->GetSystem<zx::Renderer>();
        camera = zx::Camera::main();
        // Finger 1 stays down after the set-up. The second of driving that follows gives the tests
        // a run already under way.
        engine->GetSystem<zx::Input>().InjectTouchDown(1, drivingtest::StartAreaMiddle(*engine));
        Run(60);
    }
    // Frames with the traffic director held back.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Set again after every frame, so a director that switches itself on is held back
            // within one frame.
            if (auto* spawner = Zandrix::CarSpawner::Instance())
                spawner->start = false;
            // The ram of the side-hit test carries the same component as ordinary traffic, and its
            // name is what spares it.
            for (auto* traffic : engine->FindAllOfType<Zandrix::AutonomousVehicle>())
                if (traffic->gameObject().name != "Ram")
                    zx::Destroy(traffic->gameObject());
        }
    }
    zx::Vec2 Screen(zx::Vec3 world) const { return camera->WorldToScreenPoint(world).xy(); }
    // Width on screen of one world unit, measured between x 0 and x 1.
    float PixelsPerUnit() const { return Screen({1, 0, 0}).x - Screen({0, 0, 0}).x; }
    // The car's middle, a fifth of its body across, as mean of f.
    float CarMean(const zx::Image& frame, const std::function<float(Rgb)>& f) const {
        const zx::Vec2 c = Screen(car->BodyCollider->transform().position());
        // At 100 pixels per unit this is 15, which makes a patch 30 pixels wide and 60 high.
        const int half = static_cast<int>(PixelsPerUnit() * 0.15f);
        return Mean(frame, static_cast<int>(c.x) - half, static_cast<int>(c.y) - half * 2,
                    static_cast<int>(c.x) + half, static_cast<int>(c.y) + half * 2, f);
    }
};

TEST_F(CarExtrasWindowTest, ASideHitLeavesDarkMarksBehindTheRearCornersForAWhile) {
    // Marks darker than 60 % of the asphalt beside them, in the rear corners' columns (as they
    // are now, the car slid meanwhile) from half a unit behind them down to the bottom.
    auto darkMarks = [&](const zx::Image& frame) {
        float left = 1e9f, right = -1e9f, rear = 1e9f;
        // The components mark the rear corners, so their outermost x values and lowest y bound the
        // search area wherever the car has slid.
        for (auto* c : engine->FindAllOfType<Zandrix::SkidMarksTest>()) {
            const zx::Vec3 p = c->transform().position();
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            rear = std::min(rear, p.y);
        }
        const int x0 = static_cast<int>(Screen({left - 0.3f, 0, 0}).x);
        const int x1 = static_cast<int>(Screen({right + 0.3f, 0, 0}).x);
        const int y1 = static_cast<int>(Screen({0, rear - 0.5f, 0}).y);
        // The reference patch lies 1.5 units left of the left corner and one unit ahead of the
        // rear, clear of the marks. Taken from the same frame, it moves with the overall
        // brightness.
        const zx::Vec2 beside = Screen({left - 1.5f, rear + 1.0f, 0.0f});
        const float asphalt =
            Mean(frame, static_cast<int>(beside.x) - 5, static_cast<int>(beside.y) - 5,
                 static_cast<int>(beside.x) + 5, static_cast<int>(beside.y) + 5, Luminance);
        int dark = 0;
        // Row 0 is the bottom of the frame, so these rows run from there up to just behind the
        // car.
        for (int y = 0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                dark += Luminance(At(frame, x, y)) < 0.6f * asphalt;
        return dark;
    };
    EXPECT_EQ(darkMarks(renderer->ReadFrame()), 0) << "none before";

    // Gentle enough that the car's slide stays on the road: at the road's edge it would hit the
    // verge's props, each a hit of its own with marks of its own.
    zx::GameObject& ram = engine->CreateObject("Ram");
    ram.tag = "EnemyCar";
    const zx::Vec3 at = car->transform().position();
    // The ram starts 1.3 units to the left, level with the car, and moves right at 6 units a
    // second, 0.6 units in the six frames it lives.
    ram.transform().SetPosition({at.x - 1.3f, at.y, 0.0f});
    auto& body = ram.AddComponent<zx::RigidBody>();
    auto* road = Zandrix::GameManager::Instance().Road();
    // Its own driving would steer it back into its lane: only its contacts count here.
    auto& driver = ram.AddComponent<Zandrix::AutonomousVehicle>();
    driver.VehicleForwardSpeed = road->GetSpeed();
    driver.SetEnabled(false);
    zx::GameObject& side = engine->CreateObject("body");
    side.tag = "body";
    // Parented without keeping its world position, the shape sits on the ram itself.
    side.transform().SetParent(&ram.transform(), false);
    side.AddComponent<zx::BoxShape>().SetSize({0.9f, 2.0f});
    body.SetVelocity({6.0f, 0.0f});
    Run(6);
    // Removed right after the contact, so it cannot hit a second time and lay fresh marks.
    zx::Destroy(ram);
    Run(30);  // 0.6 s after the hit
    const zx::Image marked = renderer->ReadFrame();
    ASSERT_TRUE(renderer->SaveScreenshot("extras_skid_marks.png"));
    EXPECT_GE(darkMarks(marked), 150);
    Run(150);
    EXPECT_EQ(darkMarks(renderer->ReadFrame()), 0) << "gone 2.5 s later";
}

TEST_F(CarExtrasWindowTest, TheShieldTintsAndDamageDarkensTheCar) {
    const zx::Image plain = renderer->ReadFrame();
    // A ratio of channels shows a shift in colour even if the brightness changes too. The floor of
    // 0.02 keeps a pixel without red from dividing by zero.
    auto blueToRed = [](Rgb c) { return c.b / std::max(0.02f, c.r); };
    car->SetShieldEffect(true);
    Run(2);
    const zx::Image tinted = renderer->ReadFrame();
    ASSERT_TRUE(renderer->SaveScreenshot("extras_shield_tint.png"));
    EXPECT_LE(CarMean(tinted, blueToRed), 0.7f * CarMean(plain, blueToRed));
    // The shield goes off before the damage, so the darkening is measured without the tint.
    car->SetShieldEffect(false);

    car->TakeDamage(car->maxHitpoints / 2);
    Run(2);
    const zx::Image damaged = renderer->ReadFrame();
    ASSERT_TRUE(renderer->SaveScreenshot("extras_half_health.png"));
    EXPECT_LE(CarMean(damaged, Luminance), 0.6f * CarMean(plain, Luminance));
}

TEST_F(CarExtrasWindowTest, SlowMotionGreysAndDarkensTheEdgesUntilTheFingerReturns) {
    auto verge = [](const zx::Image& frame) {
        double sum = 0.0;
        int n = 0;
        for (int y = 0; y < frame.height; y += 4)
            for (int x = 0; x < frame.width; x += 4)
                if (Rgb c = At(frame, x, y); Green(c)) {
                    sum += Saturation(c);
                    ++n;
                }
        return n > 1000 ? static_cast<float>(sum / n) : 0.0f;
    };
    // Mean luminance of the four corners over that of the left and right edges' middles.
    auto cornerShade = [](const zx::Image& f) {
        // The patches are squares a twentieth of the frame's width, 50 pixels on a frame 1000
        // wide.
        const int s = f.width / 20, w = f.width, h = f.height;
        const float corners =
            (Mean(f, 0, 0, s, s, Luminance) + Mean(f, w - s, 0, w, s, Luminance) +
             Mean(f, 0, h - s, s, h, Luminance) + Mean(f, w - s, h - s, w, h, Luminance)) /
            4.0f;
        const float middles = (Mean(f, 0, h / 2 - s / 2, s, h / 2 + s / 2, Luminance) +
                               Mean(f, w - s, h / 2 - s / 2, w, h / 2 + s / 2, Luminance)) /
                              2.0f;
        // Dividing by the middles cancels a darkening of the whole picture and leaves that of the
        // corners: 0.3 over 0.4 gives 0.75.
        return corners / std::max(0.01f, middles);
    };
    const zx::Image down = renderer->ReadFrame();
    ASSERT_TRUE(renderer->SaveScreenshot("extras_finger_down.png"));
    ASSERT_GT(verge(down), 0.0f) << "the verge shows";

    engine->GetSystem<zx::Input>().InjectTouchUp(1);
    Run(60);
    const zx::Image slow = renderer->ReadFrame();
    ASSERT_TRUE(renderer->SaveScreenshot("extras_slow_motion.png"));
    EXPECT_LE(verge(slow), 0.8f * verge(down));
    EXPECT_LE(cornerShade(slow), 0.9f * cornerShade(down));

    engine->GetSystem<zx::Input>().InjectTouchDown(1, drivingtest::StartAreaMiddle(*engine));
    Run(18);  // 0.3 s of real time
    const zx::Image back = renderer->ReadFrame();
    // Both measures must return to within 5 % of the finger-down frame: a saturation of 0.40 may
    // end between 0.38 and 0.42.
    EXPECT_NEAR(verge(back), verge(down), 0.05f * verge(down));
    EXPECT_NEAR(cornerShade(back), cornerShade(down), 0.05f * cornerShade(down));
}

TEST_F(CarExtrasWindowTest, AtFullSpeedRedStreaksTrailTheRearCorners) {
    const zx::Image frame = renderer->ReadFrame();
    ASSERT_TRUE(renderer->SaveScreenshot("extras_streaks.png"));
    const auto corners = engine->FindAllOfType<Zandrix::SkidMarksTest>();
    ASSERT_EQ(corners.size(), 2u);
    for (auto* corner : corners) {
        const zx::Vec3 p = corner->transform().position();
        // The two points are opposite corners of a box 0.3 units wide, from 0.1 to 2 units behind
        // the rear corner. Screen y grows upward, so the loop starts at the bottom point.
        const zx::Vec2 top = Screen({p.x - 0.15f, p.y - 0.1f, 0.0f});
        const zx::Vec2 bottom = Screen({p.x + 0.15f, p.y - 2.0f, 0.0f});
        int red = 0;
        for (int y = static_cast<int>(bottom.y); y < static_cast<int>(top.y); ++y)
            for (int x = static_cast<int>(top.x); x < static_cast<int>(bottom.x); ++x) {
                const Rgb c = At(frame, x, y);
                // Red must exceed twice each other channel, which leaves out white and yellow:
                // (0.6, 0.25, 0.2) counts, (0.6, 0.35, 0.2) does not.
                red += c.r > 0.5f && c.r > 2.0f * c.g && c.r > 2.0f * c.b;
            }
        // Checked for each corner on its own, so one strong streak cannot make up for a missing
        // one.
        EXPECT_GE(red, 100) << "below the corner at x " << p.x;
    }
    std::printf("screenshots: extras_*.png\n");
}

}  // namespace
