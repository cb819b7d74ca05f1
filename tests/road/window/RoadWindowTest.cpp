#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "road/Environment.h"
#include "road/PlayableVehicle.h"
#include "road/Road.h"
#include "road/VehicleFactory.h"
#include "support/Pixels.h"
#include "tests/road/RoadFixture.h"

namespace roadtest {
namespace {

using Zandrix::TimeOfDayProfile;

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

// The road's own colours in a band of the screen (fractions of its height, from the bottom):
// the asphalt and the lane marks across the carriageway, the verges at the screen's edges.
struct RoadBand {
    zxtest::Rgb asphalt, marks, leftVerge, rightVerge;
};

RoadBand MeasureBand(const zx::Image& frame, float fromY, float toY) {
    const std::vector<zxtest::Rgb> road = zxtest::Samples(frame, 0.2f, 0.8f, fromY, toY);
    return {zxtest::LumaPercentile(road, 0.5f), zxtest::LumaPercentile(road, 0.99f),
            zxtest::Mean(zxtest::Samples(frame, 0.005f, 0.04f, fromY, toY)),
            zxtest::Mean(zxtest::Samples(frame, 0.96f, 0.995f, fromY, toY))};
}

TEST_F(RoadWindow, TheRoadScrollsUnderEveryTimeOfDay) {
    struct Row {
        TimeOfDayProfile profile;
        const char* file;
    } rows[] = {{TimeOfDayProfile::Morning, "road_morning.png"},
                {TimeOfDayProfile::Noon, "road_noon.png"},
                {TimeOfDayProfile::Evening, "road_evening.png"},
                {TimeOfDayProfile::Night, "road_night.png"}};
    auto& renderer = engine->GetSystem<zx::Renderer>();
    const float pixelsPerUnit =
        static_cast<float>(window->height()) / (2.0f * zx::Camera::main()->orthographicSize);
    int noon = 0, night = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const float y0 = road->transform().position().y;
        const zx::Image frame = Show(row.profile, row.file);
        ASSERT_EQ(frame.width, window->width());
        EXPECT_LT(road->transform().position().y, y0 - 5.0f);
        int asphalt = 0;
        // The road covers the screen from bottom to top: asphalt with lane marks on it between
        // green verges, in a lower and an upper band.
        for (const RoadBand& band :
             {MeasureBand(frame, 0.05f, 0.3f), MeasureBand(frame, 0.6f, 0.95f)}) {
            asphalt = std::max(asphalt, band.asphalt.luma());
            EXPECT_GT(band.marks.luma(), band.asphalt.luma() + 40) << "lane marks";
            EXPECT_GT(band.leftVerge.greenness(), band.asphalt.greenness() + 10) << "left verge";
            EXPECT_GT(band.rightVerge.greenness(), band.asphalt.greenness() + 10) << "right verge";
            if (row.profile == TimeOfDayProfile::Noon) {
                // In daylight the colours are the art's own: grey asphalt, white marks, grass.
                EXPECT_LT(band.asphalt.spread(), 16);
                EXPECT_GT(band.asphalt.luma(), 30);
                EXPECT_LT(band.asphalt.luma(), 110);
                EXPECT_GT(band.marks.luma(), 180);
                EXPECT_LT(band.marks.spread(), 40);
                EXPECT_GT(band.leftVerge.greenness(), 25);
                EXPECT_GT(band.rightVerge.greenness(), 25);
                noon = band.asphalt.luma();
            }
            if (row.profile == TimeOfDayProfile::Night)
                night = band.asphalt.luma();
        }
        // The lane marks move down the screen by the road's own move. The road moves in physics
        // steps of 0.02 s, so two frames hold one or two of them.
        const float before = road->transform().position().y;
        Frames(2);
        const float expected = (before - road->transform().position().y) * pixelsPerUnit;
        const zx::Image next = renderer.ReadFrame();
        ASSERT_GT(expected, 5.0f);
        ASSERT_LT(expected, 100.0f);
        const std::vector<int> marks =
            zxtest::BrightColumns(frame, 0.2f, 0.8f, 0.05f, 0.95f, asphalt + 40);
        ASSERT_FALSE(marks.empty()) << "lines of lane marks";
        const int column = marks.front();
        const int shift = zxtest::ColumnShift(frame, next, column, 110);
        EXPECT_NEAR(static_cast<float>(shift), expected, 2.0f) << "at x " << column;
    }
    EXPECT_LT(night, noon * 7 / 10);
    // At night the headlights glow ahead of the car.
    const zx::Image frame = renderer.ReadFrame();
    auto* camera = zx::Camera::main();
    const zx::Vec3 lamp = camera->WorldToScreenPoint(car->RightHeadlight->transform().position());
    const zx::Vec3 dark = camera->WorldToScreenPoint({2.5f, 3.0f, 0.0f});
    EXPECT_GT(
        zxtest::RgbOf(frame.At(static_cast<int>(lamp.x), static_cast<int>(lamp.y))).luma(),
        zxtest::RgbOf(frame.At(static_cast<int>(dark.x), static_cast<int>(dark.y))).luma() + 30);
}

}  // namespace
}  // namespace roadtest
