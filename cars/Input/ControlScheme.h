#pragma once
// Player one's control scheme as the car carries it. The axis table reads the scheme from the car
// tagged "Player", which it knows only through this interface, so the table does not depend on
// the controller that in turn reads the table.

class ControlSchemeSource {
public:
    /// 1 virtual joystick, 2 tilt, 3 touch slider, 4 game pad, 5 on-screen buttons.
    virtual int ControlScheme() const = 0;

protected:
    ~ControlSchemeSource() = default;
};
