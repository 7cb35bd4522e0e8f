#pragma once
// Views of a car record that the trading screens share (built with the buy panel).
#include <memory>

class CarDamagePanel;
class Skill;
namespace engine {
class Transform;
}

namespace scenekit {
// The body-part diagram, laid out as a car seen from above, front up.
CarDamagePanel* BuildCarDamageDiagram(engine::Transform* parent, std::shared_ptr<Skill> damageSkill);
}  // namespace scenekit
