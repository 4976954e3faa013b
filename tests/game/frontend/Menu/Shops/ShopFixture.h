#pragma once
// The hub's small menu scene with the add-on shop and the paint shop built on it: the screens'
// named children, the menu camera at its rest pose and the turntable. The base catalogue is one
// car with two add-ons and a four-colour palette; tests that need another car add it.
#include <functional>
#include <ostream>
#include <string>

#include "frontend/Menu/ColorMenuManager.h"
#include "frontend/Menu/CustomizationMenuManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "tests/support/HubFixture.h"

namespace platform {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace platform

namespace hubtest {

class ShopFixture : public HubFixture {
protected:
    static constexpr int kAddonPrice = 15;
    static constexpr int kColourPrice = 10;
    const Vector3 kRestPosition{0.0f, 2.2f, -6.0f};
    const Vector3 kRestEuler{10.0f, 0.0f, 0.0f};

    /// One car with two add-ons (body orange, paint slot 0) and four colours.
    static CatalogueSpec OneCar() {
        CatalogueSpec c;
        c.cars = {{2, {1.0f, 0.5f, 0.0f, 1.0f}, 1, {0}}};
        c.palette = {{0.9f, 0.9f, 0.9f, 1.0f},
                     {0.8f, 0.1f, 0.1f, 1.0f},
                     {1.0f, 0.85f, 0.1f, 1.0f},
                     {0.1f, 0.3f, 0.9f, 1.0f}};
        c.prices = {0};
        return c;
    }
    /// A second car: three body slots, of which 0 and 2 take the paint, and `addons` add-ons.
    static CarSpec SecondCar(int addons) { return {addons, {0.8f, 0.0f, 0.0f, 1.0f}, 3, {0, 2}}; }

    /// Every car owned, `money` credits, car `current` confirmed; `edit` changes the record
    /// before it is saved. Then the hub's start-up and the car shop's opening.
    void Start(const CatalogueSpec& spec, int money, int current = 0,
               const std::function<void(DataSave&)>& edit = {}) {
        DataSave record = RecordFor(spec);
        record.OwnedCars.assign(spec.cars.size(), true);
        record.Money = money;
        record.currentCar = current;
        if (edit) edit(record);
        SaveSystem::SavePlayer(record);
        Build(spec);
        BuildShops();
        OpenShop();
    }
    /// The car shop's CUSTOMIZE, and a frame.
    void OpenAddonShop() {
        shop->Customize();
        world.Step(kDt);
    }
    /// The add-on shop's Paint button, and a frame.
    void OpenPaintShop() {
        addons->Color();
        world.Step(kDt);
    }

    void BuildShops() {
        camera = &GameObject::Create("MenuCamera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition(kRestPosition);
        camera->transform().SetEulerAngles(kRestEuler);
        camera->AddComponent<Camera>().fieldOfView = 50.0f;
        GameObject* turntable = GameObject::Find("Piattaforma");

        GameObject& custom = *Under(*canvas, "Customization Menu");
        addons = &custom.AddComponent<CustomizationMenuManager>();
        for (const char* name : {"ADD", "REMOVE", "BUY", "ButtonL", "ButtonR", "FluentBack", "Paint"})
            ButtonUnder(custom, name);
        addons->addonName = &LabelUnder(custom, "Name");
        addons->lockIm = &Lock(custom);
        addons->piattaforma = turntable;
        addons->mainCamera = camera;
        addons->oldPosition = kRestPosition;
        addons->oldRotation = math::Euler(kRestEuler);

        paint = MenuScreen::FindScreenComponent<ColorMenuManager>("Color Menu");
        GameObject& screen = paint->gameObject();
        for (const char* name : {"Back", "Left", "Right"}) ButtonUnder(screen, name);
        paint->buy = &ButtonUnder(screen, "Buy");
        paint->select = &ButtonUnder(screen, "Select");
        paint->locked = &Lock(screen);
        paint->checkMark = &GameObject::Create("CheckMark", &screen.transform());
        paint->piattaforma = turntable;
        paint->mainCamera = camera;
    }
    GameObject& Lock(GameObject& screen) {
        GameObject& lock = GameObject::Create("Lock", &screen.transform());
        lock.SetActive(false);
        LabelUnder(lock, "Price");
        return lock;
    }

    // ---- reading the screens ----
    bool AddonChildShown(const char* name) const { return Under(addons->gameObject(), name)->activeSelf(); }
    bool Interactable(const char* name) const {
        return Under(addons->gameObject(), name)->GetComponent<Button>()->interactable();
    }
    static std::string PriceOn(const Ref<GameObject>& lock) {
        return lock->GetComponentInChildren<Text>(true)->text;
    }
    static GameObject* Focused() { return EventSystem::current()->currentSelectedGameObject(); }
    std::string FocusedName() const {
        GameObject* focused = Focused();
        return focused != nullptr ? focused->name() : std::string("(none)");
    }
    GameObject& ShowroomCar() const { return *shop->prev; }
    GameObject* AddonOnCar(int k) const {
        return Under(ShowroomCar(), "Carrozzeria/Addons/Addon" + std::to_string(k));
    }
    static Color BodyColor(const GameObject& car, int slot = 0) {
        const Renderer* body =
            car.transform().Find("Carrozzeria/Carrozzeria")->gameObject().GetComponent<Renderer>();
        return body->DrawnMaterial(slot).GetColor("_MainColor");
    }
    void HoldPad(const char* button, bool held) {
        input->SetControl(std::string("pad1:") + button, held ? 1.0f : 0.0f);
    }

    GameObject* camera = nullptr;
    CustomizationMenuManager* addons = nullptr;
    ColorMenuManager* paint = nullptr;
};

}  // namespace hubtest
