/*
 * The static Play methods name a source by member pointer, and Restart looks it up on the current
 * Instance. PointerDown stores the press that PointerUp later measures from, to tell a tap from a
 * drag.
 */
#include "shell/SoundManager.h"

void SoundManager::Start() {
    BG.Play();
}

void SoundManager::OnDestroy() {
    for (const engine::AudioSource* source :
         {&Click, &BG, &Workshop, &Machine, &Plant, &Tool, &Water, &LevelUp, &Harvest}) {
        source->Stop();
    }
}

void SoundManager::Restart(engine::AudioSource SoundManager::*source) {
    if (Instance == nullptr) {
        return;
    }
    // Resolved only after the null check above; stopping first makes a sound that is still playing
    // begin again.
    const engine::AudioSource& sound = Instance->*source;
    sound.Stop();
    sound.Play();
}

void SoundManager::PlayClick() {
    Restart(&SoundManager::Click);
}
void SoundManager::PlayBG() {
    Restart(&SoundManager::BG);
}
void SoundManager::PlayWorkshop() {
    Restart(&SoundManager::Workshop);
}
void SoundManager::PlayMachine() {
    Restart(&SoundManager::Machine);
}
void SoundManager::PlayPlant() {
    Restart(&SoundManager::Plant);
}
void SoundManager::PlayTool() {
    Restart(&SoundManager::Tool);
}
void SoundManager::PlayWater() {
    Restart(&SoundManager::Water);
}
void SoundManager::PlayLevelUp() {
    Restart(&SoundManager::LevelUp);
}
void SoundManager::PlayHarvest() {
    Restart(&SoundManager::Harvest);
}

void SoundManager::PointerDown(engine::Vector2 screenPosition) {
    LastClickPosition = screenPosition;
}

// A press at (100, 100) released at (106, 108) has moved exactly 10, which already counts as a
// drag.
void SoundManager::PointerUp(engine::Vector2 screenPosition) {
    // A release far from its press was a drag of the island, not a tap.
    if ((screenPosition - LastClickPosition).Magnitude() < CLICK_DISTANCE) {
        PlayClick();
    }
    LastClickPosition = ZERO;
}
