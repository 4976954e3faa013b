#pragma once
// Renderers: what draws an object, shown while the component is enabled and its object active.
//
// Design decisions:
// - A renderer holds shared materials by slot (the stored field "materials", what templates and
//   scene files set). The first read of material(slot) for writing makes the renderer's own
//   instance of that slot; every write goes there, so the shared asset, the template and other
//   objects keep theirs. Copies of an object start from the shared materials again. State dumps
//   show each slot's drawn main colour ("drawnColors"), and the keywords and emission colour of
//   every slot that has any ("drawnEmission"), so a write to an instance is visible there.
// - MeshRenderer carries its mesh itself (no separate mesh-filter component): part i of the mesh
//   is drawn with material slot i; a mesh with more parts than materials uses the last material
//   for the rest, and extra materials draw the last part again (an overlay).
// - Renderers register with the world's RenderSystem while enabled; headless runs keep the same
//   registry and states and simply draw nothing.
#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class Renderer : public Component {
public:
    std::vector<MaterialRef> materials;  // shared, by slot

    /// The renderer's own instance of slot 0 (made on first use from the shared material).
    MaterialRef material() { return GetMaterial(0); }
    /// The renderer's own instance of this slot; null when the slot does not exist.
    MaterialRef GetMaterial(int slot);
    /// Instances of every slot.
    std::vector<MaterialRef> GetMaterials();
    /// Puts this material in the slot (slots are added as needed) and draws the slot with an
    /// instance of it: later writes through GetMaterial never reach `material` itself.
    void SetMaterial(int slot, const MaterialRef& material);
    void SetMaterial(const MaterialRef& m) { SetMaterial(0, m); }

    MaterialRef sharedMaterial() const { return GetSharedMaterial(0); }
    MaterialRef GetSharedMaterial(int slot) const;
    /// Replaces the shared material of a slot and drops that slot's instance.
    void SetSharedMaterial(int slot, const MaterialRef& material);
    void SetSharedMaterial(const MaterialRef& m) { SetSharedMaterial(0, m); }
    int materialCount() const { return static_cast<int>(materials.size()); }
    /// What a slot draws with: its instance when made, else the shared material, else the default.
    const Material& DrawnMaterial(int slot) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<MaterialRef> instances_;
    bool registered_ = false;
};

class MeshRenderer : public Renderer {
public:
    MeshRef mesh;

    static void Reflect(Fields<MeshRenderer>& f) {
        f.field("mesh", &MeshRenderer::mesh)
            .field("materials", &MeshRenderer::materials)
            // Dumps only: the main colour each slot is drawn with, its own instance's when made.
            .property("drawnColors",
                      [](const MeshRenderer& r) {
                          std::vector<Color> drawn;
                          for (int slot = 0; slot < std::max(r.materialCount(), 1); ++slot)
                              drawn.push_back(r.DrawnMaterial(slot).color());
                          return drawn;
                      })
            // Dumps only: per slot, its keywords and "_EmissionColor" (lights switched by code).
            .property("drawnEmission", [](const MeshRenderer& r) {
                Value slots = Value::MakeArray();
                for (int slot = 0; slot < std::max(r.materialCount(), 1); ++slot) {
                    const Material& m = r.DrawnMaterial(slot);
                    Value keywords = Value::MakeArray();
                    for (const std::string& k : m.keywords()) keywords.Push(Value(k));
                    Value entry = Value::MakeObject({{"keywords", keywords}});
                    if (m.HasColor("_EmissionColor")) {
                        const Color c = m.GetColor("_EmissionColor");
                        entry.Set("_EmissionColor",
                                  Value::MakeArray({Value(c.r), Value(c.g), Value(c.b), Value(c.a)}));
                    }
                    slots.Push(entry);
                }
                return slots;
            });
    }
};

}  // namespace platform
