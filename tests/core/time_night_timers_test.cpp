/*
 * Checks the scene parts that change their look between day and night: car lights, shop signs with
 * glowing materials, and bloom. Lights and bloom react to the hub's OnEndDay and read isNight from
 * the clock, so the tests set that flag first and then raise the event. CloseObjectAtNight instead
 * registers with the clock as a listener and acts on the type of notice it receives.
 */
#include <gtest/gtest.h>

#include "base/hub/TimeEvents.h"
#include "calendar_support.h"
#include "core/time/NightTimers.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"
#include "time_support.h"

using namespace calendar_test;
using Info = TimeManager::DayInfo::InfoType;

namespace {

class NightTimersTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        clock = MakeClock();
    }
    // Gives every slot a material of its own, so a change to one slot cannot show up in another.
    static engine::MeshRenderer* RendererWith(int materials) {
        auto* r = engine::CreateGameObject("Car")->AddComponent<engine::MeshRenderer>();
        std::vector<engine::MaterialPtr> list;
        for (int i = 0; i < materials; ++i) list.push_back(std::make_shared<engine::Material>());
        r->SetSharedMaterials(list);
        return r;
    }
    static void ExpectColor(const engine::Color& c, float r, float g, float b, float a) {
        EXPECT_FLOAT_EQ(c.r, r);
        EXPECT_FLOAT_EQ(c.g, g);
        EXPECT_FLOAT_EQ(c.b, b);
        EXPECT_FLOAT_EQ(c.a, a);
    }
    TimeManager* clock = nullptr;
};

TEST_F(NightTimersTest, TrafficLightsGlowTwoToThePowerOfTheIntensity) {
    auto* renderer = RendererWith(2);
    auto* timer = renderer->gameObject()->AddComponent<TrafficCarLightTimer>();
    // Switched off while its fields are filled in, because enabling it applies the colours at once
    // and needs the renderer and the list.
    timer->SetEnabled(false);
    timer->_renderer = renderer;
    // Slot 1 has intensity 0 by day and 3 by night, so the colour is 2^0 = 1 or 2^3 = 8 in all
    // four channels, alpha included.
    timer->lightMaterials = {{1, 0.0f, 3.0f}};
    clock->isNight = true;
    timer->SetEnabled(true);  // applies at once, finding the clock by its tag
    auto mat = renderer->materials()[1];
    ExpectColor(mat->GetColor("_EmissionColor"), 8, 8, 8, 8);
    EXPECT_TRUE(mat->IsKeywordEnabled("_EMISSION"));

    clock->isNight = false;
    EventManager::TimeEvents.OnEndDay.Invoke();
    ExpectColor(renderer->materials()[1]->GetColor("_EmissionColor"), 1, 1, 1, 1);

    timer->SetEnabled(false);
    // Disabling must drop the subscription, or the event would still reach a timer that is
    // switched off.
    EXPECT_FALSE(EventManager::TimeEvents.OnEndDay.IsSet());
}

TEST_F(NightTimersTest, ClosedAtNightSwapsGroupsAndGlowsByWeight) {
    auto* renderer = RendererWith(1);
    auto* closer = engine::CreateGameObject("Shop")->AddComponent<CloseObjectAtNight>();
    auto* dayObject = engine::CreateGameObject("Open sign");
    auto* nightObject = engine::CreateGameObject("Closed sign");
    closer->openDay = {dayObject};
    closer->openNight = {nightObject};
    CloseObjectAtNight::MaterialObj glow;
    glow.renderer = renderer;
    glow.matID = 0;
    // At night the colour is multiplied by the weight, left at its default here: a factor of 5
    // turns (1, 0.5, 0, 1) into (5, 2.5, 0, 5).
    glow.nightColor = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    closer->renderers = {glow};
    Frames(1);  // Start registers with the clock
    EXPECT_EQ(clock->ListenerCount(), 1);
    EXPECT_EQ(closer->Name(), "CloseAreaAtNight");

    closer->TimeControl({TimeManager::Day::Monday, 1, 20.0f, Info::Night});
    EXPECT_FALSE(dayObject->activeSelf());
    EXPECT_TRUE(nightObject->activeSelf());
    ExpectColor(renderer->materials()[0]->GetColor("_EmissiveColor"), 5, 2.5f, 0, 5);

    // Sleep and load notices leave the look as it is.
    closer->TimeControl({TimeManager::Day::Monday, 1, 20.0f, Info::Sleep});
    closer->TimeControl({TimeManager::Day::Monday, 1, 12.0f, Info::InitMe});
    EXPECT_TRUE(nightObject->activeSelf());
    ExpectColor(renderer->materials()[0]->GetColor("_EmissiveColor"), 5, 2.5f, 0, 5);

    closer->TimeControl({TimeManager::Day::Tuesday, 2, 7.0f, Info::Day});
    EXPECT_TRUE(dayObject->activeSelf());
    EXPECT_FALSE(nightObject->activeSelf());
    // By day the glow is black with alpha 1, not a colour with all channels zero.
    ExpectColor(renderer->materials()[0]->GetColor("_EmissiveColor"), 0, 0, 0, 1);

    engine::Destroy(closer->gameObject());
    // The destroyed listener has to leave the clock's list, or the next notice would go to an
    // object that no longer exists.
    Frames(1);
    EXPECT_EQ(clock->ListenerCount(), 0);
}

TEST_F(NightTimersTest, ABadMaterialIndexIsLoggedUnderTheListenerName) {
    auto* renderer = RendererWith(1);
    auto* closer = engine::CreateGameObject("Shop")->AddComponent<CloseObjectAtNight>();
    CloseObjectAtNight::MaterialObj glow;
    glow.renderer = renderer;
    // The renderer has a single material, so slot 4 does not exist and the night change fails
    // inside the listener.
    glow.matID = 4;
    closer->renderers = {glow};
    Frames(1);
    engine::LogCapture logs;
    clock->init = true;
    // Past the end hour, so the next frame turns to night and the clock itself notifies the
    // listener; the failure must end up in the log with the listener's name.
    clock->clock = 20.5f;
    Frames(1);
    EXPECT_TRUE(logs.Contains("CloseAreaAtNight ------------------------ "));
}

TEST_F(NightTimersTest, BloomFollowsNightAndDay) {
    auto* go = engine::CreateGameObject("PostFX");
    auto* volume = go->AddComponent<engine::Volume>();
    auto bloom = volume->profile->Add<engine::Bloom>();
    auto* timer = go->AddComponent<BloomTimer>();
    timer->defaultIntensity = 0.4f;
    timer->nightIntensity = 2.5f;
    // It is still day, so even this call by hand must pick the default intensity.
    timer->OnNightTime();
    EXPECT_FLOAT_EQ(bloom->intensity, 0.4f);
    clock->isNight = true;
    EventManager::TimeEvents.OnEndDay.Invoke();
    EXPECT_FLOAT_EQ(bloom->intensity, 2.5f);
}

}  // namespace
