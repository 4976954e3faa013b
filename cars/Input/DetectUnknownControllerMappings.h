/*
 * Declares one text label per axis and per button, along with the counts that size the lookup
 * tables behind Update. A label is reached in two ways: by name through Reflect, and by index
 * through a table of member pointers. Each one therefore appears in three places, as a field, a
 * Reflect entry and a table entry, and these have to stay in step. The class keeps no readings of
 * its own; what was last seen lives only in the label texts.
 */
#pragma once
// The controller test screen: shows live which of the pad's 28 raw axes lean which way and which
// of its first 20 buttons are held, so that an unknown controller can be mapped.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

// Update writes to every label without testing the reference first, so all 48 of them (28 axes and
// 20 buttons) have to be assigned by the time it first runs.
class DetectUnknownControllerMappings : public platform::Component {
public:
    // Axis labels are numbered from 1, like the input names they show. The text gives the
    // direction only, so a slight lean and a full one look the same.
    platform::Ref<platform::Text> axis1Value;
    platform::Ref<platform::Text> axis2Value;
    platform::Ref<platform::Text> axis3Value;
    platform::Ref<platform::Text> axis4Value;
    platform::Ref<platform::Text> axis5Value;
    platform::Ref<platform::Text> axis6Value;
    platform::Ref<platform::Text> axis7Value;
    platform::Ref<platform::Text> axis8Value;
    platform::Ref<platform::Text> axis9Value;
    platform::Ref<platform::Text> axis10Value;
    platform::Ref<platform::Text> axis11Value;
    platform::Ref<platform::Text> axis12Value;
    platform::Ref<platform::Text> axis13Value;
    platform::Ref<platform::Text> axis14Value;
    platform::Ref<platform::Text> axis15Value;
    platform::Ref<platform::Text> axis16Value;
    platform::Ref<platform::Text> axis17Value;
    platform::Ref<platform::Text> axis18Value;
    platform::Ref<platform::Text> axis19Value;
    platform::Ref<platform::Text> axis20Value;
    platform::Ref<platform::Text> axis21Value;
    platform::Ref<platform::Text> axis22Value;
    platform::Ref<platform::Text> axis23Value;
    platform::Ref<platform::Text> axis24Value;
    platform::Ref<platform::Text> axis25Value;
    platform::Ref<platform::Text> axis26Value;
    platform::Ref<platform::Text> axis27Value;
    // The last axis label. One more axis would take a new field, a Reflect entry, an entry at the
    // end of kAxisLabels and a kAxisCount of 29.
    platform::Ref<platform::Text> axis28Value;
    // Button labels are numbered from 0, unlike the axis labels, so button0Value belongs to
    // KeyCode::kJoystickButton0 and the twentieth button is button19Value.
    platform::Ref<platform::Text> button0Value;
    platform::Ref<platform::Text> button1Value;
    platform::Ref<platform::Text> button2Value;
    platform::Ref<platform::Text> button3Value;
    platform::Ref<platform::Text> button4Value;
    platform::Ref<platform::Text> button5Value;
    platform::Ref<platform::Text> button6Value;
    platform::Ref<platform::Text> button7Value;
    platform::Ref<platform::Text> button8Value;
    platform::Ref<platform::Text> button9Value;
    platform::Ref<platform::Text> button10Value;
    platform::Ref<platform::Text> button11Value;
    platform::Ref<platform::Text> button12Value;
    platform::Ref<platform::Text> button13Value;
    platform::Ref<platform::Text> button14Value;
    platform::Ref<platform::Text> button15Value;
    platform::Ref<platform::Text> button16Value;
    platform::Ref<platform::Text> button17Value;
    platform::Ref<platform::Text> button18Value;
    platform::Ref<platform::Text> button19Value;

    // Serves as both the length of kAxisLabels and the loop bound in Update. Raising it without
    // adding a table entry still compiles, but leaves a null member pointer at the end, which
    // Update would then use.
    static constexpr int kAxisCount = 28;
    // Covers buttons 0 to 19 and sizes kButtonLabels in the same way; a pad button numbered 20 or
    // higher shows nothing on this screen.
    static constexpr int kButtonCount = 20;

    // Rewrites every label on each call, including those with nothing to show, so a released
    // button or a centred axis clears its own text without a separate reset.
    void Update() override;

    // Pairs each label's name with its member pointer. The two are written out separately, so the
    // compiler accepts a name that stands beside the pointer of another label; check both halves
    // when adding or moving an entry.
    static void Reflect(platform::Fields<DetectUnknownControllerMappings>& f) {
        using D = DetectUnknownControllerMappings;
        f.field("axis1Value", &D::axis1Value)
            .field("axis2Value", &D::axis2Value)
            .field("axis3Value", &D::axis3Value)
            .field("axis4Value", &D::axis4Value)
            .field("axis5Value", &D::axis5Value)
            .field("axis6Value", &D::axis6Value)
            .field("axis7Value", &D::axis7Value)
            .field("axis8Value", &D::axis8Value)
            .field("axis9Value", &D::axis9Value)
            .field("axis10Value", &D::axis10Value)
            .field("axis11Value", &D::axis11Value)
            .field("axis12Value", &D::axis12Value)
            .field("axis13Value", &D::axis13Value)
            .field("axis14Value", &D::axis14Value)
            .field("axis15Value", &D::axis15Value)
            .field("axis16Value", &D::axis16Value)
            .field("axis17Value", &D::axis17Value)
            .field("axis18Value", &D::axis18Value)
            .field("axis19Value", &D::axis19Value)
            .field("axis20Value", &D::axis20Value)
            .field("axis21Value", &D::axis21Value)
            .field("axis22Value", &D::axis22Value)
            .field("axis23Value", &D::axis23Value)
            .field("axis24Value", &D::axis24Value)
            .field("axis25Value", &D::axis25Value)
            .field("axis26Value", &D::axis26Value)
            .field("axis27Value", &D::axis27Value)
            .field("axis28Value", &D::axis28Value)
            .field("button0Value", &D::button0Value)
            .field("button1Value", &D::button1Value)
            .field("button2Value", &D::button2Value)
            .field("button3Value", &D::button3Value)
            .field("button4Value", &D::button4Value)
            .field("button5Value", &D::button5Value)
            .field("button6Value", &D::button6Value)
            .field("button7Value", &D::button7Value)
            .field("button8Value", &D::button8Value)
            .field("button9Value", &D::button9Value)
            .field("button10Value", &D::button10Value)
            .field("button11Value", &D::button11Value)
            .field("button12Value", &D::button12Value)
            .field("button13Value", &D::button13Value)
            .field("button14Value", &D::button14Value)
            .field("button15Value", &D::button15Value)
            .field("button16Value", &D::button16Value)
            .field("button17Value", &D::button17Value)
            .field("button18Value", &D::button18Value)
            .field("button19Value", &D::button19Value);
    }
};
