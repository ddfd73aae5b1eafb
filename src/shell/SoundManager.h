#pragma once

#include "platform/AudioService.h"
#include "platform/Math.h"
#include "platform/Singleton.h"

/// Plays the game's sound effects and its background music. Each static Play restarts one
/// source and does nothing when no SoundManager exists (or no audio device), so callers never
/// check.
class SoundManager : public engine::Singleton<SoundManager> {
  public:
    /// The sources, set by the scene's content.
    engine::AudioSource Click;
    engine::AudioSource BG;
    engine::AudioSource Workshop;
    engine::AudioSource Machine;
    engine::AudioSource Plant;
    engine::AudioSource Tool;
    engine::AudioSource Water;
    engine::AudioSource LevelUp;
    engine::AudioSource Harvest;
    /// Screen position of the last press; zero when no press is recorded.
    engine::Vector2 LastClickPosition;

    static constexpr engine::Vector2 ZERO{0, 0};
    /// A release at least this far from its press is a drag and plays no click.
    static constexpr float CLICK_DISTANCE = 10;

    static void PlayClick();
    static void PlayBG();
    static void PlayWorkshop();
    static void PlayMachine();
    static void PlayPlant();
    static void PlayTool();
    static void PlayWater();
    static void PlayLevelUp();
    static void PlayHarvest();

    /// The primary pointer went down / up at a screen position (called by the pointer input).
    void PointerDown(engine::Vector2 screenPosition);
    void PointerUp(engine::Vector2 screenPosition);

  protected:
    void Start() override;
    /// The music and effects end with the scene, as its audio sources would.
    void OnDestroy() override;

  private:
    static void Restart(engine::AudioSource SoundManager::*source);
};
