// The sellers' cars take their body colour from the creator's palette: every
// entry of the asset must read back as the colour written there.
#include "model/cars/CarCreator.h"
#include "model/cars/CarData.h"
#include "model/cars/CarSmallAssets.h"
#include "base/helpers/HVHelper.h"
#include "engine/resources/Resources.h"
#include "office/OfficeWorld.h"
#include "model/progression/Skill.h"

namespace officetest {
namespace {

TEST_F(OfficeWorld, ThePalettesColoursReadBackAsWrittenAndARandomCarIsNotBlack) {
    auto doc = engine::Resources::LoadJson(CarAssetPaths::CarCreator);
    ASSERT_TRUE(doc && doc->contains("colors"));
    auto creator = engine::Resources::Load<CarCreator>(CarAssetPaths::CarCreator);
    ASSERT_NE(creator, nullptr);
    const auto& written = (*doc)["colors"];
    ASSERT_EQ(creator->colors.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_FLOAT_EQ(creator->colors[i].a, 1.0f) << i;
        EXPECT_EQ(HVHelper::GetHexByColor(creator->colors[i]), written[i].get<std::string>()) << i;
    }
    for (int i = 0; i < 20; ++i) EXPECT_NE(creator->GetRandomColor(), "000000");
    // The damage skill of the creator is the tree's shared skill.
    EXPECT_EQ(creator->damageCarSkill, engine::Resources::Load<Skill>("Skills/damageCar"));
}

TEST_F(OfficeWorld, APaletteEntryThatIsNoColourIsLeftOut) {
    auto creator = std::make_shared<CarCreator>();
    engine::Json j = {{"colors", {"F2F2F2", "#B3122E", "nothex", 12, "1F3F8C"}}};
    j.get_to(*creator);
    ASSERT_EQ(creator->colors.size(), 2u);
    EXPECT_EQ(HVHelper::GetHexByColor(creator->colors[0]), "F2F2F2");
    EXPECT_EQ(HVHelper::GetHexByColor(creator->colors[1]), "1F3F8C");
}

}  // namespace
}  // namespace officetest
