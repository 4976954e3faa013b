/*
 * Keeps two parallel slot lists for each renderer: the shared materials and the renderer's own
 * instances, made lazily from them. Writers go through GetMaterial or SetMaterial and touch only
 * instances, while drawing asks DrawnMaterial, which prefers the instance. Enabling and disabling
 * add and remove the renderer in its world's RenderSystem, with a flag keeping the two calls
 * paired.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(MeshRenderer);

MaterialRef Renderer::GetMaterial(int slot) {
    if (slot < 0 || slot >= static_cast<int>(materials.size())) {
        // A renderer without materials still has one slot, drawn with the default.
        if (!(slot == 0 && materials.empty())) return nullptr;
        materials.push_back(nullptr);
    }
    // The instance list only grows here, and its new entries are null until a slot is first asked
    // for, so index i means the same slot in both lists.
    if (instances_.size() < materials.size()) instances_.resize(materials.size());
    auto& instance = instances_[static_cast<std::size_t>(slot)];
    if (!instance) {
        const MaterialRef& shared = materials[static_cast<std::size_t>(slot)];
        instance = (shared ? shared : Material::Default())->Instantiate();
    }
    return instance;
}

std::vector<MaterialRef> Renderer::GetMaterials() {
    std::vector<MaterialRef> out;
    // Counts at least one slot, since GetMaterial(0) creates the default slot when the list is
    // empty.
    for (int i = 0; i < static_cast<int>(std::max<std::size_t>(materials.size(), 1)); ++i)
        out.push_back(GetMaterial(i));
    return out;
}

void Renderer::SetMaterial(int slot, const MaterialRef& m) {
    if (slot < 0) return;
    // Skipped slots are filled with null: setting slot 3 on a one-slot renderer leaves slots 1 and
    // 2 drawing the default material.
    if (static_cast<int>(materials.size()) <= slot) materials.resize(static_cast<std::size_t>(slot) + 1);
    if (instances_.size() < materials.size()) instances_.resize(materials.size());
    materials[static_cast<std::size_t>(slot)] = m;
    instances_[static_cast<std::size_t>(slot)] = m ? m->Instantiate() : nullptr;
}

MaterialRef Renderer::GetSharedMaterial(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(materials.size())) return nullptr;
    return materials[static_cast<std::size_t>(slot)];
}

void Renderer::SetSharedMaterial(int slot, const MaterialRef& m) {
    if (slot < 0) return;
    if (static_cast<int>(materials.size()) <= slot) materials.resize(static_cast<std::size_t>(slot) + 1);
    materials[static_cast<std::size_t>(slot)] = m;
    // Without dropping the old instance, DrawnMaterial would keep preferring it and the new shared
    // material would not show.
    if (static_cast<std::size_t>(slot) < instances_.size())
        instances_[static_cast<std::size_t>(slot)].reset();
}

const Material& Renderer::DrawnMaterial(int slot) const {
    if (slot >= 0 && static_cast<std::size_t>(slot) < instances_.size() &&
        instances_[static_cast<std::size_t>(slot)]) {
        return *instances_[static_cast<std::size_t>(slot)];
    }
    if (slot >= 0 && static_cast<std::size_t>(slot) < materials.size() &&
        materials[static_cast<std::size_t>(slot)]) {
        return *materials[static_cast<std::size_t>(slot)];
    }
    return *Material::Default();
}

void Renderer::OnEnable() {
    if (World* w = gameObject().world(); w != nullptr && !registered_) {
        w->GetOrAddSystem<RenderSystem>().Register(*this);
        registered_ = true;
    }
}

void Renderer::OnDisable() {
    if (World* w = gameObject().world(); w != nullptr && registered_) {
        // Uses GetSystem, not GetOrAddSystem, so that disabling does not create a render system
        // just to unregister from it.
        if (RenderSystem* s = w->GetSystem<RenderSystem>()) s->Unregister(*this);
    }
    registered_ = false;
}

// Repeats the disable step in case it has not run; after a normal disable registered_ is false and
// nothing is unregistered twice.
void Renderer::OnDestroy() {
    OnDisable();
}

}  // namespace platform
