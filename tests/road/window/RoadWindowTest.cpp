#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "road/Environment.h"
#include "road/PlayableVehicle.h"
#include "road/Road.h"
#include "road/VehicleFactory.h"
#include "tests/road/RoadFixture.h"

namespace roadtest {
namespace {

using Zandrix::TimeOfDayProfile;

int Luma(uint32_t p) {
    return ((p & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + ((p >> 16) & 0xFF) * 114) / 1000;
}

class RoadWindow : public RoadFixture {
protected:
    zx::Window* window = nullptr;
    Zandrix::Road* road = nullptr;
    Zandrix::Environment* env = nullptr;
    Zandrix::PlayableVehicle* car = nullptr;

    void SetUp() override {
        if (!zx::DisplayAvailable())
            GTEST_SKIP() << "no display";
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        RoadFixture::SetUp();
        road = &Zandrix::BuildRoad(*engine);
        engine->Instantiate(Zandrix::RoadTemplateNames::DespawnColliders);
        engine->Instantiate(Zandrix::RoadTemplateNames::Environment);
        env = Zandrix::Environment::Instance();
        auto& factory = Zandrix::VehicleFactory::Instance();
        factory.VehicleLibrary = catalogue;
        car = factory.InstantiatePlayerVehicle(false);
        ASSERT_NE(car, nullptr);
        car->transform().SetPosition({0.0f, -4.0f, 0.0f});
        car->GetComponent<zx::RigidBody>()->SetKinematic(true);
        Frames(2);
        NormalTime();
        road->started = true;
    }

    /// Average brightness of a band of the screen across the road, by fractions of its size.
    static int BandLuma(const zx::Image& frame, float fromY, float toY) {
        long sum = 0, n = 0;
        for (int y = static_cast<int>(fromY * frame.height); y < toY * frame.height; y += 3)
            for (int x = frame.width / 4; x < frame.width * 3 / 4; x += 3, ++n)
                sum += Luma(frame.At(x, y));
        return n ? static_cast<int>(sum / n) : 0;
    }

    zx::Image Show(TimeOfDayProfile profile, const std::string& file) {
        env->SetProfile(profile);
        // Enabled again after the change, as a car made in this light would be.
        car->RightHeadlight->SetActive(false);
        car->RightHeadlight->SetActive(true);
        car->LeftHeadlight->SetActive(false);
        car->LeftHeadlight->SetActive(true);
        Frames(30);
        engine->GetSystem<zx::Renderer>().SaveScreenshot(file);
        return engine->GetSystem<zx::Renderer>().ReadFrame();
    }
};

TEST_F(RoadWindow, TheRoadScrollsUnderEveryTimeOfDay) {
    struct Row {
        TimeOfDayProfile profile;
        const char* file;
    } rows[] = {{TimeOfDayProfile::Morning, "road_morning.png"},
                {TimeOfDayProfile::Noon, "road_noon.png"},
                {TimeOfDayProfile::Evening, "road_evening.png"},
                {TimeOfDayProfile::Night, "road_night.png"}};
    int noon = 0, night = 0;
    for (const Row& row : rows) {
        const float y0 = road->transform().position().y;
        const zx::Image frame = Show(row.profile, row.file);
        ASSERT_EQ(frame.width, window->width());
        EXPECT_LT(road->transform().position().y, y0 - 5.0f) << row.file;
        // The road covers the screen: no background shows through from bottom to top.
        const int upper = BandLuma(frame, 0.6f, 0.95f);
        const int lower = BandLuma(frame, 0.05f, 0.3f);
        EXPECT_GT(upper, 10) << row.file;
        EXPECT_GT(lower, 10) << row.file;
        if (row.profile == TimeOfDayProfile::Noon)
            noon = upper;
        if (row.profile == TimeOfDayProfile::Night)
            night = upper;
    }
    EXPECT_LT(night, noon * 7 / 10);
    // At night the headlights glow ahead of the car.
    const zx::Image frame = engine->GetSystem<zx::Renderer>().ReadFrame();
    auto* camera = zx::Camera::main();
    const zx::Vec3 lamp = camera->WorldToScreenPoint(car->RightHeadlight->transform().position());
    const zx::Vec3 dark = camera->WorldToScreenPoint({2.5f, 3.0f, 0.0f});
    EXPECT_GT(Luma(frame.At(static_cast<int>(lamp.x), static_cast<int>(lamp.y))),
              Luma(frame.At(static_cast<int>(dark.x), static_cast<int>(dark.y))) + 30);
}

}  // namespace
}  // namespace roadtest
