#include "frontend/Menu/SelectionMultiplayerManager.h"

using namespace platform;

CARCOMBAT_COMPONENT(SelectionMultiplayerManager);

void SelectionMultiplayerManager::Reflect(Fields<SelectionMultiplayerManager>& f) {
    f.field("alreadyBack", &SelectionMultiplayerManager::alreadyBack);
}
