#include "production/Producable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/CoroutineHelper.h"
#include "economy/ScoreManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "production/Producer.h"
#include "production/ProductProperties.h"
#include "shell/NotificationManager.h"

namespace {

/// The stored start of a run: ISO 8601 with seven fractional digits and the device's UTC offset
/// ("2026-03-14T09:00:00.0000000+01:00"), the date form of the JSON writer the saves follow.
std::string FormatIsoDate(engine::DateTime local, int utcOffsetSeconds) {
    const char sign = utcOffsetSeconds < 0 ? '-' : '+';
    const int offset = std::abs(utcOffsetSeconds) / 60;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d0000%c%02d:%02d",
                  local.Year(), local.Month(), local.Day(), local.Hour(), local.Minute(),
                  local.Second(), local.Millisecond(), sign, offset / 60, offset % 60);
    return text;
}

/// Reads the local date and time of that form (the offset is the device's and is not needed).
std::optional<engine::DateTime> ParseIsoDate(const std::string& text) {
    if (text.size() < 19 || text[10] != 'T') {
        return std::nullopt;
    }
    std::string civil = text.substr(0, 19);
    civil[10] = ' ';
    auto date = engine::DateTime::ParseIso(civil);
    if (!date) {
        return std::nullopt;
    }
    // Up to three fractional digits count: the clock keeps milliseconds.
    if (text.size() > 19 && text[19] == '.') {
        int milliseconds = 0;
        int digits = 0;
        for (size_t i = 20; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
             ++i, ++digits) {
            if (digits < 3) {
                milliseconds = milliseconds * 10 + (text[i] - '0');
            }
        }
        for (; digits < 3; ++digits) {
            milliseconds *= 10;
        }
        *date = date->AddSeconds(milliseconds / 1000.0);
    }
    return date;
}

}  // namespace

Producable::Producable(Enums::Product producee, int productionSeconds, Producer& holder,
                       int numberOfProducts)
    : ProductionSeconds(static_cast<float>(productionSeconds)),
      Producee(producee),
      NumberOfProducts(numberOfProducts),
      holder_(&holder) {}

Producable::~Producable() {
    Stop();
}

std::unique_ptr<Producable> Producable::FromJson(const nlohmann::json& data,
                                                 Enums::Product producee, float catalogueSeconds,
                                                 engine::DateTime now) {
    std::unique_ptr<Producable> slot(new Producable());
    slot->Producee = producee;
    slot->ProductionSeconds = catalogueSeconds;
    slot->LastProductionStartedAt = now;
    if (!data.is_object()) {
        return slot;
    }
    // A time of 0 or less would finish every run at once and divide by zero in the catch-up.
    if (auto it = data.find("ProductionSeconds"); it != data.end() && it->is_number()) {
        const float seconds = it->get<float>();
        if (std::isfinite(seconds) && seconds > 0) {
            slot->ProductionSeconds = seconds;
        }
    }
    if (auto it = data.find("LastProductionStartedAt"); it != data.end() && it->is_string()) {
        if (auto started = ParseIsoDate(it->get<std::string>())) {
            slot->LastProductionStartedAt = *started;
        }
    }
    if (auto it = data.find("NumberOfProducts"); it != data.end() && it->is_number_integer()) {
        slot->NumberOfProducts = it->get<int>();
    }
    if (auto it = data.find("Queued"); it != data.end() && it->is_number_integer()) {
        slot->Queued = std::max(0, it->get<int>());
    }
    return slot;
}

nlohmann::ordered_json Producable::ToJson(int utcOffsetSeconds) const {
    return {{"ProductionSeconds", ProductionSeconds},
            {"LastProductionStartedAt", FormatIsoDate(LastProductionStartedAt, utcOffsetSeconds)},
            {"Producee", static_cast<int>(Producee)},
            {"NumberOfProducts", NumberOfProducts},
            {"Queued", Queued},
            {"IsProducing", IsProducing()}};
}

