/*
 * Runs the settings screen: a top level of four entries, and pages that hide those entries and
 * change the title. Start and OnEnable both go back to the top level, where `selected` is taken
 * from the hub's Control. A chosen control scheme is passed to the garage screen, the showroom car
 * and the hub, and the hub is then what gets saved; the rank reset is saved through the hub too.
 * Hub() looks the hub up anew on each use, so no method relies on an earlier one having found it.
 */
#include "frontend/Menu/OptionMenuManager.h"

#include <array>

#include "cars/Driving/TevosCarController.h"
#include "frontend/Data/SaveFile.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/GarageMenuManager.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

using namespace platform;

CARCOMBAT_COMPONENT(OptionMenuManager);

namespace {

using Slot = Ref<GameObject> OptionMenuManager::*;

/// Scheme k (1 to 5): its button, its check mark and its picture.
struct SchemeRow {
    Slot button;
    Slot mark;
    Slot picture;
};
// The position is the scheme number less one: index 3 is scheme 4, with Input4, c4 and
// XBOXinputsImage. ShowMarks, ShowPictures and Controls all derive the number from the index, so
// reordering the rows would change what each scheme shows.
constexpr std::array<SchemeRow, OptionMenuManager::kSchemes> kSchemeRows = {{
    {&OptionMenuManager::Input1, &OptionMenuManager::c1, &OptionMenuManager::InputVJoystick},
    {&OptionMenuManager::Input2, &OptionMenuManager::c2, &OptionMenuManager::InputTilt},
    {&OptionMenuManager::Input3, &OptionMenuManager::c3, &OptionMenuManager::InputSlider},
    {&OptionMenuManager::Input4, &OptionMenuManager::c4, &OptionMenuManager::XBOXinputsImage},
    {&OptionMenuManager::Input5, &OptionMenuManager::c5, &OptionMenuManager::InputButtons},
}};

// Zero is not a scheme; the Show methods below use it to mean none.
bool IsScheme(int k) {
    return k >= 1 && k <= OptionMenuManager::kSchemes;
}

// One instance for each scheme turns the number into a plain function without further arguments,
// which the table in Reflect can hold.
template <int K>
void Choose(OptionMenuManager& screen) {
    screen.ChooseScheme(K);
}

}  // namespace

void OptionMenuManager::Reflect(Fields<OptionMenuManager>& f) {
    f.field("selected", &OptionMenuManager::selected)
        .field("eventSystem", &OptionMenuManager::eventSystem)
        .field("c1", &OptionMenuManager::c1)
        .field("c2", &OptionMenuManager::c2)
        .field("c3", &OptionMenuManager::c3)
        .field("c4", &OptionMenuManager::c4)
        .field("c5", &OptionMenuManager::c5)
        .field("controls", &OptionMenuManager::controls)
        .field("controlsButton", &OptionMenuManager::controlsButton)
        .field("graphics", &OptionMenuManager::graphics)
        .field("audioSettings", &OptionMenuManager::audioSettings)
        .field("ranks", &OptionMenuManager::ranks)
        .field("XBOXinputsImage", &OptionMenuManager::XBOXinputsImage)
        .field("InputTilt", &OptionMenuManager::InputTilt)
        .field("InputVJoystick", &OptionMenuManager::InputVJoystick)
        .field("InputSlider", &OptionMenuManager::InputSlider)
        .field("InputButtons", &OptionMenuManager::InputButtons)
        .field("settingsText", &OptionMenuManager::settingsText)
        .field("SM", &OptionMenuManager::SM)
        .field("Input1", &OptionMenuManager::Input1)
        .field("Input2", &OptionMenuManager::Input2)
        .field("Input3", &OptionMenuManager::Input3)
        .field("Input4", &OptionMenuManager::Input4)
        .field("Input5", &OptionMenuManager::Input5)
        .method("Controls", &OptionMenuManager::Controls)
        .method("Graphics", &OptionMenuManager::Graphics)
        .method("Audio", &OptionMenuManager::Audio)
        .method("Ranks", &OptionMenuManager::Ranks);
    // The five scheme buttons call one body.
    const std::array<void (*)(OptionMenuManager&), kSchemes> choices = {&Choose<1>, &Choose<2>, &Choose<3>,
                                                                        &Choose<4>, &Choose<5>};
    static const std::array<const char*, kSchemes> kNames = {"click1", "click2", "click3", "click4",
                                                             "click5"};
    // Names and functions are paired by index: index 0 registers "click1", which runs
    // ChooseScheme(1). The two arrays must keep the same order.
    for (std::size_t k = 0; k < choices.size(); ++k) {
        f.methods().push_back({kNames[k],
                               false,
                               [choose = choices[k]](Component& c, const Value*) {
                                   // The call arrives with the base type. The cast holds because
                                   // these entries are registered in this class's own Reflect.
                                   choose(static_cast<OptionMenuManager&>(c));
                               },
                               {}});
    }
}

