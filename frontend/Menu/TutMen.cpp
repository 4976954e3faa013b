/*
 * Registers the tutorial's fields and operations by name and moves the focus between its buttons.
 * Reflect builds the button fields and the page focus operations in loops over one shared name
 * table, so scene data can address each by its own name while the code keeps one array and one
 * FocusPage body. Start sets up the first page; after that this code only moves the focus.
 */
#include "frontend/Menu/TutMen.h"

#include <string>

#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Log.h"

using namespace platform;

CARCOMBAT_COMPONENT(TutMen);

namespace {
// The field and operation names, "t1b" ... "t29b" and "t2" ... "t29", made once.
struct PageNames {
    // Slot n - 1 belongs to page n: buttons[0] is "t1b" and operations[28] is "t29".
    std::array<std::string, TutMen::kPages> buttons;
    std::array<std::string, TutMen::kPages> operations;
    PageNames() {
        for (int n = 1; n <= TutMen::kPages; ++n) {
            buttons[static_cast<std::size_t>(n - 1)] = "t" + std::to_string(n) + "b";
            operations[static_cast<std::size_t>(n - 1)] = "t" + std::to_string(n);
        }
    }
};
// Built on the first call, so the names are ready however early Reflect runs.
const PageNames& Names() {
    static const PageNames names;
    return names;
}
}  // namespace

void TutMen::Reflect(Fields<TutMen>& f) {
    f.field("SM", &TutMen::SM).field("backIm", &TutMen::backIm).field("t1", &TutMen::t1);
    // t1b ... t29b are one array; each page's button is still stored under its own name.
    for (int n = 1; n <= kPages; ++n) {
        FieldInfo info;
        const auto index = static_cast<std::size_t>(n - 1);
        info.name = Names().buttons[index];
        // The index is captured by value because the loop has ended by the time a load or dump
        // runs.
        info.load = [index](void* owner, const Value& v, LoadContext& ctx) {
            FieldCodec<Ref<GameObject>>::Load(static_cast<TutMen*>(owner)->pageButtons[index], v, ctx);
        };
        info.dump = [index](const void* owner, const DumpContext& dc) {
            return FieldCodec<Ref<GameObject>>::Dump(static_cast<const TutMen*>(owner)->pageButtons[index],
                                                     dc);
        };
        f.fields().push_back(std::move(info));
    }
    f.field("loginBackButton", &TutMen::loginBackButton)
        .field("playButton", &TutMen::playButton)
        .method("playButtonf", &TutMen::playButtonf)
        .method("loginBack", &TutMen::loginBack);
    // Starts at 2: "t1" is already the name of a field, and page 1 gets its focus from Start.
    for (int n = 2; n <= kPages; ++n) {
        f.methods().push_back({Names().operations[static_cast<std::size_t>(n - 1)],
                               false,
                               [n](Component& c, const Value*) { static_cast<TutMen&>(c).FocusPage(n); },
                               {}});
    }
}

void TutMen::Start() {
    // Must come before t1 and backIm are shown, or it would hide them again where they are direct
    // children.
    for (const auto& child : gameObject().children()) child->SetActive(false);
    Show(t1, true);
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    Show(backIm, SM && SM->tutorial);
    // Given once page 1 is on, so that switching the pages off does not take it away again.
    Focus(pageButtons[0].Get());
}

void TutMen::FocusPage(int page) {
    // The array index is page - 1, so 0 or 30 would reach outside the 29 entries.
    if (page < 1 || page > kPages) return;
    FocusQuietly(pageButtons[static_cast<std::size_t>(page - 1)].Get());
}

void TutMen::playButtonf() {
    FocusQuietly(playButton.Get());
}

void TutMen::loginBack() {
    FocusQuietly(loginBackButton.Get());
}
