/*
 * Sets up four top-level objects in the scene, each carrying one manager component. The sound
 * manager also gets its clips, loaded from the assets directory during this build, and the rating
 * object gets a popup built in code beneath it. Tapping a star in that popup passes its number
 * straight to the RateUs component on the parent object.
 */
#include "content/ShellObjects.h"

#include <string>

#include "platform/AudioService.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "shell/AdManager.h"
#include "shell/NotificationManager.h"
#include "shell/RateUs.h"
#include "shell/SoundManager.h"

namespace {

// Without an audio service or an assets directory this returns an empty source, so the scene can
// still be built with no sound. Otherwise "click.wav" is loaded from the "sounds" folder of the
// assets directory.
engine::AudioSource Sound(const engine::Services& services, const char* file, bool loop = false) {
    if (services.audio == nullptr || services.assetsDir.empty()) {
        return {};
    }
    return {services.audio, services.audio->LoadClip(services.assetsDir / "sounds" / file), loop};
}

void AssignSounds(SoundManager& sound, const engine::Services& services) {
    sound.Click = Sound(services, "click.wav");
    // The only source that loops; the others keep the default of playing once.
    sound.BG = Sound(services, "bg.wav", true);
    sound.Workshop = Sound(services, "workshop.wav");
    sound.Machine = Sound(services, "machine.wav");
    sound.Plant = Sound(services, "plant.wav");
    sound.Tool = Sound(services, "tool.wav");
    sound.Water = Sound(services, "water.wav");
    sound.LevelUp = Sound(services, "levelup.wav");
    sound.Harvest = Sound(services, "harvest.wav");
}

// Adds a new RectTransform, so call it once for an object that has none. Anchors and pivot keep
// their defaults; the returned reference lets the caller change them.
engine::RectTransform& Place(engine::SceneObject& object, engine::Vector2 position,
                             engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

/// Child 0 of the rating object: a dimmed screen with a panel, a question and five star buttons
/// ("Star1" … "Star5"), each answering with its number of stars.
void BuildRatingPopup(engine::Scene& scene, engine::SceneObject& rateUsObject, RateUs& rateUs) {
    auto& popup = scene.CreateObject("RatePopup", &rateUsObject);
    auto& screen = Place(popup, {0, 0}, {1080, 1920});
    // Puts the popup's corner, not its middle, at the given position.
    screen.pivot = {0, 0};
    popup.AddComponent<engine::Image>().color = {0, 0, 0, 140};

    auto& panel = scene.CreateObject("Panel", &popup);
    Place(panel, {0, 0}, {900, 560});
    panel.AddComponent<engine::Image>().color = {250, 247, 235, 255};

    auto& question = scene.CreateObject("Question", &panel);
    Place(question, {0, 140}, {820, 160});
    auto& questionText = question.AddComponent<engine::Text>();
    questionText.text = "Do you enjoy Verdania? Tell us how many stars you would give it.";
    questionText.fontSize = 46;
    questionText.color = {60, 90, 50, 255};

    constexpr int STARS = 5;
    constexpr float STAR_SIZE = 140;
    constexpr float STAR_GAP = 20;
    for (int stars = 1; stars <= STARS; ++stars) {
        auto& star = scene.CreateObject("Star" + std::to_string(stars), &panel);
        // Centres the row on the third star: with a step of 160 the stars sit at -320, -160, 0,
        // 160 and 320. The 3 is the middle of STARS and must change with it. The row is 5 * 140 +
        // 4 * 20 = 780 wide, which fits the panel's 900.
        const float x = (static_cast<float>(stars) - 3) * (STAR_SIZE + STAR_GAP);
        Place(star, {x, -90}, {STAR_SIZE, STAR_SIZE});
        star.AddComponent<engine::Image>().color = {255, 205, 70, 255};
        // The star number is captured by value because the loop variable is gone by the time of a
        // tap. RateUs is captured by reference, so it must outlive the buttons.
        star.AddComponent<engine::Button>().onClick.Add([&rateUs, stars] { rateUs.Rate(stars); });
        auto& label = scene.CreateObject("Label", &star);
        Place(label, {0, 0}, {STAR_SIZE, STAR_SIZE});
        auto& labelText = label.AddComponent<engine::Text>();
        // The star's image is given only a colour, so this number is what tells the buttons apart.
        labelText.text = std::to_string(stars);
        labelText.fontSize = 60;
        labelText.bold = true;
        labelText.color = {120, 80, 10, 255};
    }
}

}  // namespace

void BuildShellObjects(engine::Scene& scene) {
    auto& soundObject = scene.CreateObject("SoundManager");
    AssignSounds(soundObject.AddComponent<SoundManager>(), scene.services());

    scene.CreateObject("NotificationManager").AddComponent<NotificationManager>();
    scene.CreateObject("AdManager").AddComponent<AdManager>();

    auto& rateUsObject = scene.CreateObject("RateUs");
    // The component is added before the popup is built, since the star buttons need it to refer
    // to.
    BuildRatingPopup(scene, rateUsObject, rateUsObject.AddComponent<RateUs>());
}