// SM is overwritten on each call, with null when the hub is not found, so it never keeps a hub
// from an earlier lookup.
SelectionMenuManager* OptionMenuManager::Hub() {
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    return SM.Get();
}

// TopLevel sets each state outright and toggles nothing, so running it from both Start and
// OnEnable ends in the same screen.
void OptionMenuManager::Start() {
    TopLevel();
}

void OptionMenuManager::OnEnable() {
    TopLevel();
}

void OptionMenuManager::TopLevel() {
    eventSystem = GetComponent<EventSystem>();
    // Without a hub, `selected` keeps the value it had.
    if (SelectionMenuManager* hub = Hub()) selected = hub->Control;
    controlsButton = controls ? controls->GetComponent<Button>() : nullptr;
    ShowSchemeButtons(false);
    // Rows count from 1, so 0 matches none and all five pictures go off.
    ShowPictures(0);
    // Switched on before it is given the focus, as it may still be hidden from the page that was
    // open last.
    Show(controls, true);
    Focus(controls.Get());
    Show(graphics, true);
    Show(audioSettings, true);
    Show(ranks, true);
    SetTitle("--- Settings ---");
}

void OptionMenuManager::SetTitle(const char* title) {
    SetFirstText(settingsText.Get(), title);
}

void OptionMenuManager::ShowEntries(bool shown) {
    Show(controls, shown);
    Show(graphics, shown);
    Show(audioSettings, shown);
    Show(ranks, shown);
}

void OptionMenuManager::ShowSchemeButtons(bool shown) {
    for (const SchemeRow& row : kSchemeRows) Show(this->*row.button, shown);
}

// Goes through all rows, so showing one mark also clears the others: for 3, only index 2 gives 2 +
// 1 == 3. With 0 every mark goes off, which the other pages use.
void OptionMenuManager::ShowMarks(int scheme) {
    for (std::size_t i = 0; i < kSchemeRows.size(); ++i)
        Show(this->*kSchemeRows[i].mark, static_cast<int>(i) + 1 == scheme);
}

void OptionMenuManager::ShowPictures(int scheme) {
    for (std::size_t i = 0; i < kSchemeRows.size(); ++i)
        Show(this->*kSchemeRows[i].picture, static_cast<int>(i) + 1 == scheme);
}

