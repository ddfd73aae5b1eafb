// What the tasks pay, and the prize icon each reward shows on the completion popup.
#include "core/SharedReferences.h"
#include "economy/ScoreManager.h"
#include "platform/Scene.h"
#include "production/ProductProperties.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskProperties.h"
#include "trash/RecycleBin.h"

Task::Action TaskProperties::Reward(const TaskPays& pays) const {
    const int amount = pays.amount;
    switch (pays.kind) {
        case TaskPays::Kind::Diamonds:
            return [amount] { SetDiamonds(amount); };
        case TaskPays::Kind::Money:
            return [amount] { SetCoin(amount); };
        case TaskPays::Kind::Product:
            return [product = pays.product, amount] { SetProduct(product, amount); };
        case TaskPays::Kind::Trash:
            return [this, amount] { SetTrash(amount); };
    }
    return {};
}

const engine::Sprite* TaskProperties::PrizeIcon(const TaskPays& pays) const {
    const SharedReferences* references = SharedReferences::Instance;
    switch (pays.kind) {
        case TaskPays::Kind::Diamonds:
            return references ? references->SpriteDiamondsBig : nullptr;
        case TaskPays::Kind::Money:
            return references ? references->SpriteCoins : nullptr;
        case TaskPays::Kind::Trash:
            return references ? references->SpriteTrash : nullptr;
        case TaskPays::Kind::Product:
            return ProductProperties::GetIcon(pays.product);
    }
    return nullptr;
}

void TaskProperties::SetProduct(Enums::Product product, int amount) {
    if (ScoreManager* score = ScoreManager::Instance) {
        // Told to the observers, so it counts for any other task that counts this product.
        score->SetProduct(product, amount, true);
    }
}

void TaskProperties::SetDiamonds(int amount) {
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetDiamonds(amount);
    }
}

void TaskProperties::SetCoin(int amount) {
    if (ScoreManager* score = ScoreManager::Instance) {
        score->SetMoney(static_cast<float>(amount));
    }
}

void TaskProperties::SetTrash(int amount) const {
    // The trash goes into the first recycle bin on the map; with none, nothing is paid.
    if (RecycleBin* bin = manager_.scene().FindObjectOfType<RecycleBin>()) {
        bin->AddTrash(amount);
    }
}
