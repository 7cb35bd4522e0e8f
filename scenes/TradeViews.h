#pragma once
// Views of a car record that the trading screens share (built with the buy panel).
#include <memory>
#include <vector>

#include "engine/core/Maths.h"
#include "trading/CarInfoPanels.h"

class CarDamagePanel;
class CarInformationPanel;
class Skill;
namespace engine {
class Transform;
}

namespace scenekit {
// The car's facts box (name, class, year, mileage, condition bars, colours
// and kit badges) on the right of a trading screen; callers add their prices.
CarInformationPanel* BuildCarFacts(engine::Transform* parent, std::shared_ptr<Skill> damageSkill);
// The body-part diagram, laid out as a car seen from above, front up.
CarDamagePanel* BuildCarDamageDiagram(engine::Transform* parent, std::shared_ptr<Skill> damageSkill);
// A row of the six kit badges centred on `at`, each shown while the car has its kit.
void AddKitBadges(engine::Transform* parent, engine::Vector2 at,
                  std::vector<CarInformationPanel::CarInventoryItem>& items);
}  // namespace scenekit
