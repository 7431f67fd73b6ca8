// What the multimedia area offers the other areas of the platform.
#pragma once

namespace tkf::mm {

// Headless joystick: the script command `joy X Y BUTTONS` sets joystick 1's
// position (0..65535 each axis) and buttons (JOY_BUTTON* bits). Once a
// script has set a position, joystick 1 counts as plugged in.
void set_scripted_joystick(int x, int y, unsigned buttons);

}  // namespace tkf::mm