void OptionMenuManager::Controls() {
    Focus(Input1.Get());
    SetTitle("--- Controls ---");
    ShowEntries(false);
    ShowSchemeButtons(true);
    // A value outside 1 to 5 leaves the marks and pictures as they are.
    if (IsScheme(selected)) {
        ShowMarks(selected);
        ShowPictures(selected);
    }
    // A console offers the game pad only.
    const bool console = Application::deviceType() == DeviceType::Console;
    for (std::size_t i = 0; i < kSchemeRows.size(); ++i) {
        GameObject* button = (this->*kSchemeRows[i].button).Get();
        Selectable* control = button != nullptr ? button->GetComponent<Selectable>() : nullptr;
        // The value is written on every device, not just on a console: elsewhere the condition is
        // true for each row, so all five can be pressed. On a console only the kGamePad row stays
        // open.
        if (control != nullptr) control->SetInteractable(static_cast<int>(i) + 1 == kGamePad || !console);
    }
    // The first button gave up the focus as it went out of reach; the pad keeps one to move.
    if (console) Focus(Input4.Get());
}

// A number outside 1 to 5 is dropped before anything changes. The garage screen, the hub and the
// showroom car are each optional, and a missing one does not keep the choice from the others.
void OptionMenuManager::ChooseScheme(int k) {
    if (!IsScheme(k)) return;
    SelectionMenuManager* hub = Hub();
    if (auto* shop = FindScreenComponent<GarageMenuManager>("Garage Menu")) shop->CarControl = k;
    if (hub != nullptr) {
        if (GameObject* showroomCar = hub->car.Get()) {
            if (auto* controller = showroomCar->GetComponent<TevosCarController>()) controller->Control = k;
        }
    }
    ShowMarks(k);
    ShowPictures(k);
    selected = k;
    // The marks, the picture and `selected` are already up to date here; only the hub's value and
    // the save depend on the hub.
    if (hub == nullptr) return;
    // Written before the save, because SavePlayer is handed the hub itself and not the number.
    hub->Control = k;
    SaveSystem::SavePlayer(*hub);
}

void OptionMenuManager::Graphics() {
    SetTitle("--- Graphics ---");
    ShowMarks(0);
    ShowEntries(false);
}

void OptionMenuManager::Audio() {
    SetTitle("--- Audio ---");
    ShowMarks(0);
    ShowEntries(false);
}

void OptionMenuManager::Ranks() {
    SetTitle("--- Reset Rank ---");
    ShowMarks(0);
    ShowEntries(false);
    std::optional<DataSave> record;
    try {
        record = SaveSystem::LoadPlayer();
    } catch (const SaveLoadError& e) {
        // The record read is not used: an unreadable save does not stop the reset.
        LogOnce(LogLevel::Warning, "settings-reset-unread",
                std::string("settings: the player save cannot be read; the rank is reset all the same: ") +
                    e.what());
    }
    // Empty after a failed read, so it is tested first. The changes stay in this local copy; the
    // values that are saved are those set on the hub below.
    if (record) {
        record->ELO = kResetRating;
        record->GameToRank = kResetPlacementGames;
    }
    if (SelectionMenuManager* hub = Hub()) {
        // Both values are set before SavePlayer, so that a single save carries the rating and the
        // placement games together.
        hub->ELO = kResetRating;
        hub->GameToRank = kResetPlacementGames;
        SaveSystem::SavePlayer(*hub);
    }
    SetTitle("Rank restored!");
}

// BackHeld is true for as long as B is down and this screen keeps no latch, so the steps below run
// on every frame of the press in which this screen is still updated.
void OptionMenuManager::Update() {
    if (!BackHeld()) return;
    // This is the event system on the screen's own object, fetched in TopLevel; it may be null.
    // The first selection is put back to the controls entry before the press below, which may
    // switch this screen away.
    if (EventSystem* events = eventSystem.Get()) events->firstSelectedGameObject = controls;
    Transform* fluentBack = transform().Find("FluentBack");
    Button* button = fluentBack != nullptr ? fluentBack->gameObject().GetComponent<Button>() : nullptr;
    if (button == nullptr) {
        LogOnce(LogLevel::Error, "settings-no-back", "settings: no \"FluentBack\" button to leave by");
        return;
    }
    // Leaving is handed to the button, so pad B runs the same action as pressing "FluentBack"
    // itself and the way out is defined in one place.
    button->Press();
}
