#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Singleton.h"
#include "platform/Ui.h"

/// The game's store of templates and sprites, filled by the scene's content, and the owner of
/// the one shared random source.
class SharedReferences : public engine::Singleton<SharedReferences> {
  public:
    // One template per plant, tool, machine and workshop, indexed by its enumeration.
    std::array<engine::Template, Enums::Count<Enums::GrowableName>()> PrefabGrowables;
    std::array<engine::Template, Enums::Count<Enums::ToolName>()> PrefabTools;
    std::array<engine::Template, Enums::Count<Enums::MachineName>()> PrefabMachines;
    std::array<engine::Template, Enums::Count<Enums::WorkshopName>()> PrefabWorkshops;

    /// The shed menu's product rows, one per Product in order; each row's icon image is at
    /// child 0 of child 0.
    std::vector<engine::SceneObject*> Products;

    std::vector<const engine::Sprite*> SpriteResourceGlass;
    std::vector<const engine::Sprite*> SpriteResourcePlastic;
    std::vector<const engine::Sprite*> SpriteResourceFabric;
    /// The sprites of each recycled material, by Product value.
    std::map<Enums::Product, const std::vector<const engine::Sprite*>*> SpriteResources;

    /// One sprite per energy card.
    std::array<const engine::Sprite*, Enums::Count<Enums::TopTrumpCardType>()> TopTrumpSprites{};

    engine::SceneObject* PopupTurtle = nullptr;
    engine::SceneObject* Turtle = nullptr;
    engine::SceneObject* PrizeTurtle = nullptr;

    const engine::Sprite* SpriteCoins = nullptr;
    const engine::Sprite* SpriteDiamonds = nullptr;
    const engine::Sprite* SpriteLand = nullptr;
    const engine::Sprite* SpriteSolarDistiller = nullptr;
    const engine::Sprite* SpriteRecyclingGame = nullptr;
    const engine::Sprite* SpriteMarketplace = nullptr;
    const engine::Sprite* SpriteTopTrump = nullptr;
    const engine::Sprite* SpriteCleanTurtle = nullptr;
    const engine::Sprite* SpriteWindTurbine = nullptr;
    const engine::Sprite* SpriteNoElectricityFridgeL2 = nullptr;
    const engine::Sprite* SpriteTrash = nullptr;
    const engine::Sprite* SpriteDiamondsBig = nullptr;

    /// The product icons, one per entry of Products, filled before the first frame.
    std::array<const engine::Sprite*, Enums::Count<Enums::Product>()> ProductIconCache{};

    engine::Template PrefabLevelUpItem;
    engine::Template PrefabMarketplaceItem;
    engine::Template PrefabParticles;
    engine::Template PrefabParticle;
    engine::Template PrefabHarvest;
    engine::Template PrefabLight;
    engine::Template PrefabTaskRow;
    engine::SceneObject* LevelUpContent = nullptr;
    engine::SceneObject* OceanBedCleanerTrash = nullptr;
    engine::SceneObject* UpgradeButton = nullptr;

    /// The game's single random source, shared by everything that draws random numbers. It
    /// exists from the creation of the scene.
    engine::Random& SysRandom() { return *sysRandom_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::optional<engine::Random> sysRandom_;
};
