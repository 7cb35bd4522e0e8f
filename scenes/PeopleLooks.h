#pragma once
// The looks of the town's people (sellers, customers, bidders): a clothes
// pattern drawn each time a figure is shown, an idle variant and its pace.
#include <memory>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"

class RandomPeople;
namespace engine {
class NavMeshAgent;
class Renderer;
class Texture;
}  // namespace engine

namespace scenekit {

// Clothes patterns in shades of `base`: plain, stripes, checks, two-tone.
std::vector<std::shared_ptr<engine::Texture>> ClothesTextures(const engine::Color& base);

// Gives a built figure its looks: `clothes` and every renderer in `sameClothes`
// wear one drawn pattern of `shirt`; the figure idles by a drawn variant
// (breathing, swaying, looking round) at a drawn pace. `torso` and `head`
// are moved by the idle and may be null.
// A town figure in one of a few looks (legs, body, arms, head) with its
// people looks; the limbs on each side swing together when it walks.
struct PersonFigure {
    engine::GameObject* root = nullptr;
    std::vector<engine::Transform*> leftLimbs, rightLimbs;
};
PersonFigure BuildPersonFigure(const char* name, engine::Transform* parent);
// Swings the figure's limbs while its walking agent moves.
engine::MonoBehaviour* AddFigureWalk(const PersonFigure& f, engine::NavMeshAgent* agent);

// `patterns`, when given, are the shirt's patterns made once and shared by
// every figure in that look (ClothesTextures(shirt) otherwise).
RandomPeople* AddPeopleLooks(engine::GameObject* figure, engine::Renderer* clothes,
                             const std::vector<engine::Renderer*>& sameClothes, const engine::Color& shirt,
                             engine::Transform* torso, engine::Transform* head,
                             std::vector<std::shared_ptr<engine::Texture>> patterns = {});

}  // namespace scenekit