bool Producable::IngredientsInStock(Enums::Product product) {
    const ScoreManager* score = ScoreManager::Instance;
    if (score == nullptr) {
        return false;
    }
    for (const auto& ingredient : ProductProperties::Get(product).recipe) {
        if (score->ProductScore(ingredient.product) < ingredient.amount) {
            return false;
        }
    }
    return true;
}

engine::DateTime Producable::Now() const {
    return holder_->scene().services().clock().Now();
}

void Producable::Initialize(Producer& holder, int numberOfProducts) {
    holder_ = &holder;
    NumberOfProducts = numberOfProducts;
    if (Queued == 0) {
        return;
    }
    // A clock set back before the run began counts as no time passed. The runs are counted in
    // double precision: a float would round a run a moment short of its time up to done.
    const engine::DateTime now = Now();
    const engine::DateTime base = std::min(LastProductionStartedAt, now);
    const double done = std::floor(now.SecondsSince(base) / ProductionSeconds);
    ScoreManager* score = ScoreManager::Instance;
    if (done >= static_cast<double>(Queued)) {
        if (score != nullptr) {
            score->SetProduct(Producee, NumberOfProducts * Queued, true);
        }
        Queued = 0;
        holder_->Save();
        return;
    }
    const int finished = static_cast<int>(done);
    if (finished > 0 && score != nullptr) {
        score->SetProduct(Producee, NumberOfProducts * finished, true);
    }
    Queued -= finished;
    StartRun(base.AddSeconds(done * ProductionSeconds));
}

bool Producable::Produce() {
    ScoreManager* score = ScoreManager::Instance;
    if (score == nullptr) {
        return false;
    }
    // Every ingredient is checked before any is taken, so a short one leaves the stock whole.
    if (!IngredientsInStock(Producee)) {
        return false;
    }
    for (const auto& ingredient : ProductProperties::Get(Producee).recipe) {
        score->SetProduct(ingredient.product, -ingredient.amount, true);
    }
    ++Queued;
    OnProductionComplete.Invoke();
    if (!IsProducing()) {
        StartRun(Now());
    }
    return true;
}

void Producable::StartRun(engine::DateTime startedAt) {
    CoroutineHelper* host = CoroutineHelper::Instance;
    if (!IsProducing() && Queued != 0 && host != nullptr) {
        LastProductionStartedAt = startedAt;
        // The run ends a full production time after its stored start, so it never ends early
        // and a restart finds the same time left.
        const auto time = static_cast<float>(ProductionSeconds - Now().SecondsSince(startedAt));
        routine_ = host->StartCoroutine(Run(time));
    }
    holder_->Save();
}

std::string Producable::ReminderOwner() const {
    return "slot " + holder_->Position.ToString() + " " +
           std::to_string(static_cast<int>(Producee));
}

void Producable::Stop() {
    if (routine_ != 0) {
        if (CoroutineHelper* host = CoroutineHelper::Instance) {
            host->StopCoroutine(routine_);
        }
        routine_ = 0;
    }
}

engine::Routine Producable::Run(float time) {
    const std::string name(ProductProperties::GetName(Producee));
    // Due when the run ends, counted in whole milliseconds from its start, so a restart
    // schedules the very reminder that is stored and keeps it.
    const engine::DateTime ends = LastProductionStartedAt.AddSeconds(ProductionSeconds);
    NotificationManager::ShowNotificationAfter(
        Enums::NotificationType::ProductReady, std::max<int64_t>(ends.ticksMs - Now().ticksMs, 0),
        name, name + " finished producing.", ReminderOwner());
    co_await engine::WaitSeconds{time};
    routine_ = 0;
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetProduct(Producee, NumberOfProducts, true);
    }
    if (Queued > 0) {
        --Queued;
    }
    OnProductionComplete.Invoke();
    StartRun(Now());
}
