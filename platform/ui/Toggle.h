#pragma once
// An on/off control: a check box whose mark is shown while it is on.
//
// Design decisions:
// - A click or a submit flips isOn and invokes onValueChanged with the new value; SetIsOn from
//   code invokes it too when the value changes, SetIsOnWithoutNotify does not.
// - The mark (graphic) is shown or hidden at once through its tint, so its own colour stays.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData* eventData) override;

    static void Reflect(Fields<Toggle>& f) {
        ReflectSelectable(f);
        f.field("isOn", &Toggle::isOn_)
            .field("graphic", &Toggle::graphic)
            .field("onValueChanged", &Toggle::onValueChanged);
    }

private:
    void ShowMark();
    bool isOn_ = true;
};

}  // namespace platform
